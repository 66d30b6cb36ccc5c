/*
 * Holds the tournament list and hands out records from it. DownloadData runs a coroutine that on
 * success starts the wait before the next pass, while DownloadList serves callers that want one
 * list and a result to wait on. A new list replaces the old one as a whole and is announced
 * through TournamentDataDownloaded, so a record from SharedData stays valid but may belong to a
 * replaced list. With local answers on, neither call contacts the server.
 */
#include "competitions/tournaments_manager.h"

#include <cstdlib>
#include <stdexcept>
#include <utility>

#include "competitions/tournaments_screen.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "profile/dev/developer_access.h"
#include "profile/extension_methods.h"
#include "profile/my_ui_events.h"
#include "profile/player_manager.h"
#include "profile/server_api.h"

namespace {

// Debug tournaments show every reward kind the track can draw.
void RewriteDebugRewards(Tournament& entry, int chestId, int chestSize, std::optional<int> cardId) {
    for (MilestoneData& milestone : entry.data.milestones) {
        for (RewardData& reward : milestone.rewards) {
            reward.chest = ChestReward{chestId, chestSize};
            reward.card = CardReward{cardId, 4};
        }
    }
}

}  // namespace

void TournamentsManager::Awake() {
    if (!ClaimInstance(this, engine::DuplicatePolicy::WarnAndDestroyNew, "TournamentsManager")) return;
    // Only the surviving manager listens: the first profile load triggers one download.
    // A banned player's start-up downloads nothing more, the list neither.
    firstProfileLoad_.Add(MyUIEvents::OnFirstProfileLoad, this, [this] {
        const PlayerManager* player = PlayerManager::Instance();
        if (!player || !player->ban) DownloadData();
    });
    if (!gameObject().parent()) engine::GameObject::DontDestroyOnLoad(&gameObject());
    TournamentManagerLink::Register(*this, *this);
    if (useLocalData && !DeveloperAccess::Allowed()) {
        engine::Log::Warning("Debug tournaments are a developer tool and do not run in this build");
    }
    if (LocalAnswers()) {
        if (debugTournaments.size() < 2) {
            engine::Log::Error("Debug tournaments need two entries");
            return;
        }
        // The size check above makes begin() + 2 valid. The entries are copied, so the rewriting
        // below leaves debugTournaments as it was; with fewer than two, the initial empty list
        // stays.
        tournaments = std::make_shared<List>(debugTournaments.begin(), debugTournaments.begin() + 2);
        RewriteDebugRewards((*tournaments)[0], 1, 1, std::nullopt);
        RewriteDebugRewards((*tournaments)[1], 2, 2, 4);
    }
}

void TournamentsManager::OnDestroy() {
    TournamentManagerLink::Unregister(*this);
    ReleaseInstance(this);
}

bool TournamentsManager::LocalAnswers() const { return useLocalData && DeveloperAccess::Allowed(); }

std::shared_ptr<TournamentData> TournamentsManager::SharedData(const Tournament& entry) const {
    if (tournaments) {
        for (Tournament& held : *tournaments) {
            // The pointer refers to the entry's data but shares ownership of the whole list, so a
            // screen still holding it keeps that list alive after tournaments is replaced. Entries
            // are matched by address, not by id.
            if (&held == &entry) return std::shared_ptr<TournamentData>(tournaments, &held.data);
        }
    }
    // An entry outside the held list (a list already replaced) is shared as a copy.
    return std::make_shared<TournamentData>(entry.data);
}

void TournamentsManager::DownloadData() {
    if (LocalAnswers()) return;
    // The automatic first download is cancelled by a call that gets here, even one that finds a
    // download in flight.
    firstProfileLoad_.Clear();
    if (downloadInFlight_) {
        engine::Log::Info("The tournament list is already being downloaded");
        return;
    }
    downloadInFlight_ = true;
    engine::StartCoroutine(*this, DownloadDataIE());
}

engine::Routine TournamentsManager::DownloadDataIE() {
    // A plain list download in flight brings the list this one would; the loop starts on it.
    if (std::shared_ptr<engine::TaskResult<bool>> pending = listDownload_) {
        co_await engine::WaitFor(pending);
        if (!pending->Failed() && tournaments) {
            downloadInFlight_ = false;
            downloadingLoop = true;
            if (loop_) engine::StopCoroutine(loop_);
            loop_ = engine::StartCoroutine(*this, SetRepeatingDownload());
            co_return;
        }
    }
    tournaments.reset();
    auto download = engine::RunTask(ServerApi::GetTournamentsEngine(), this);
    co_await engine::WaitFor(download);
    // Lowered before the result is examined, so a failure also releases AwaitDownloadData. No
    // suspension follows before the new list is stored, so the waiting routine sees the final
    // state.
    downloadInFlight_ = false;
    // Covers a task that threw, a missing outcome, an outcome with an error and one without a
    // list; the second and the last report kNoReplyError.
    if (download->Failed() || !download->value || download->value->Failed() || !download->value->HasValue()) {
        const std::string error = download->Failed()                             ? download->ErrorText()
                                  : download->value && download->value->Failed() ? download->value->error
                                                                                 : ServerApi::kNoReplyError;
        engine::Log::Error("The tournament list could not be downloaded: " + error);
        downloadingLoop = false;
        co_return;
    }
    tournaments = std::make_shared<List>(std::move(*download->value->value));
    MyUIEvents::TournamentDataDownloaded.Invoke();
    downloadingLoop = true;
    if (loop_) engine::StopCoroutine(loop_);
    loop_ = engine::StartCoroutine(*this, SetRepeatingDownload());
}

// Picks the first entry in progress, else the first entry. With a collection end at 10000 and now
// at 9400 the wait is 600 + 7 = 607 s, the same as for a null or empty list.
float TournamentsManager::RefreshWaitSeconds(const List* list, std::int64_t nowUnix) {
    const Tournament* chosen = nullptr;
    if (list) {
        for (const Tournament& entry : *list) {
            if (entry.inProgress) {
                chosen = &entry;
                break;
            }
        }
        if (!chosen && !list->empty()) chosen = &list->front();
    }
    if (!chosen) {
        engine::Log::Error("NO TOURNAMENTS");
        return 600.0f + 7.0f;
    }
    return static_cast<float>(ExtensionMethods::GetTimeDifference(chosen->data.dateCollection, nowUnix)) + 7.0f;
}

engine::Routine TournamentsManager::SetRepeatingDownload() {
    const float wait = RefreshWaitSeconds(tournaments.get(), ExtensionMethods::NowUnix());
    engine::Log::Info("Next tournament download in " + std::to_string(static_cast<long long>(wait)) + " s");
    co_await engine::WaitSeconds(wait);
    // The handle is dropped before DownloadData, so the coroutine started there does not find and
    // stop the routine that called it.
    loop_ = {};
    DownloadData();
}

// A failed request throws, which marks the waiting result as failed and leaves the held list
// untouched. A reply without a list clears it and gives false; an empty list is stored and
// announced, but also gives false.
engine::Task<bool> TournamentsManager::GetTournaments() {
    RequestOutcome<std::vector<Tournament>> outcome = co_await ServerApi::GetTournaments();
    if (outcome.Failed()) throw std::runtime_error("The tournament list could not be read: " + outcome.error);
    if (!outcome.HasValue()) {
        tournaments.reset();
        co_return false;
    }
    tournaments = std::make_shared<List>(std::move(*outcome.value));
    MyUIEvents::TournamentDataDownloaded.Invoke();
    co_return !tournaments->empty();
}

std::shared_ptr<engine::TaskResult<bool>> TournamentsManager::DownloadList() {
    if (LocalAnswers()) {
        auto done = std::make_shared<engine::TaskResult<bool>>();
        done->done = true;
        done->value = HasTournaments();
        return done;
    }
    if (listDownload_ && !listDownload_->IsDone()) return listDownload_;
    if (downloadInFlight_) {
        auto result = std::make_shared<engine::TaskResult<bool>>();
        engine::StartCoroutine(*this, AwaitDownloadData(result));
        return result;
    }
    listDownload_ = engine::RunTask(GetTournaments(), this);
    return listDownload_;
}

engine::Routine TournamentsManager::AwaitDownloadData(std::shared_ptr<engine::TaskResult<bool>> result) {
    co_await engine::WaitWhile([this] { return downloadInFlight_; });
    // The value is written before done, because waiters take done as the sign that it can be read.
    // A failed download shows here as false, not as a failed result.
    result->value = HasTournaments();
    result->done = true;
}

void TournamentsManager::InitTournamentScreen() {
    if (TournamentsScreen* screen = TournamentsScreen::instance()) screen->Initialize();
}

void TournamentsManager::KeepMatchRecord(const std::shared_ptr<TournamentData>& record) {
    if (!record || !tournaments) return;
    for (Tournament& entry : *tournaments) {
        // A record that already is the held entry needs no copy. Otherwise the whole record
        // replaces the entry's data, while inProgress and type, which lie outside it, keep the
        // downloaded values.
        if (entry.data.tournamentID != record->tournamentID || &entry.data == record.get()) continue;
        // The list came again while the race ran; the server's copy predates the race's end.
        entry.data = *record;
        engine::Log::Info("The tournament " + std::to_string(record->tournamentID) +
                          " shows the result of its race over the list downloaded during it");
    }
}
