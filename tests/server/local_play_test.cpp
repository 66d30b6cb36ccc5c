// The built program against its own local server (--local), as a person who cloned the project
// plays: a new device walks the tutorial and registers; the next run on the same home folder
// finds the same player, plays a match, and the server holds the changed balances.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "server/content.h"
#include "server/game_server.h"
#include "server/store.h"
#include "support/client_fixture.h"
#include "support/temp_dir.h"

namespace {

using testing_support::TempDir;

std::string Script(const std::string& name) { return std::string(FIVESHOT_SOURCE_DATA_DIR) + "/scripts/" + name; }

bool Has(const testing_support::ProgramRun& run, const std::string& line) {
    return std::find(run.lines.begin(), run.lines.end(), line) != run.lines.end();
}

struct Player {
    int count = 0;
    std::string name;
    std::int64_t coins = 0;
    std::int64_t trophies = 0;
    std::int64_t matchesEnded = 0;
};

Player ReadPlayer(const std::filesystem::path& db) {
    std::string error;
    auto store = server::OpenSqliteStore(db.string(), error);
    Player player;
    if (!store) return player;
    auto tx = store->Begin();
    const auto rows = tx->Query("SELECT user_name, coins, trophies FROM players WHERE computer = 0 AND name_key <> 'taken'");
    player.count = static_cast<int>(rows.size());
    if (!rows.empty()) {
        player.name = rows[0].Text(0);
        player.coins = rows[0].Int(1);
        player.trophies = rows[0].Int(2);
    }
    player.matchesEnded = tx->Query("SELECT COUNT(*) FROM matches WHERE state = 1")[0].Int(0);
    return player;
}

TEST(LocalPlay, ANewDeviceRegistersThroughTheTutorialAndTheNextRunPlaysAMatchAsTheSamePlayer) {
    const std::filesystem::path program = testing_support::ProgramPath();
    if (program.empty() || !std::filesystem::exists(program)) GTEST_SKIP() << "the program is not built next to the tests";
    TempDir home;
    {
        // Another player holds the name the tutorial script tries first, set up through the server's own request.
        std::string error;
        server::Content content;
        ASSERT_TRUE(server::LoadContent(std::string(FIVESHOT_SOURCE_DATA_DIR) + "/server", content, error)) << error;
        auto store = server::OpenSqliteStore((home / "local-server.db").string(), error);
        ASSERT_TRUE(store) << error;
        server::GameServer game(std::move(store), std::move(content));
        server::ScriptRequest request{"register.php", "POST",
                                      {{"user_name", "Taken"}, {"deviceID", "other-device"}, {"nationality", "Norway;142"},
                                       {"firebaseID", "0"}, {"avatar", "1"}}};
        ASSERT_EQ(game.Handle(request).body, "Success");
    }
    const std::string common = "--headless --fast --trace --seconds 7200 --script-timeout 600 --local --home " +
                               home.Path().string() + " --script ";
    const auto tutorial = testing_support::RunProgram(common + Script("tutorial.txt"));
    ASSERT_TRUE(tutorial.started);
    ASSERT_TRUE(tutorial.Exited()) << tutorial.Text();
    EXPECT_EQ(tutorial.ExitCode(), 0) << tutorial.Text();
    EXPECT_TRUE(Has(tutorial, "request: register.php")) << tutorial.Text();
    EXPECT_TRUE(Has(tutorial, "scene: Homescreen")) << tutorial.Text();
    const Player registered = ReadPlayer(home / "local-server.db");
    ASSERT_EQ(registered.count, 1);
    EXPECT_EQ(registered.name, "Kari");

    const auto match = testing_support::RunProgram(common + Script("play-match.txt"));
    ASSERT_TRUE(match.Exited()) << match.Text();
    EXPECT_EQ(match.ExitCode(), 0) << match.Text();
    EXPECT_FALSE(Has(match, "request: register.php")) << match.Text();
    EXPECT_TRUE(Has(match, "request: PMduel.php")) << match.Text();
    EXPECT_TRUE(Has(match, "request: endPMduel.php")) << match.Text();
    const Player played = ReadPlayer(home / "local-server.db");
    EXPECT_EQ(played.count, 1);
    EXPECT_EQ(played.matchesEnded, 1);
    EXPECT_GT(played.coins, registered.coins);
}

}  // namespace
