// The built program against its own local server (--local), as a person who cloned the project
// plays: a new device walks the tutorial and registers; a known player, set up through the
// server's own requests, runs each shipped script, and the next run on the same home folder finds
// the same player with the balances the script left; a device whose player another device took
// over meets the multi-login window.

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <fstream>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "server/content.h"
#include "server/game_server.h"
#include "server/players.h"
#include "server/store.h"
#include "support/client_fixture.h"
#include "support/temp_dir.h"

namespace {

using testing_support::TempDir;

constexpr const char* kDevice = "0123456789abcdef0123456789abcdef";

std::string Script(const std::string& name) { return std::string(FIVESHOT_SOURCE_DATA_DIR) + "/scripts/" + name; }

bool Has(const testing_support::ProgramRun& run, const std::string& line) {
    return std::find(run.lines.begin(), run.lines.end(), line) != run.lines.end();
}

// The lines of `steps` in this order among the run's lines; the first one missing, or empty.
std::string MissingStep(const testing_support::ProgramRun& run, const std::vector<std::string>& steps) {
    auto from = run.lines.begin();
    for (const std::string& step : steps) {
        from = std::find(from, run.lines.end(), step);
        if (from == run.lines.end()) return step;
        ++from;
    }
    return "";
}

bool ProgramBuilt() {
    const std::filesystem::path program = testing_support::ProgramPath();
    return !program.empty() && std::filesystem::exists(program);
}

server::Content ShippedContent() {
    std::string error;
    server::Content content;
    EXPECT_TRUE(server::LoadContent(std::string(FIVESHOT_SOURCE_DATA_DIR) + "/server", content, error)) << error;
    return content;
}

// A game server over the home folder's database, as the client's --local server opens it, for
// setting a player up and reading the state back through the server's own requests. Its clock
// stands still at `clock` (Unix seconds) and moves only when told.
class ServerOn {
public:
    ServerOn(const std::filesystem::path& home, std::int64_t clock) {
        std::string error;
        auto store = server::OpenSqliteStore((home / "local-server.db").string(), error);
        EXPECT_TRUE(store) << error;
        if (store)
            game_ = std::make_unique<server::GameServer>(std::move(store), ShippedContent(),
                                                         server::ServerOptions{0, 11, clock});
    }
    explicit operator bool() const { return game_ != nullptr; }
    server::GameServer& game() { return *game_; }

    server::ScriptReply Call(const std::string& script, std::vector<std::pair<std::string, std::string>> fields,
                             const std::string& device = kDevice) {
        fields.emplace_back("deviceID", device);
        fields.emplace_back("gloabalFirebaseID", "0");
        return game_->Handle({script, "POST", fields});
    }
    // A request of the player that must be granted.
    void Must(const std::string& script, std::vector<std::pair<std::string, std::string>> fields) {
        const auto reply = Call(script, std::move(fields));
        EXPECT_TRUE(reply.status == 200 && reply.body.rfind("Error", 0) != 0)
            << script << ": " << reply.status << " " << reply.body;
    }

    std::string Register(const std::string& name, const std::string& device) {
        return game_->Handle({"register.php", "POST", {{"user_name", name}, {"deviceID", device},
                                                       {"nationality", "Norway;142"}, {"firebaseID", "0"},
                                                       {"avatar", "1"}}})
            .body;
    }

    nlohmann::json Profile(const std::string& device = kDevice) {
        const auto reply = Call("getPlayerProfile.php", {{"firebaseID", "0"}, {"device", "Android"},
                                                         {"initial", "0"}, {"os", "Android"}},
                                device);
        return nlohmann::json::parse(reply.body, nullptr, false);
    }
    std::string Id() { return std::to_string(Profile().value("userID", -1)); }

    nlohmann::json Cards() {
        return nlohmann::json::parse(Call("getEquipment.php", {{"userID", Id()}}).body, nullptr, false)["equipList"];
    }
    // The catalogue entry of card `id` with the player's level, count and loadout.
    nlohmann::json Card(int id) {
        for (const auto& card : Cards())
            if (card.value("ID", 0) == id) return card;
        return nlohmann::json::object();
    }

    // Races won in the free discipline's place (Sprint, at the first venue), each from the free
    // match that the race before it earned.
    void WinRaces(int count) {
        const std::string id = Id();
        for (int i = 0; i < count; ++i) {
            Must("PMduel.php", {{"userID", id}, {"sport", "1"}, {"venue", "1"}, {"discipline", "2"}});
            Must("endPMduel.php", {{"userID", id}, {"result", "200"}, {"myPosition", "1"}, {"targetsMissed", "0"}});
        }
    }
    // Every trophy-road reward the player's trophies have reached, but the one at `left` (stage,
    // reward index).
    void CollectTrophyRoad(std::pair<std::size_t, std::size_t> left = {0, 0}) {
        const std::string id = Id();
        const server::Content& content = game_->content();
        const int best = Profile().value("biathlon_max_trophies", 0);
        for (std::size_t s = 1; s < content.stages.size(); ++s) {
            const auto& milestones = content.stages[s].info.RewardMilestones;
            for (std::size_t k = 1; k < milestones.size(); ++k)
                if (milestones[k] <= best && std::make_pair(s, k) != left)
                    Must("collectStageReward.php",
                         {{"userID", id}, {"stage", std::to_string(s)}, {"reward_index", std::to_string(k)}});
        }
    }
    // The highest trophy-road reward of diamonds the player's trophies have reached (stage, index).
    std::pair<std::size_t, std::size_t> LastReachedDiamonds() {
        const server::Content& content = game_->content();
        const int best = Profile().value("biathlon_max_trophies", 0);
        std::pair<std::size_t, std::size_t> found{0, 0};
        for (std::size_t s = 1; s < content.stages.size(); ++s) {
            const auto& info = content.stages[s].info;
            for (std::size_t k = 1; k < info.RewardMilestones.size() && k < info.RewardTypes.size(); ++k)
                if (info.RewardMilestones[k] <= best && info.RewardTypes[k] == "d") found = {s, k};
        }
        return found;
    }
    // Entry `season` (0 the current season) of the task track.
    nlohmann::json Track(int season = 0) {
        return nlohmann::json::parse(Call("getCurrentChallange.php", {{"userID", Id()}}).body, nullptr, false)["Challange"]
            [static_cast<std::size_t>(season)];
    }

private:
    std::unique_ptr<server::GameServer> game_;
};

std::int64_t Now() { return static_cast<std::int64_t>(std::time(nullptr)); }

// A run of the program on `home`'s folder with its local server; each script command may wait
// `timeout` real seconds (the tutorial's two races take longer under a sanitizer).
std::string Arguments(const TempDir& home, const std::string& script, const std::string& more = "--fast",
                      int timeout = 60) {
    return "--headless " + more + " --trace --seconds 7200 --script-timeout " + std::to_string(timeout) +
           " --local --home " + home.Path().string() + " --script " + script;
}

// The label `name` of a dump line shows the amount `value` (its digits, however they are grouped).
bool ShowsAmount(const testing_support::ProgramRun& run, const std::string& name, int value) {
    for (const std::string& line : run.lines) {
        const auto at = line.find(name + " text=\"");
        if (at == std::string::npos) continue;
        const auto from = at + name.size() + 7;
        const std::string text = line.substr(from, line.find('"', from) - from);
        std::string digits;
        for (char ch : text)
            if (ch != ' ' && ch != ',') digits += ch;
        if (digits == std::to_string(value)) return true;
    }
    return false;
}

// The label `name` of a dump line shows a text holding `part`.
bool ShowsPart(const testing_support::ProgramRun& run, const std::string& name, const std::string& part) {
    for (const std::string& line : run.lines)
        if (line.find(name + " ") != std::string::npos && line.find(part) != std::string::npos) return true;
    return false;
}

TEST(LocalPlay, ANewDeviceWalksTheTutorialAndRegistersOnAFreshDatabase) {
    if (!ProgramBuilt()) GTEST_SKIP() << "the program is not built next to the tests";
    TempDir home;
    {
        // Another player holds the name the tutorial script tries first.
        ServerOn server(home.Path(), Now());
        ASSERT_TRUE(server);
        ASSERT_EQ(server.Register("Taken", "other-device"), "Success");
    }
    const auto tutorial = testing_support::RunProgram(Arguments(home, Script("tutorial.txt"), "--fast", 250));
    ASSERT_TRUE(tutorial.started);
    ASSERT_TRUE(tutorial.Exited()) << tutorial.Text();
    EXPECT_EQ(tutorial.ExitCode(), 0) << tutorial.Text();
    EXPECT_TRUE(Has(tutorial, "scene: tutorial_scene_1")) << tutorial.Text();
    EXPECT_TRUE(Has(tutorial, "request: register.php")) << tutorial.Text();
    EXPECT_TRUE(Has(tutorial, "scene: Homescreen")) << tutorial.Text();
    // The device file the client wrote names the account the server made, under the free name.
    ServerOn server(home.Path(), Now());
    ASSERT_TRUE(server);
    std::ifstream file(home / "device_id");
    std::string device;
    std::getline(file, device);
    EXPECT_EQ(server.Profile(device).value("user_name", ""), "Kari");
}

// One shipped script from a player the test set up, what the run must send, and what it must
// leave in the server's state.
struct ScriptCase {
    const char* script;
    // The setup through the server's requests; its clock stands a week back, so that a box opened
    // then is ready now.
    std::function<void(ServerOn&)> setUp;
    std::vector<std::string> steps;  // trace lines in this order
    // The player after the run against the player before it.
    std::function<void(ServerOn&, const nlohmann::json& before, const nlohmann::json& after)> check;
};

void PrintTo(const ScriptCase& c, std::ostream* out) { *out << c.script; }

void Veteran(ServerOn& server) {
    ASSERT_EQ(server.Register("Kari", kDevice), "Success");
    // Wins up to the thirteenth stage, and the trophy road's diamonds and boxes on the way.
    server.WinRaces(95);
    server.CollectTrophyRoad();
}

const ScriptCase kScripts[] = {
    {"play-match.txt",
     [](ServerOn& server) { ASSERT_EQ(server.Register("Kari", kDevice), "Success"); },
     {"scene: Homescreen", "request: PMduel.php", "scene: RaceScene", "scene: Homescreen", "request: endPMduel.php"},
     [](ServerOn&, const nlohmann::json& before, const nlohmann::json& after) {
         // Every place pays coins (a new player's trophies cannot fall below none).
         EXPECT_GT(after.value("coins", 0), before.value("coins", 0));
     }},
    {"boxes.txt",
     [](ServerOn& server) {
         Veteran(server);
         // The box of slot 2 set off a week ago: its time is up now.
         server.Must("openSlot.php", {{"userID", server.Id()}, {"slot", "2"}, {"paid", "d1"}});
     },
     {"scene: Homescreen", "request: openSlot.php", "request: speedUpSlot.php", "request: collectSlot.php"},
     [](ServerOn& server, const nlohmann::json& before, const nlohmann::json& after) {
         // The speed-up's diamonds paid, the two boxes' coins received, both slots empty.
         EXPECT_LT(after.value("diamonds", 0), before.value("diamonds", 0));
         EXPECT_GT(after.value("coins", 0), before.value("coins", 0));
         const auto boxes = nlohmann::json::parse(server.Call("getPlayerBoxes.php", {{"userID", server.Id()}}).body);
         for (const auto& box : boxes["boxList"]) EXPECT_GT(box.value("Slot", 0), 2) << boxes.dump();
     }},
    {"shop.txt",
     Veteran,
     {"scene: Homescreen", "scene: Shop", "request: buyDailyDeal.php", "request: buyBox.php", "request: buyCoins.php",
      "scene: Homescreen"},
     [](ServerOn&, const nlohmann::json& before, const nlohmann::json& after) {
         // The box (250) and the pouch (60) in diamonds at least; the pouch's coins received.
         EXPECT_LE(after.value("diamonds", 0), before.value("diamonds", 0) - 310);
         EXPECT_GT(after.value("coins", 0), before.value("coins", 0));
     }},
    {"loadout.txt",
     [](ServerOn& server) {
         Veteran(server);
         const std::string id = server.Id();
         // Ten cards of the first skis, from a day whose deals sell them.
         const server::Content& content = server.game().content();
         const std::int64_t today = server.game().Now() / 86400;
         std::int64_t day = today;
         int index = -1;
         for (; index < 0 && day > today - 30; --day) {
             const auto deals = content.DealsOfDay(day - 1);
             for (std::size_t i = 0; i < deals.size(); ++i)
                 if (deals[i].reward_type == "e1") index = static_cast<int>(i);
         }
         ASSERT_GE(index, 0) << "no day of the last month sells the first skis";
         server.game().AdvanceClock((day - today) * 86400);
         server.Must("buyDailyDeal.php", {{"userID", id}, {"index", std::to_string(index)}, {"level", "1"}});
         // Other skis and another suit in every discipline: the first skis (1) and suit (2) are spare.
         for (int slot = 1; slot <= 2; ++slot) {
             int other = 0;
             for (const auto& card : server.Cards())
                 if (card.value("slot", 0) == slot && card.value("ID", 0) != slot && card.value("owns", false))
                     other = card.value("ID", 0);
             ASSERT_GT(other, 0) << "the boxes brought no other card of slot " << slot;
             server.Must("equipCard.php", {{"userID", id}, {"equipID", std::to_string(other)}, {"sport", "1"},
                                           {"loadout", "1234"}});
         }
         ASSERT_EQ(server.Card(1).value("loadout", "?"), "");
         ASSERT_GE(server.Card(1).value("cards", 0), 10);
     },
     {"scene: Homescreen", "scene: Loadouts", "request: equipCard.php", "request: card_levelup.php",
      "scene: Homescreen"},
     [](ServerOn& server, const nlohmann::json& before, const nlohmann::json& after) {
         // The suit is in the loadout shown, the skis one level up for their coins.
         EXPECT_NE(server.Card(2).value("loadout", ""), "");
         EXPECT_EQ(server.Card(1).value("level", 0), 2);
         EXPECT_LT(after.value("coins", 0), before.value("coins", 0));
     }},
    {"season.txt",
     [](ServerOn& server) {
         // Everything in the season the run plays in: its task track starts again with a new one.
         const server::Content& content = server.game().content();
         const std::int64_t length = std::int64_t{content.rules.seasonDays} * 86400;
         const std::int64_t seasonStart =
             content.rules.seasonStart + (Now() - content.rules.seasonStart) / length * length;
         if (server.game().Now() < seasonStart) server.game().AdvanceClock(seasonStart - server.game().Now());
         if (server.game().Now() + content.rules.taskWaitSeconds > Now())
             GTEST_SKIP() << "the season began too short a time ago for a task completed in it to have waited";
         ASSERT_EQ(server.Register("Kari", kDevice), "Success");
         // The first win is task 1's podium, which has nothing to collect, so task 2 follows and waits
         // its hour: the wins up to the thirteenth stage count nothing for it.
         server.WinRaces(95);
         ASSERT_EQ(server.Track()["ChallangeNumber"], 2);
         ASSERT_EQ(server.Track()["MyProgress"], 0);
         // An hour on, a win completes task 2; its box waits behind the home screen's "Reward ready!".
         server.game().AdvanceClock(content.rules.taskWaitSeconds);
         server.WinRaces(1);
         const auto track = server.Track();
         ASSERT_EQ(track["ChallangeNumber"], 2);
         ASSERT_EQ(track["MyProgress"], track["GoalAmount"]);
         // The trophy road collected but for its highest reward of diamonds, which the run collects.
         const auto left = server.LastReachedDiamonds();
         ASSERT_GT(left.first, 0u) << "the wins reached no trophy-road diamonds";
         server.CollectTrophyRoad(left);
         ASSERT_GE(server.Profile().value("diamonds", 0), 100) << "the skip needs its diamonds";
     },
     {"scene: Homescreen", "request: collectChallangeBox.php", "request: skipChallange.php",
      "request: collectStageReward.php", "script: 27 wait scene Homescreen", "script: 28 quit"},
     [](ServerOn& server, const nlohmann::json& before, const nlohmann::json& after) {
         const server::Content& content = server.game().content();
         // Task 2's box collected, task 3 skipped (with nothing to collect it moved on), task 4 waits.
         const auto track = server.Track();
         EXPECT_EQ(track["NormalCollected"][1], 1) << track.dump();
         EXPECT_EQ(track["ChallangeNumber"], 4) << track.dump();
         EXPECT_EQ(track["MyProgress"], 0) << track.dump();
         EXPECT_GT(track["UnlockAt"].get<std::string>(), server::UtcText(Now())) << track.dump();
         // The skip's diamonds paid and the trophy road's diamonds received; the box's coins too.
         const auto left = server.LastReachedDiamonds();
         const int reward = content.stages[left.first].info.RewardAmounts[left.second];
         EXPECT_EQ(after.value("diamonds", 0), before.value("diamonds", 0) - 100 + reward);
         EXPECT_GT(after.value("coins", 0), before.value("coins", 0));
         const auto road = nlohmann::json::parse(server.Call("getStageRewards.php", {{"userID", server.Id()}}).body,
                                                 nullptr, false);
         EXPECT_EQ(road["StageInfo"][left.first]["RewardsCollected"][left.second], 1) << road.dump();
     }},
};

class LocalScript : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(LocalScript, RunsFromAPlayerSetUpByRequestsAndTheNextRunFindsTheNewBalances) {
    if (!ProgramBuilt()) GTEST_SKIP() << "the program is not built next to the tests";
    const ScriptCase& c = GetParam();
    TempDir home;
    // The client's device is the one the server knows: its id file (32 hex digits).
    home.WriteFile("device_id", std::string(kDevice) + "\n");
    nlohmann::json before;
    {
        ServerOn server(home.Path(), Now() - 7 * 86400);
        ASSERT_TRUE(server);
        c.setUp(server);
        if (HasFatalFailure() || IsSkipped()) return;
        before = server.Profile();
    }
    const auto run = testing_support::RunProgram(Arguments(home, Script(c.script)));
    ASSERT_TRUE(run.Exited()) << run.Text();
    EXPECT_EQ(run.ExitCode(), 0) << run.Text();
    EXPECT_FALSE(Has(run, "scene: tutorial_scene_1")) << run.Text();
    EXPECT_EQ(MissingStep(run, c.steps), "") << run.Text();

    ServerOn server(home.Path(), Now());
    ASSERT_TRUE(server);
    const nlohmann::json after = server.Profile();
    EXPECT_EQ(after.value("user_name", ""), "Kari");
    c.check(server, before, after);

    // The next start on the same home folder: the same player, with the balances the run left.
    const auto again =
        testing_support::RunProgram(Arguments(home, home.WriteFile("home.txt", "wait scene Homescreen\ndump\nquit\n").string()));
    ASSERT_TRUE(again.Exited()) << again.Text();
    EXPECT_EQ(again.ExitCode(), 0) << again.Text();
    EXPECT_FALSE(Has(again, "scene: tutorial_scene_1")) << again.Text();
    EXPECT_TRUE(ShowsAmount(again, "CoinsText", after.value("coins", -1))) << again.Text();
    EXPECT_TRUE(ShowsAmount(again, "DiamondsText", after.value("diamonds", -1))) << again.Text();
}

INSTANTIATE_TEST_SUITE_P(ShippedScripts, LocalScript, ::testing::ValuesIn(kScripts),
                         [](const ::testing::TestParamInfo<ScriptCase>& info) {
                             std::string name = info.param.script;
                             name = name.substr(0, name.find('.'));
                             name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
                             return name;
                         });

TEST(LocalPlay, ADeviceWhosePlayerAnotherDeviceTookOverMeetsTheMultiLoginWindowOnItsNextRequest) {
    if (!ProgramBuilt()) GTEST_SKIP() << "the program is not built next to the tests";
    TempDir home;
    home.WriteFile("device_id", std::string(kDevice) + "\n");
    ServerOn server(home.Path(), Now());
    ASSERT_TRUE(server);
    ASSERT_EQ(server.Register("Kari", kDevice), "Success");
    const std::string id = server.Id();
    server.Must("setFirebaseID.php", {{"userID", id}, {"firebaseID", "sign-in-7"}});

    // The first device reaches the home screen; then the second device signs in with the same id
    // and takes the player over; the first device's next request is the match start. The run
    // keeps real time (no --fast), so the take-over lands within the pause before the tap.
    const std::string script = home.WriteFile("play.txt", "wait scene Homescreen\nsleep 3\ntap PlayButton\n"
                                                          "wait text this account is active on another device\n"
                                                          "dump\nquit\n")
                                   .string();
    std::string takeover;
    const auto run = testing_support::RunProgram(Arguments(home, script, ""), true, [&](const std::string& line) {
        if (line != "scene: Homescreen" || !takeover.empty()) return;
        takeover = server.Call("setActiveDeviceID.php", {{"firebaseID", "sign-in-7"}, {"deviceID", "second-device"}},
                               "second-device")
                       .body;
        if (takeover.empty()) takeover = "done";
    });
    ASSERT_TRUE(run.Exited()) << run.Text();
    EXPECT_EQ(takeover, "done");
    EXPECT_EQ(run.ExitCode(), 0) << run.Text();
    EXPECT_EQ(MissingStep(run, {"scene: Homescreen", "request: PMduel.php"}), "") << run.Text();
    EXPECT_FALSE(Has(run, "scene: RaceScene")) << run.Text();
    EXPECT_TRUE(ShowsPart(run, "InactivityText", "We have detected that this account is active on another device."))
        << run.Text();

    // The second device plays on as the player; the first one is refused, as the client saw.
    EXPECT_EQ(server.Profile("second-device").value("user_name", ""), "Kari");
    EXPECT_EQ(server.Call("getShopData.php", {{"userID", id}}, kDevice).body, "MultiLogin Detected");

    // The first device started again meets it at once, in the loading road, and the client ends.
    const auto again =
        testing_support::RunProgram(Arguments(home, home.WriteFile("home.txt", "wait scene Homescreen\nquit\n").string()));
    ASSERT_TRUE(again.Exited()) << again.Text();
    EXPECT_FALSE(Has(again, "scene: Homescreen")) << again.Text();
    EXPECT_TRUE(Has(again, "request: getPlayerProfile.php")) << again.Text();
}

}  // namespace
