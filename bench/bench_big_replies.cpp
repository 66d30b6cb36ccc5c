// The longest frame while replies of 6 MB arrive and are shown, through the whole client in --fast
// mode against a loopback game server: the start-up road brings a national ranking of 24,000
// players, the team scene a chat of 14,494 messages, which is shown and scrolled to its oldest
// message and back to the newest, and comes again whole after a message is sent; then the
// rankings scene shows the ranking and is scrolled to its end. Target, Release build: every frame
// under 50 ms.
//
// BM_BigRepliesLongestFrame: one iteration = that whole walk; its time is the longest frame.
// Counters: longest_ms (the same), and per stretch the longest frame: road_ms (the start-up road,
// the ranking's arrival in it), chat_ms (the team scene opening, the chat arriving, shown and
// scrolled, a message sent and the chat read again), ranking_ms (the rankings scene opening and
// scrolled to its end); frames counts them all. A frame is the client's Step alone, not the waits
// for the server or the reading between. boot_ms is the client's first frame, which builds the
// start scene before any request is sent (cold files in the first iteration); it is not part of
// the longest frame.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>

#include "app/client.h"
#include "app/options.h"
#include "app/script_driver.h"
#include "competitions/ranking_screen_script.h"
#include "engine/background_work.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/ui/hit_test.h"
#include "engine/ui/input_field.h"
#include "engine/ui/scroll_list.h"
#include "engine/web_transport.h"
#include "home_social/team_records.h"
#include "home_social/team_screen_script.h"
#include "loopback_game_server.h"
#include "support/canned_replies.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kChatMessages = 14'494;
constexpr int kRankedPlayers = 24'000;

std::string ChatReply() {
    std::string text = R"({"ChatMessages": [)";
    for (int i = 0; i < kChatMessages; ++i) {
        if (i > 0) text += ",";
        text += R"({"SenderInfo": {"ID": )" + std::to_string(100 + i % 20) + R"(, "Name": "Member )" +
                std::to_string(i % 20) +
                R"(", "SpecialName": 0, "TeamID": 5, "Nationality": 12, "Level": 9,)"
                R"( "Trophies": 300, "Avatar": 2, "TeamQuestContribution": 40, "TeamQuestIsParticipating": true,)"
                R"( "IsTeamCaptain": false, "IsTeamAssistant": false}, "Message": "Message )" +
                std::to_string(i) +
                R"(: a long line of chat about the last race, the wax and the wind on the range \\U0001F600",)"
                R"( "Timestamp": "2026-12-29 10:00:00", "MessageType": "message"})";
    }
    return text + "]}";
}

std::string RankingReply() {
    std::string text = R"({"MyPosition": 4, "PlayerInfo": [)";
    for (int i = 0; i < kRankedPlayers; ++i) {
        if (i > 0) text += ",";
        text += R"({"Avatar": 3, "Nationality": 12, "TeamLogo": )" + std::to_string(i % 3) + R"(, "Trophies": )" +
                std::to_string(90'000 - i) +
                R"(, "MaxStage": 6, "BestSeasonTrophies": 2000, "TeamTotalTrophies": 9000, "Name": "Player )" +
                std::to_string(i) +
                R"(", "Level": "14", "TeamName": "Birk", "BestSeasonNr": "3", "TeamLastBox": "",)"
                R"( "UserID": )" +
                std::to_string(1000 + i) + R"(, "SpecialName": )" + std::to_string(i % 4) + "}";
    }
    return text + "]}";
}

std::map<std::string, std::string> Replies() {
    std::map<std::string, std::string> replies =
        testing_support::canned::StartupRoadReplies(testing_support::canned::Profile());
    replies["getNationRanking.php"] = RankingReply();
    replies["getChatMessages.php"] = ChatReply();
    replies["getTeamRequests.php"] = R"({"playerRequests": []})";
    replies["sendChatMessage.php"] = "";
    return replies;
}

engine::ScrollList* ListAbove(engine::GameObject* content) {
    engine::GameObject* viewport = content ? content->parent() : nullptr;
    return viewport ? viewport->GetComponent<engine::ScrollList>() : nullptr;
}

// Runs the client as --fast does, timing each Step alone.
class TimedRun {
public:
    explicit TimedRun(app::Client& client) : client_(client) {}

    double longest = 0.0;  // seconds
    int frames = 0;

    bool Until(const std::function<bool()>& done, double gameSeconds = 60.0) {
        const double end = client_.runtime().unscaledTime() + gameSeconds;
        while (!done()) {
            if (client_.ShouldQuit() || client_.runtime().unscaledTime() > end) return false;
            engine::WebTransport* transport = engine::WebTransport::Current();
            const bool requests = transport != nullptr && transport->HasInFlight();
            double delta = kFrame;
            if (requests || engine::BackgroundWork::HasPending()) {
                const auto before = std::chrono::steady_clock::now();
                if (requests) transport->WaitForActivity(kFrame);
                else engine::BackgroundWork::WaitForActivity(kFrame);
                delta = std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count();
            }
            Step(delta);
        }
        return true;
    }
    void For(double gameSeconds) {
        const double end = client_.runtime().unscaledTime() + gameSeconds;
        Until([&] { return client_.runtime().unscaledTime() >= end; }, gameSeconds + 1.0);
    }
    bool Tap(const std::string& name) {
        engine::GameObject* target = nullptr;
        if (!Until([&] { return (target = app::ScriptDriver::TapTarget(name)) != nullptr; }, 10.0)) return false;
        return engine::HitTest::ClickAt(app::ScriptDriver::Centre(*target)) != nullptr;
    }

    void Step(double delta) {
        const auto before = std::chrono::steady_clock::now();
        client_.Step(delta, delta);
        longest = std::max(longest, std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count());
        ++frames;
    }

private:
    app::Client& client_;
};

void BM_BigRepliesLongestFrame(benchmark::State& state) {
    bench_support::LoopbackGameServer server(Replies());
    const std::filesystem::path home = std::filesystem::temp_directory_path() / "fiveshot-bench-big-replies";
    double boot = 0.0;
    double road = 0.0;
    double chat = 0.0;
    double ranking = 0.0;
    int frames = 0;
    std::ostringstream trace;
    for (auto _ : state) {
        std::filesystem::remove_all(home);
        std::filesystem::create_directories(home);
        engine::Log::SetEnabled(false);
        app::Options options;
        options.headless = true;
        options.fast = true;
        options.server = server.BaseUrl();
        options.homeDir = home.string();
        app::Client client(options, trace);
        client.Boot();
        TimedRun run(client);
        const auto fail = [&](const char* why) {
            state.SkipWithError(why);
            engine::Log::SetEnabled(true);
        };

        // The client's first frame builds the start scene before any request is sent: counted apart.
        run.Step(kFrame);
        boot = std::max(boot, run.longest);
        run.longest = 0.0;

        // The start-up road, the ranking's 6 MB among its downloads.
        if (!run.Until([&] { return client.ActiveSceneName() == "Homescreen"; })) return fail("no home screen");
        run.For(1.0);
        road = std::max(road, run.longest);

        // The team scene: the chat arrives, is shown at its newest, scrolled to its oldest and back.
        run.longest = 0.0;
        if (!run.Tap("TeamsButton")) return fail("no teams button");
        engine::ScrollList* list = nullptr;
        if (!run.Until([&] {
                TeamScreenScript* screen = TeamScreenScript::instance();
                list = screen ? ListAbove(screen->ChatMessagesParent.Get()) : nullptr;
                return list && list->virtualCount() == kChatMessages;
            }))
            return fail("the chat was not shown");
        run.For(0.2);
        list->SetNormalizedPosition({0.0f, 1.0f});
        run.For(0.2);
        list->SetNormalizedPosition({0.0f, 0.0f});
        run.For(0.2);
        // A message sent: the whole chat comes again and replaces the one shown.
        engine::InputField* input = nullptr;
        if (!run.Until([&] { return (input = app::ScriptDriver::TypeTarget("MessageInput")) != nullptr; }, 5.0))
            return fail("no message input");
        input->SubmitText("Hello all");
        const ChatMessagesRoot* before = ChatMessagesRoot::instance.get();
        if (!run.Tap("SendMessageButton")) return fail("no send button");
        if (!run.Until([&] { return ChatMessagesRoot::instance.get() != before; })) return fail("no chat again");
        run.For(0.2);
        chat = std::max(chat, run.longest);
        const double chatLongest = run.longest;

        // Home again, then the rankings scene, scrolled to its last player.
        run.longest = 0.0;
        if (!run.Tap("HomeButton")) return fail("no home button in the team scene");
        if (!run.Until([&] { return client.ActiveSceneName() == "Homescreen"; })) return fail("not home again");
        if (!run.Tap("RankingsButton")) return fail("no rankings button");
        engine::ScrollList* rows = nullptr;
        if (!run.Until([&] {
                RankingScreenScript* screen = RankingScreenScript::instance();
                rows = screen ? ListAbove(screen->Content.Get()) : nullptr;
                return rows && rows->virtualCount() == kRankedPlayers;
            }))
            return fail("the ranking was not shown");
        run.For(0.2);
        rows->SetNormalizedPosition({0.0f, 0.0f});
        run.For(0.2);
        if (!app::ScriptDriver::TextShown("Player " + std::to_string(kRankedPlayers - 1)))
            return fail("the ranking's last player is not in sight");
        ranking = std::max(ranking, run.longest);

        frames = run.frames;
        state.SetIterationTime(std::max({road, chatLongest, run.longest}));
        engine::Log::SetEnabled(true);
    }
    state.counters["longest_ms"] = std::max({road, chat, ranking}) * 1e3;
    state.counters["road_ms"] = road * 1e3;
    state.counters["boot_ms"] = boot * 1e3;
    state.counters["chat_ms"] = chat * 1e3;
    state.counters["ranking_ms"] = ranking * 1e3;
    state.counters["frames"] = frames;
    std::filesystem::remove_all(home);
}

BENCHMARK(BM_BigRepliesLongestFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
