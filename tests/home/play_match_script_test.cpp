// The shipped script data/scripts/play-match.txt, run by the built program itself as
// automation runs it: a known player plays one match and comes back home.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "home/home_fixture.h"

namespace home_test {
namespace {

TEST(PlayMatchScript, AKnownPlayerReachesTheRaceSceneAndComesBackHome) {
    const std::filesystem::path program = testing_support::ProgramPath();
    if (program.empty() || !std::filesystem::exists(program)) GTEST_SKIP() << "the program is not built next to the tests";
    FakeServer server;
    RouteKnownPlayer(server, Profile());
    testing_support::TempDir home;
    const std::string script = std::string(FIVESHOT_SOURCE_DATA_DIR) + "/scripts/play-match.txt";
    // A whole race runs in between: a sanitizer build needs longer than the default 30 s.
    const testing_support::ProgramRun run =
        testing_support::RunProgram("--headless --fast --trace --seconds 7200 --script-timeout 600 --server " +
                                    server.BaseUrl() + " --home " + home.Path().string() + " --script " + script);
    ASSERT_TRUE(run.started);
    const std::vector<std::string>& lines = run.lines;
    const std::string all = run.Text();
    ASSERT_TRUE(run.Exited()) << all;
    EXPECT_EQ(run.ExitCode(), 0) << all;

    const long end = static_cast<long>(lines.size());
    // The tap sends the match request before the command reports itself done.
    const std::vector<std::string> road = {"scene: Homescreen",   "script: 3 wait scene Homescreen",
                                           "request: PMduel.php", "script: 6 tap PlayButton",
                                           "script: 7 wait text Starting match", "scene: RaceScene",
                                           "script: 8 wait scene RaceScene",     "scene: Homescreen",
                                           "script: 9 wait scene Homescreen",   "script: 10 quit"};
    long previous = -1;
    for (const std::string& step : road) {
        const auto from = lines.begin() + (previous + 1);
        const long index = static_cast<long>(std::find(from, lines.end(), step) - lines.begin());
        ASSERT_LT(index, end) << "missing " << step << " after line " << previous << "\n" << all;
        previous = index;
    }
    const auto match = server.RequestsTo("PMduel.php");
    ASSERT_EQ(match.size(), 1u);
    EXPECT_EQ(match.front().Field("discipline"), "1");
    EXPECT_TRUE(match.front().Field("paid").empty());
}

}  // namespace
}  // namespace home_test
