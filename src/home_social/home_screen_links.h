#pragma once

#include <memory>

#include "competitions/season_recap.h"
#include "engine/routine.h"
#include "profile/service_link.h"

namespace engine {
class GameObject;
}
struct TournamentData;

// How the home screen reaches the screens of other subsystems that sit in or over its
// scene (the tournament manager and screen, the stage-up and stage progress screens, the
// season recap, the box reveal) without depending on them: each registers itself through
// its link when it is created, and a link reads as unset once its component is gone. A
// screen that is not there is skipped, with a log line where the player would miss it.

class TournamentManagerHooks {
public:
    virtual ~TournamentManagerHooks() = default;
    virtual bool RefreshLoopRunning() const = 0;
    // Starts the download of the tournament data and its refresh loop.
    virtual void DownloadData() = 0;
    // Whether a list is held and has at least one tournament.
    virtual bool HasTournaments() const = 0;
    // Downloads the list again; the result tells whether that worked.
    virtual std::shared_ptr<engine::TaskResult<bool>> DownloadList() = 0;
    // Fills the tournaments screen once its scene is loaded.
    virtual void InitTournamentScreen() = 0;
    // After a tournament race's end: the match's record, with the race's result, is what the
    // tournaments screen shows next, even where a download replaced the list meanwhile.
    virtual void KeepMatchRecord(const std::shared_ptr<TournamentData>& record) = 0;
};
using TournamentManagerLink = ServiceLink<TournamentManagerHooks>;

class StageScreensHooks {
public:
    virtual ~StageScreensHooks() = default;
    virtual void ShowStageUp() = 0;
    virtual void LoadProgressScreen() = 0;
    // Slides the progress screen's content back to x = 0 over `seconds`.
    virtual void ResetProgressContent(float seconds) = 0;
};
using StageScreensLink = ServiceLink<StageScreensHooks>;

class SeasonRecapHooks {
public:
    virtual ~SeasonRecapHooks() = default;
    // Places a copy of the recap template on `canvas` and shows the recap in it.
    virtual void DisplaySeasonRecap(engine::GameObject& canvas, const SeasonRecap& recap) = 0;
};
using SeasonRecapLink = ServiceLink<SeasonRecapHooks>;

class BoxRevealHooks {
public:
    virtual ~BoxRevealHooks() = default;
    // Reveals the shared box record; `activateCanvas` switches the home canvas on at the end.
    virtual void StartReveal(bool activateCanvas) = 0;
};
using BoxRevealLink = ServiceLink<BoxRevealHooks>;
