// The shipped script data/scripts/season.txt, run by the built program against the fake server.

#include <gtest/gtest.h>

#include "home/home_fixture.h"
#include "home/script_runner.h"
#include "season/season_replies.h"

namespace home_test {
namespace {

TEST(SeasonScript, AKnownPlayerCollectsSkipsAndCollectsAStageRewardAndComesBackHome) {
    FakeServer server;
    RouteKnownPlayer(server, Profile(650));
    server.Route("getCurrentChallange.php", Reply::Ok(Track()));
    server.Route("getStageRewards.php", Reply::Ok(Stages3()));
    server.Route("collectChallangeBox.php", Reply::Ok(""));
    server.Route("skipChallange.php", Reply::Ok(""));
    server.Route("collectStageReward.php", Reply::Ok(""));
    const ScriptRun run = RunShippedScript("season.txt", server);
    if (!run.started) GTEST_SKIP() << "the program is not built next to the tests";
    EXPECT_EQ(run.exitStatus, 0) << run.all;
    EXPECT_EQ(
        MissingStep(run, {"scene: Homescreen", "request: collectChallangeBox.php", "request: skipChallange.php",
                          "request: collectStageReward.php", "script: 19 wait scene Homescreen", "script: 20 quit"}),
        "")
        << run.all;
    ASSERT_EQ(server.RequestsTo("collectChallangeBox.php").size(), 1u);
    EXPECT_EQ(server.RequestsTo("collectChallangeBox.php").front().Field("challange_stage"), "5");
    EXPECT_EQ(server.RequestsTo("skipChallange.php").size(), 1u);
    ASSERT_EQ(server.RequestsTo("collectStageReward.php").size(), 1u);
    EXPECT_EQ(server.RequestsTo("collectStageReward.php").front().Field("reward_index"), "3");
}

}  // namespace
}  // namespace home_test
