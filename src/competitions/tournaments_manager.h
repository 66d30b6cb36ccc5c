#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "competitions/tournament.h"
#include "engine/component.h"
#include "engine/routine.h"
#include "engine/signal.h"
#include "engine/single_instance.h"
#include "home_social/home_screen_links.h"

// The process-wide holder of the tournament list: the first download after the first
// profile load, and the refresh loop that downloads again a little after the collection of
// the current tournament ends. It is kept across scene changes; the home screen reaches it
// through TournamentManagerLink.
class TournamentsManager : public engine::Component,
                           public engine::SingleInstance<TournamentsManager>,
                           public TournamentManagerHooks {
public:
    using List = std::vector<Tournament>;

    // None while a download by DownloadData is in flight or after it failed. Each download
    // replaces the whole list; holders of the old one keep it alive until they let go.
    std::shared_ptr<List> tournaments = std::make_shared<List>();
    // Local debug answers in place of the server; honoured only where developer panels may run.
    bool useLocalData = false;
    std::vector<Tournament> debugTournaments;
    bool downloadingLoop = false;

    void Awake() override;
    void OnDestroy() override;

    // Downloads the list and starts the refresh loop. While one download is in flight a
    // second call starts nothing, so there is never more than one loop; while a plain list
    // download is in flight it waits for that one and starts the loop on its list.
    void DownloadData() override;
    // One download of the list that neither touches nor starts the loop; true when a list
    // with at least one entry came.
    engine::Task<bool> GetTournaments();

    // The wait of one pass of the loop: the distance from now to the collection end of the
    // tournament in progress (else of the first one), ahead or behind, plus 7 s; 607 s
    // without any tournament.
    static float RefreshWaitSeconds(const List* list, std::int64_t nowUnix);
    // Whether the debug tournaments and local answers stand in for the server.
    bool LocalAnswers() const;
    // The entry's record, sharing the list's life (what the screens and the match hold).
    std::shared_ptr<TournamentData> SharedData(const Tournament& entry) const;

    // --- TournamentManagerHooks ---
    bool RefreshLoopRunning() const override { return downloadingLoop; }
    bool HasTournaments() const override { return tournaments && !tournaments->empty(); }
    // One list download at a time: while any download is in flight this waits for it instead
    // of sending a second request whose later reply would replace the list a second time.
    std::shared_ptr<engine::TaskResult<bool>> DownloadList() override;
    void InitTournamentScreen() override;
    void KeepMatchRecord(const std::shared_ptr<TournamentData>& record) override;

private:
    engine::Routine DownloadDataIE();
    engine::Routine SetRepeatingDownload();
    engine::Routine AwaitDownloadData(std::shared_ptr<engine::TaskResult<bool>> result);

    engine::ScopedSubscriptions firstProfileLoad_;
    engine::RoutineHandle loop_;
    bool downloadInFlight_ = false;
    // The plain list download in flight, shared by every caller that asks meanwhile.
    std::shared_ptr<engine::TaskResult<bool>> listDownload_;
};
