// What the built program reports of a script it ran: the error panel in its dump, and a script that
// the run's end cut short.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/client_fixture.h"

namespace {

using testing_support::FakeServer;

class ScriptRun : public ::testing::Test {
protected:
    testing_support::TempDir home;
    FakeServer server;

    void SetUp() override {
        const std::filesystem::path program = testing_support::ProgramPath();
        if (program.empty() || !std::filesystem::exists(program))
            GTEST_SKIP() << "the program is not built next to the tests";
    }

    testing_support::ProgramRun Run(const std::string& script, int seconds) {
        const std::filesystem::path file = home.Path() / "script.txt";
        std::ofstream(file) << script;
        return testing_support::RunProgram("--headless --fast --trace --seconds " + std::to_string(seconds) +
                                           " --script-timeout 60 --server " + server.BaseUrl() + " --home " +
                                           (home.Path() / "home").string() + " --script " + file.string());
    }
};

TEST_F(ScriptRun, DumpShowsTheErrorPanelThatIsOnScreen) {
    // The start-up road stops at a dropped download, with the error panel on screen.
    testing_support::canned::RouteStartupRoad(server, R"({"userID": 42, "user_name": "Kari", "language": "en"})");
    server.Route("getPlayerBoxes.php", FakeServer::Reply::Dropped());
    const testing_support::ProgramRun run = Run("wait text connected to the internet\ndump\nquit\n", 600);
    const std::string all = run.Text();
    ASSERT_TRUE(run.Exited()) << all;
    EXPECT_EQ(run.ExitCode(), 0) << all;
    const auto kept = all.find("dump: kept across scenes\n");
    ASSERT_NE(kept, std::string::npos) << all;
    EXPECT_NE(all.find(ErrorMessage::kReconnectHint, kept), std::string::npos)
        << "the panel's text is in the kept objects' part of the dump\n"
        << all;
    // Drawn as the game's other windows are, not as bare white boxes.
    EXPECT_NE(all.find("ErrorPanel sprite=DialogPanel", kept), std::string::npos) << all;
    EXPECT_NE(all.find("ReloadButton sprite=ButtonBackground", kept), std::string::npos) << all;
}

TEST_F(ScriptRun, ARunThatEndsWhileACommandWaitsSaysSoAndFails) {
    testing_support::canned::RouteStartupRoad(server, R"({"userID": 42, "user_name": "Kari", "language": "en"})");
    // The script's time-out is far off in real time; the run's 20 s of game time end first.
    const testing_support::ProgramRun run = Run("wait scene Homescreen\n\nwait text Never on screen\nquit\n", 20);
    const std::string all = run.Text();
    ASSERT_TRUE(run.Exited()) << all;
    EXPECT_EQ(run.ExitCode(), 3) << all;
    EXPECT_NE(all.find("script: 1 wait scene Homescreen\n"), std::string::npos) << all;
    EXPECT_NE(all.find("script: line 3 unfinished at the end of the run: wait text Never on screen\n"),
              std::string::npos)
        << all;
}

TEST_F(ScriptRun, AScriptDoneBeforeTheEndOfTheRunSucceeds) {
    testing_support::canned::RouteStartupRoad(server, R"({"userID": 42, "user_name": "Kari", "language": "en"})");
    const testing_support::ProgramRun run = Run("wait scene Homescreen\n", 20);
    const std::string all = run.Text();
    ASSERT_TRUE(run.Exited()) << all;
    EXPECT_EQ(run.ExitCode(), 0) << all;
    EXPECT_EQ(all.find("unfinished"), std::string::npos) << all;
}

}  // namespace
