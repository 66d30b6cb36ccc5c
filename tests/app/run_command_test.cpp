// The README's run command, pointed at a game server with --server: the built
// program itself, started as a process, walks the start-up road to the home scene.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/client_fixture.h"

namespace {

using testing_support::FakeServer;

TEST(RunCommand, PointedAtAServerShowsTheStartUpRoadToTheHomeScene) {
    const std::filesystem::path program = testing_support::ProgramPath();
    if (program.empty() || !std::filesystem::exists(program)) {
        GTEST_SKIP() << "the program is not built next to the tests";
    }
    FakeServer server;
    testing_support::canned::RouteStartupRoad(server, R"({"userID": 42, "user_name": "Kari", "language": "en"})");
    testing_support::TempDir home;
    const testing_support::ProgramRun run = testing_support::RunProgram(
        "--headless --fast --trace --seconds 20 --server " + server.BaseUrl() + " --home " + home.Path().string(),
        false);
    ASSERT_TRUE(run.started);
    ASSERT_TRUE(run.Exited());
    EXPECT_EQ(run.ExitCode(), 0);

    const std::vector<std::string>& lines = run.lines;
    const std::string all = run.Text();
    ASSERT_FALSE(lines.empty());
    const auto firstScene =
        std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("scene: ", 0) == 0; });
    ASSERT_NE(firstScene, lines.end()) << all;
    EXPECT_EQ(*firstScene, "scene: Registration") << all;
    auto at = [&](const std::string& line) {
        return static_cast<long>(std::find(lines.begin(), lines.end(), line) - lines.begin());
    };
    const long end = static_cast<long>(lines.size());
    // The road in its order: version, country, box catalogue, profile, the catalogues, home.
    const std::vector<std::string> road = {"request: checkVersion_android.php", "request: what.php",
                                           "request: getBoxesPreviews.php",     "request: getPlayerProfile.php",
                                           "request: getEquipment.php",         "scene: Homescreen"};
    long previous = -1;
    for (const std::string& step : road) {
        const long index = at(step);
        ASSERT_LT(index, end) << "missing " << step << "\n" << all;
        EXPECT_GT(index, previous) << step << "\n" << all;
        previous = index;
    }
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "scene: Homescreen"), 1) << all;
    EXPECT_FALSE(server.RequestsTo("getPlayerProfile.php").empty());
}

}  // namespace
