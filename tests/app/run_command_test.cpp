// The README's run command, pointed at a game server with --server: the built
// program itself, started as a process, walks the start-up road to the home scene.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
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

namespace {

// --window sets the size a headless run lays its screens out for, so that its dump speaks the
// window's pixels; a size it cannot read stops the program as any bad flag does.
TEST(RunCommand, TheWindowFlagSizesTheHeadlessScreenAndABadSizeExitsWithStatusTwo) {
    const std::filesystem::path program = testing_support::ProgramPath();
    if (program.empty() || !std::filesystem::exists(program)) {
        GTEST_SKIP() << "the program is not built next to the tests";
    }
    FakeServer server;
    testing_support::canned::RouteStartupRoad(server, R"({"userID": 42, "user_name": "Kari", "language": "en"})");
    testing_support::TempDir home;
    const std::filesystem::path script = home.Path() / "dump.txt";
    std::ofstream(script) << "wait scene Registration\ndump\nquit\n";
    struct Case {
        std::string flag;
        std::string rect;  // of the loading screen's root canvas in the dump: the whole screen
    };
    for (const Case& c : {Case{"", "rect=0,0,1280x720"}, Case{"--window 1024x768", "rect=0,0,1024x768"},
                          Case{"--window 2520x1080", "rect=0,0,2520x1080"}}) {
        const testing_support::ProgramRun run =
            testing_support::RunProgram("--headless --fast --seconds 30 " + c.flag + " --server " + server.BaseUrl() +
                                        " --home " + home.Path().string() + " --script " + script.string());
        ASSERT_TRUE(run.Exited()) << run.Text();
        EXPECT_EQ(run.ExitCode(), 0) << run.Text();
        const auto canvas = std::find_if(run.lines.begin(), run.lines.end(), [](const std::string& line) {
            return line.rfind("Canvas ", 0) == 0;
        });
        ASSERT_NE(canvas, run.lines.end()) << c.flag << "\n" << run.Text();
        EXPECT_NE(canvas->find(c.rect), std::string::npos) << c.flag << ": " << *canvas;
    }
    for (const char* bad : {"1280", "10x10", "wide"}) {
        const testing_support::ProgramRun run = testing_support::RunProgram(std::string("--headless --window ") + bad);
        ASSERT_TRUE(run.Exited());
        EXPECT_EQ(run.ExitCode(), 2) << bad;
        EXPECT_NE(run.Text().find("--window needs a size WIDTHxHEIGHT"), std::string::npos) << run.Text();
    }
}

}  // namespace
