// The shipped script data/scripts/season.txt, run by the built program against the fake server.

#include <gtest/gtest.h>

#include <filesystem>

#include "home/home_fixture.h"
#include "home/script_runner.h"
#include "season/season_replies.h"

namespace home_test {
namespace {

TEST(SeasonScript, AKnownPlayerCollectsSkipsAndCollectsAStageRewardAndComesBackHome) {
    // The test starts the built program as a process of its own, so without that file there is
    // nothing to run and the test is skipped, not failed.
    if (!std::filesystem::exists(testing_support::ProgramPath()))
        GTEST_SKIP() << "the program is not built next to the tests";
    FakeServer server;
    RouteKnownPlayer(server, Profile(650));
    server.Route("getCurrentChallange.php", Reply::Ok(Track()));
    server.Route("getStageRewards.php", Reply::Ok(Stages3()));
    // Stage 5's reward is a box: the script leaves its reveal.
    server.Route("collectChallangeBox.php", Reply::Ok(kBoxWithCard));
    server.Route("skipChallange.php", Reply::Ok(""));
    server.Route("collectStageReward.php", Reply::Ok(""));
    const testing_support::ProgramRun run = RunShippedScript("season.txt", server);
    ASSERT_TRUE(run.started);
    ASSERT_TRUE(run.Exited()) << run.Text();
    EXPECT_EQ(run.ExitCode(), 0) << run.Text();
    EXPECT_EQ(
        MissingStep(run, {"scene: Homescreen", "request: collectChallangeBox.php", "request: skipChallange.php",
                          "request: collectStageReward.php", "script: 27 wait scene Homescreen", "script: 28 quit"}),
        "")
        << run.Text();
    ASSERT_EQ(server.RequestsTo("collectChallangeBox.php").size(), 1u);
    // Track() puts the player on task 5 with 3 of 3 done, and Collected(4) marks rewards 1 to 4 as
    // taken, so the one waiting is 5.
    EXPECT_EQ(server.RequestsTo("collectChallangeBox.php").front().Field("challange_stage"), "5");
    EXPECT_EQ(server.RequestsTo("skipChallange.php").size(), 1u);
    ASSERT_EQ(server.RequestsTo("collectStageReward.php").size(), 1u);
    // The profile's 650 trophies pass the first stage's last milestone, 640, at index 3. Stages3()
    // marks indices 1 and 2 as collected and index 3 as not, so that is the one to ask for.
    EXPECT_EQ(server.RequestsTo("collectStageReward.php").front().Field("reward_index"), "3");
}

}  // namespace
}  // namespace home_test
