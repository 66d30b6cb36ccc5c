// The shipped script data/scripts/championship.txt, run by the built program against the fake
// server: a known player races the running round, comes back to the championship, collects the
// reward of the round that ended before and goes home.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

#include "home/script_runner.h"
#include "tournament_flow/tournament_fixture.h"

namespace tournament_flow {
namespace {

// The rival comes first and the player second, with equal times and rewards. Rounds 1 and 2 both
// use this group, so the player takes part in the ended round and in the running one.
json Group() {
    json group = json::array();
    for (const auto& [isUser, name] : {std::pair{false, "Ola"}, std::pair{true, "Kari"}}) {
        group.push_back({{"isUser", isUser},
                         {"userName", name},
                         {"specialName", 0},
                         {"totalTime", 600.0},
                         {"discipline1Time", 300.0},
                         {"discipline1Attempts", 2},
                         {"discipline2Attempts", 2},
                         {"discipline3Attempts", 2},
                         {"discipline4Attempts", 2},
                         {"coin_reward", 900},
                         {"box_reward", 2}});
    }
    return group;
}

// Round 1 ended an hour ago with its reward to collect, round 2 runs, rounds 3 and 4 follow.
json Championship(bool collected) {
    // The clock is read once, so all eight boundaries are measured from the same moment and the
    // gaps between rounds are exact.
    const long long now = Now();
    json rounds = json::array();
    const long long times[4][2] = {{now - 3 * 86400, now - 3600},
                                   {now - 1800, now + 86400},
                                   {now + 2 * 86400, now + 3 * 86400},
                                   {now + 4 * 86400, now + 5 * 86400}};
    for (int r = 0; r < 4; ++r) {
        // Ids start at 11 and group ids at 111, so neither can be mistaken for the round number: r
        // = 0 gives round 1 with id 11 and group 111, r = 1 gives round 2 with id 12 and group
        // 112.
        rounds.push_back({{"id", 11 + r},
                          {"groupID", 111 + r},
                          {"resortID", 3},
                          {"startTimeString", DateText(times[r][0])},
                          {"endTimeString", DateText(times[r][1])},
                          {"isUserQualified", false},
                          {"user_reward_collected", r == 0 && collected},
                          {"participant", r < 2 ? Group() : json::array()}});
    }
    return json{{"championshipID", 77}, {"championshipPass", false}, {"round", rounds}};
}

TEST(ChampionshipScript, AKnownPlayerRacesARoundCollectsTheRewardAndComesBackHome) {
    if (!std::filesystem::exists(testing_support::ProgramPath()))
        GTEST_SKIP() << "the program is not built next to the tests";
    FakeServer server;
    home_test::RouteKnownPlayer(server, StageThreeProfile());
    server.Route("tournamentData.php", Reply::Ok("[]"));
    // The flag links two routes. The collect handler sets it, and the next championship download
    // then reports round 1 as collected. Both lambdas hold a copy of the shared pointer, so the
    // flag lives as long as either handler, and being atomic it may be touched from different
    // threads.
    auto collected = std::make_shared<std::atomic<bool>>(false);
    server.Route("getChampionshipData.php",
                 [collected](const FakeServer::Request&) { return Reply::Ok(Championship(*collected).dump()); });
    server.Route("championshipPlayStart.php", Reply::Ok(home_test::Match(1, 5, 1)));
    server.Route("championshipPlayEnd.php", Reply::Ok(""));
    server.Route("championshipCollectReward.php", [collected](const FakeServer::Request&) {
        *collected = true;
        return Reply::Ok(R"({"Boxes": [{"box_size": 2, "coins": 900, "diamonds": 0, "cards": [{"card_id": 1,
                              "cards_gained": 3, "cards_added": 3, "coins_gained": 0, "new_card": false}]}]})");
    });
    // A whole race runs in between: a sanitizer build needs longer than the default.
    const testing_support::ProgramRun run = home_test::RunShippedScript("championship.txt", server, 7200, 600);
    // The order matters: the exit code below means something only for a program that started and
    // ended by itself.
    ASSERT_TRUE(run.started);
    ASSERT_TRUE(run.Exited()) << run.Text();
    EXPECT_EQ(run.ExitCode(), 0) << run.Text();
    // The Championships scene is listed twice, once before the race and once after it. The numbers
    // in the script entries belong to the steps of the shipped script, so inserting a step there
    // means changing them here and in the reveal loop below.
    EXPECT_EQ(
        home_test::MissingStep(run, {"scene: Homescreen", "scene: Championships", "request: championshipPlayStart.php",
                                     "scene: RaceScene", "request: championshipPlayEnd.php", "scene: Championships",
                                     "script: 17 tap Round1Toggle", "request: championshipCollectReward.php",
                                     "script: 24 dump", "script: 27 wait scene Homescreen", "script: 29 quit"}),
        "")
        << run.Text();
    // The start only: the app was never reloaded.
    EXPECT_EQ(std::count(run.lines.begin(), run.lines.end(), "scene: Registration"), 1) << run.Text();

    const auto start = server.RequestsTo("championshipPlayStart.php");
    // The size is asserted first, since indexing an empty list would be undefined.
    ASSERT_EQ(start.size(), 1u);
    EXPECT_EQ(start[0].Field("championshipID"), "77");
    // The race requests name the round by its number, 2, while the reward request further down
    // names it by its id, 11.
    EXPECT_EQ(start[0].Field("round"), "2");
    EXPECT_EQ(start[0].Field("discipline"), "1");
    const auto end = server.RequestsTo("championshipPlayEnd.php");
    ASSERT_EQ(end.size(), 1u);
    EXPECT_EQ(end[0].Field("championshipID"), "77");
    EXPECT_EQ(end[0].Field("round"), "2");
    EXPECT_GT(std::stod(end[0].Field("result")), 60.0) << "the race's own time";
    const auto collect = server.RequestsTo("championshipCollectReward.php");
    ASSERT_EQ(collect.size(), 1u);
    EXPECT_EQ(collect[0].Field("round"), "11") << "the ended round's id";
    EXPECT_EQ(collect[0].Field("groupID"), "111");
    // Opened, after the race and after the reveal.
    EXPECT_EQ(server.RequestsTo("getChampionshipData.php").size(), 3u);

    // The reveal as the player saw it: the box's coins.
    std::string revealed;
    // Collects the lines between two markers. The loop tests the end marker first, then appends,
    // then looks for the start marker, so neither marker line is included. If the start marker
    // never appears the text stays empty and both searches below fail.
    bool in = false;
    for (const std::string& line : run.lines) {
        if (line == "script: 24 dump") break;
        if (in) revealed += line + "\n";
        if (line == "script: 23 wait text Exit") in = true;
    }
    EXPECT_NE(revealed.find("BoxOpeningWindow"), std::string::npos) << revealed;
    EXPECT_NE(revealed.find("900"), std::string::npos) << revealed;
}

}  // namespace
}  // namespace tournament_flow
