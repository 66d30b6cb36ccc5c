// The shipped script data/scripts/tournament.txt, run by the built program against the fake
// server: a known player opens the tournaments screen while the start-up download of the list
// is still on its way, joins, races the milestone, claims its reward and comes back home.

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "home/script_runner.h"
#include "tournament_flow/tournament_fixture.h"

namespace tournament_flow {
namespace {

// The lines the program printed after the script line `from` and before `to`.
std::string Between(const testing_support::ProgramRun& run, const std::string& from, const std::string& to) {
    std::string text;
    bool in = false;
    for (const std::string& line : run.lines) {
        if (line == to && in) break;
        if (in) text += line + "\n";
        if (line == from) in = true;
    }
    return text;
}

TEST(TournamentScript, AKnownPlayerJoinsRacesTheMilestoneClaimsItsRewardAndComesBackHome) {
    if (!std::filesystem::exists(testing_support::ProgramPath()))
        GTEST_SKIP() << "the program is not built next to the tests";
    FakeServer server;
    home_test::RouteKnownPlayer(server, StageThreeProfile());
    json entry = Running();
    entry["data"]["milestones"] = json::array({Milestone(11, 1), Milestone(21, 3)});
    // The first download answers late, so the player opens the screen while it is on its way.
    auto asked = std::make_shared<std::atomic<int>>(0);
    server.Route("tournamentData.php", [asked, list = json::array({entry}).dump()](const FakeServer::Request&) {
        Reply reply = Reply::Ok(list);
        if ((*asked)++ == 0) reply.Delayed(2.0);
        return reply;
    });
    server.Route("tournamentJoin.php", Reply::Ok(R"({"message_code": 1, "data": {"playToken": "joined-play"}})"));
    server.Route("tournamentPlayStart.php",
                 Reply::Ok(R"({"message_code": 1, "data": )" + home_test::Match(2, 2, 1) + "}"));
    server.Route("tournamentPlayEnd.php",
                 Reply::Ok(R"({"message_code": 1, "data": {"trophies": "4", "coins": "20", "stars": "1",
                               "wins": 1, "loses": 0}})"));
    server.Route("tournamentClaimReward.php",
                 Reply::Ok(R"({"message_code": 1, "data": {"playToken": "after-claim", "activeMilestoneId": 21,
                               "activeMilestoneKey": 2, "rewardResultCard": ""}})"));
    // A whole race runs in between: a sanitizer build needs longer than the default.
    const testing_support::ProgramRun run = home_test::RunShippedScript("tournament.txt", server, 7200, 600);
    ASSERT_TRUE(run.started);
    ASSERT_TRUE(run.Exited()) << run.Text();
    EXPECT_EQ(run.ExitCode(), 0) << run.Text();
    EXPECT_EQ(home_test::MissingStep(
                  run, {"scene: Homescreen", "script: 7 tap TournamentsButton", "scene: Tournaments",
                        "request: tournamentJoin.php", "request: tournamentPlayStart.php", "scene: RaceScene",
                        "request: tournamentPlayEnd.php", "scene: Tournaments", "request: tournamentClaimReward.php",
                        "script: 23 wait scene Homescreen", "script: 25 quit"}),
              "")
        << run.Text();

    // One download of the list, which the screen waited for; none replaced it during the race.
    EXPECT_EQ(server.RequestsTo("tournamentData.php").size(), 1u) << run.Text();
    const auto start = server.RequestsTo("tournamentPlayStart.php");
    ASSERT_EQ(start.size(), 1u);
    EXPECT_EQ(start[0].Field("activeMilestoneId"), "11");
    EXPECT_EQ(start[0].Field("playToken"), "joined-play");
    ASSERT_EQ(server.RequestsTo("tournamentPlayEnd.php").size(), 1u);
    EXPECT_EQ(server.RequestsTo("tournamentPlayEnd.php")[0].Field("activeMilestoneId"), "11");
    EXPECT_FALSE(server.RequestsTo("tournamentPlayEnd.php")[0].Field("resultToken").empty());
    EXPECT_EQ(run.Text().find("joined-play"), std::string::npos) << "no token reaches the log";
    const auto claim = server.RequestsTo("tournamentClaimReward.php");
    ASSERT_EQ(claim.size(), 1u);
    EXPECT_EQ(claim[0].Field("actualMilestoneId"), "11");
    EXPECT_EQ(claim[0].Field("tournamentID"), "7");

    // Back from the race: the won milestone's claim, with one win counted.
    const std::string won = Between(run, "script: 17 tap ClaimButton", "script: 18 dump");
    EXPECT_NE(won.find("ClaimButton"), std::string::npos) << won;
    EXPECT_EQ(won.find("PlayTournamentButton"), std::string::npos) << won;
    EXPECT_NE(won.find("WinsText text=\"1\""), std::string::npos) << won;
    // Claimed: the next milestone's race and its rule, the 500 coins in the balance.
    const std::string next = Between(run, "script: 20 wait text Finish 3rd or better", "script: 21 dump");
    EXPECT_NE(next.find("PlayTournamentButton"), std::string::npos) << next;
    EXPECT_EQ(next.find("ClaimButton"), std::string::npos) << next;
    EXPECT_NE(next.find("750"), std::string::npos) << "250 coins and the 500 claimed\n" << next;
}

}  // namespace
}  // namespace tournament_flow
