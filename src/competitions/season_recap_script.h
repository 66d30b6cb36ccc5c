#pragma once

#include "competitions/season_recap.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/routine.h"
#include "home_social/home_screen_links.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Label;
}  // namespace engine

// The one-time animation of a season's end: the old stage and trophies, the count running
// down to the new trophies, the new stage; the player taps through. The server forgets the
// recap the moment the animation starts.
class SeasonRecapScript : public engine::Component {
public:
    engine::Handle<engine::GameObject> Shine, SeasonSummary;
    engine::Handle<engine::Image> ArenaImage;
    engine::Handle<engine::Label> TrophiesText, RecapStateText, ClickToAdvanceText;
    engine::Handle<engine::Button> BackgroundButton;
    float PunchDuration = 0.4f, PunchX = 0.3f, PunchY = 0.3f;
    int StartValue = 0, EndValue = 0;
    float repeats = 0.0f;
    int repeat = 1;
    int Step = 0;
    SeasonRecap Recap;

    void ShowSeasonRecap(const SeasonRecap& recap);
    void AdvanceStep();

    // The count-down's ticks: min(old - new, 30), none when the trophies did not drop.
    static int Ticks(int trophiesOld, int trophiesNew);

private:
    engine::Routine CountDown();
    engine::Routine ClearRecapIE();
    void ShowStage(int stage);
};

// The home screen's way to the recap: a copy of the recap template on the canvas it names.
class SeasonRecapService : public engine::Component, public SeasonRecapHooks {
public:
    void Awake() override;
    void OnDestroy() override;
    void DisplaySeasonRecap(engine::GameObject& canvas, const SeasonRecap& recap) override;
};
