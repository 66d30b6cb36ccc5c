/*
 * Runs the real client in-process against a fake server whose tournament list a test can swap at
 * any moment. The JSON builders make the profile, rewards, milestones and a running tournament,
 * and a test edits the result before handing it to RouteTournaments. That call has to come before
 * the client starts, because the start-up road already downloads the list. StartAtHomeWithList and
 * OpenTournaments then drive the client to the screen, and the static helpers read what it shows.
 * The list and an optional override reply live in one mutex-guarded state shared with the route's
 * handler.
 */
#pragma once

// The tournaments end to end: the real client, headless, against the fake game server,
// from a known player at stage 3 (tournaments unlocked) through the tournaments screen.

#include <ctime>
#include <memory>
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

#include "competitions/milestones_handler.h"
#include "competitions/status_handler.h"
#include "competitions/timer.h"
#include "competitions/tournaments_manager.h"
#include "competitions/tournaments_screen.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "home/home_fixture.h"
#include "presentation/progress_bar.h"
#include "presentation/text_button.h"
#include "profile/extension_methods.h"
#include "profile/player_manager.h"

namespace tournament_flow {

// "2026-12-29 13:45:00", the form the server writes, for a unix time.
inline std::string DateText(long long unix) {
    // Formatted as UTC, so the text does not depend on the time zone of the machine; gmtime_r
    // writes into the local struct instead of a shared static one.
    const std::time_t t = static_cast<std::time_t>(unix);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &utc);
    return text;
}

using home_test::FakeServer;
using Reply = FakeServer::Reply;
using nlohmann::json;

// A player at stage 3 with 250 coins and 100 diamonds.
inline std::string StageThreeProfile(int diamonds = 100) {
    // The number is spliced between two raw strings without quotes, so the client receives
    // diamonds as a JSON number like coins.
    return R"({"userID": 42, "user_name": "Kari", "nationality": 12, "language": "en", "coins": 250,
               "diamonds": )" +
           std::to_string(diamonds) + R"(, "level": 3, "stage": 3, "max_stage": 3, "biathlon_trophies": 900,
               "biathlon_max_trophies": 900, "myTeamInfo": {"ID": 5, "Name": "Birk"}})";
}

inline long long Now() { return ExtensionMethods::NowUnix(); }

inline json Coins(int amount) { return json{{"type", 0}, {"amount", amount}}; }
inline json Gems(int amount) { return json{{"type", 1}, {"amount", amount}}; }
inline json Chest(int size) { return json{{"type", 3}, {"amount", 1}, {"chest", {{"size", size}}}}; }

// A milestone's id and the value it is reached at are separate numbers: Milestone(31, 5) has id 31
// and sits at 5 on the track. The one reward is wrapped in an array because the client reads a
// list.
inline json Milestone(int id, int value, bool won = false, bool claimed = false, json reward = Coins(500)) {
    return json{{"id", id},    {"milestone", value},       {"venueID", 1},     {"disciplineType", 2},
                {"won", won},  {"rewardClaimed", claimed}, {"minPosition", 3}, {"rewards", json::array({reward})},
                {"arenaID", 1}};
}

// A running tournament (started an hour ago, ending in a day) with three milestones.
inline json Running(int id = 7) {
    // One reading of the clock serves all three dates, so their distances stay exact: start 3600 s
    // back, end 86400 s ahead, collection 172800 s ahead. The milestones are listed as 5, 1, 3 on
    // purpose: tests can tell the server's order from the sorted one. Each token carries the id,
    // so a request shows which tournament and which kind of token it used.
    const long long now = Now();
    return json{{"inProgress", true},
                {"type", 0},
                {"data",
                 {{"pictureId", "p"},
                  {"joinToken", "join-secret-" + std::to_string(id)},
                  {"resetToken", "reset-secret-" + std::to_string(id)},
                  {"playToken", "play-secret-" + std::to_string(id)},
                  {"tournamentID", id},
                  {"tournamentName", "Winter Cup"},
                  {"isJoined", false},
                  {"tries", 3},
                  {"dateStart", now - 3600},
                  {"dateEnd", now + 86400},
                  {"dateCollection", now + 2 * 86400},
                  {"loses", 0},
                  {"wins", 0},
                  {"hasUnclaimedReward", false},
                  {"milestones", json::array({Milestone(31, 5), Milestone(11, 1), Milestone(21, 3)})},
                  {"entryPayments", json::array({{{"currency", 0}, {"price", 0}}, {{"currency", 2}, {"price", 50}}})},
                  {"resetPayments", json::array({{{"currency", 2}, {"price", 20}}})}}}};
}

class TournamentFlow : public home_test::HomeFlow {
protected:
    // What "tournamentData.php" answers; tests change it between downloads.
    void SetList(json list) {
        // The route's handler takes the same mutex, so a list replaced while a request is being
        // answered is read whole, either old or new.
        std::lock_guard<std::mutex> lock(state_->mutex);
        state_->list = list.dump();
    }
    // An override set here wins over the list from then on, and SetList does not clear it. To
    // serve a list again, pass an Ok reply holding that list, as the tests do.
    void SetListReply(Reply reply) {
        std::lock_guard<std::mutex> lock(state_->mutex);
        state_->reply = std::make_unique<Reply>(std::move(reply));
    }

    void RouteTournaments(json list) {
        home_test::RouteKnownPlayer(server, StageThreeProfile());
        SetList(std::move(list));
        // The handler captures its own shared_ptr instead of the fixture. The server belongs to a
        // base class and so outlives this class's members, and the state stays valid for as long
        // as the handler exists.
        server.Route("tournamentData.php", [state = state_](const FakeServer::Request&) {
            std::lock_guard<std::mutex> lock(state->mutex);
            return state->reply ? *state->reply : Reply::Ok(state->list);
        });
    }

    // At home once the start-up road has ended with its first profile load, which downloads
    // the list (or fails to).
    void StartAtHomeWithList(app::Client& client) {
        StartAtHome(client);
        // An ASSERT inside a helper only leaves the helper; the calling test carries on after it.
        ASSERT_TRUE(RunUntil(client, [&] { return log.ContainsText("all done ? "); })) << trace.str();
        const TournamentsManager* manager = TournamentsManager::instance();
        ASSERT_NE(manager, nullptr);
        // The result is dropped on purpose: after a failed download the loop never runs, and the
        // failure test starts through here too. It then costs the full 3 seconds.
        RunUntil(
            client, [&] { return manager->downloadingLoop; }, 3.0);
    }

    // Opens the tournaments scene from the home screen's button, as a player does.
    bool OpenTournaments(app::Client& client) {
        if (!Tap(client, "TournamentsButton")) return false;
        const bool open = RunUntil(client, [&] {
            return client.ActiveSceneName() == "Tournaments" && TournamentsScreen::instance() != nullptr;
        });
        // Runs whether or not the scene came up, and the returned value is what was seen before
        // it.
        RunFor(client, 0.1);
        return open;
    }

    // The names of the action buttons the status panel shows.
    static std::vector<std::string> ButtonNames() {
        std::vector<std::string> names;
        TournamentsScreen* screen = TournamentsScreen::instance();
        StatusHandler* status = screen ? screen->statusHandler.Get() : nullptr;
        // Empty also when there is no screen or panel, so a test expecting no buttons should
        // assert first that the screen opened.
        if (!status) return names;
        for (const auto& button : status->showingButtons)
            if (button) names.push_back(button->gameObject().name());
        return names;
    }
    // Returns the panel's own shared record, not a copy: later changes by the client are visible
    // through it. Null without a screen or panel.
    static std::shared_ptr<TournamentData> Shown() {
        TournamentsScreen* screen = TournamentsScreen::instance();
        StatusHandler* status = screen ? screen->statusHandler.Get() : nullptr;
        return status ? status->selectedTournament : nullptr;
    }
    static MilestonesHandler* Track() {
        TournamentsScreen* screen = TournamentsScreen::instance();
        return screen ? screen->milestonesHandler.Get() : nullptr;
    }
    static std::string Text(const engine::Handle<engine::Label>& label) {
        return label ? label->text() : std::string();
    }

private:
    // Held by shared_ptr from both the fixture and the route's handler. While reply is null the
    // list is served with an Ok status; once it is set, the list is ignored.
    struct ListState {
        std::mutex mutex;
        std::string list = "[]";
        std::unique_ptr<Reply> reply;
    };
    std::shared_ptr<ListState> state_ = std::make_shared<ListState>();
};

}  // namespace tournament_flow
