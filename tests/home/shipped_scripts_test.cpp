// The shipped scripts of the loadout screen and the box slots, run by the built program
// itself as automation runs them, against the fake server.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "home/box_server.h"
#include "home/loadout_server.h"

namespace home_test {
namespace {

// A program run with the steps of its trace checked in order.
struct ScriptRun {
    testing_support::ProgramRun run;

    ::testing::AssertionResult InOrder(const std::vector<std::string>& steps) const {
        // Other lines may lie between two steps, as only the order counts. A step has to equal a
        // whole line of the output, not a part of it.
        auto from = run.lines.begin();
        for (const std::string& step : steps) {
            from = std::find(from, run.lines.end(), step);
            if (from == run.lines.end())
                return ::testing::AssertionFailure() << "missing " << step << "\n" << run.Text();
            // Moves past the matched line, so a step listed twice needs two lines. Without it the
            // two "request: getEquipment.php" steps of the loadout test could both be met by a
            // single request.
            ++from;
        }
        return ::testing::AssertionSuccess();
    }
};

// The temporary home is local to this function, so a caller gets the program's output and exit
// code but no path to the settings the program stored.
ScriptRun RunScript(const FakeServer& server, const std::string& name) {
    testing_support::TempDir home;
    return {testing_support::RunProgram("--headless --fast --trace --seconds 600 --script-timeout 60 --server " +
                                        server.BaseUrl() + " --home " + home.Path().string() + " --script " +
                                        std::string(FIVESHOT_SOURCE_DATA_DIR) + "/scripts/" + name)};
}

// The path is tested for being empty before the file system is asked. The tests skip on false, so
// a build of the tests alone does not fail.
bool ProgramBuilt() {
    const std::filesystem::path program = testing_support::ProgramPath();
    return !program.empty() && std::filesystem::exists(program);
}

TEST(ShippedScripts, LoadoutEquipsASpareCardLevelsACardUpAndComesBackHome) {
    if (!ProgramBuilt()) GTEST_SKIP() << "the program is not built next to the tests";
    FakeServer server;
    LoadoutServer cards;
    RouteKnownPlayer(server, Profile(50));
    cards.Route(server);
    const ScriptRun script = RunScript(server, "loadout.txt");
    const std::string all = script.run.Text();
    // Asked before the exit code, which means something only for a program that ended by itself.
    // The whole output goes into the message, as it is the one record of the run.
    ASSERT_TRUE(script.run.Exited()) << all;
    EXPECT_EQ(script.run.ExitCode(), 0) << all;
    // The last "scene: Homescreen" is searched for after the second equipment request, so the
    // first arrival at home cannot stand in for the return.
    EXPECT_TRUE(script.InOrder({"scene: Homescreen", "scene: Loadouts", "request: equipCard.php",
                                "request: getEquipment.php", "request: card_levelup.php",
                                "request: getPlayerProfile.php", "request: getEquipment.php", "scene: Homescreen"}));
    const auto equip = server.RequestsTo("equipCard.php");
    // Exactly one request, which also guards the index on the next line.
    ASSERT_EQ(equip.size(), 1u);
    EXPECT_EQ(equip[0].Field("equipID"), "2");
    const auto levelUp = server.RequestsTo("card_levelup.php");
    ASSERT_EQ(levelUp.size(), 1u);
    EXPECT_EQ(levelUp[0].Field("cardID"), "1");
    // The detail window as the player saw it before and after the upgrade.
    EXPECT_NE(all.find("text=\"UPGRADE\""), std::string::npos) << all;
    EXPECT_NE(all.find("text=\"370\""), std::string::npos) << "the count-up's last tick";
}

TEST(ShippedScripts, BoxesStartsSpeedsUpAndCollectsBoxesAndWatchesTheirReveals) {
    if (!ProgramBuilt()) GTEST_SKIP() << "the program is not built next to the tests";
    FakeServer server;
    BoxServer boxes;
    RouteKnownPlayer(server, BoxProfile(50));
    boxes.Route(server);
    const ScriptRun script = RunScript(server, "boxes.txt");
    const std::string all = script.run.Text();
    ASSERT_TRUE(script.run.Exited()) << all;
    EXPECT_EQ(script.run.ExitCode(), 0) << all;
    // Each of the three slot requests is followed by a fresh getPlayerBoxes.php. The three
    // refreshes must be separate lines, since InOrder uses each line once.
    EXPECT_TRUE(script.InOrder({"scene: Homescreen", "request: openSlot.php", "request: getPlayerBoxes.php",
                                "request: speedUpSlot.php", "request: getPlayerBoxes.php", "request: collectSlot.php",
                                "request: getPlayerBoxes.php"}));
    ASSERT_EQ(server.RequestsTo("speedUpSlot.php").size(), 1u);
    EXPECT_EQ(server.RequestsTo("collectSlot.php").size(), 1u);
    EXPECT_EQ(server.RequestsTo("collectSlot.php")[0].Field("slot"), "2");
    // The reveal's last stage as the player saw it.
    EXPECT_NE(all.find("text=\"Exit\""), std::string::npos) << all;
}

}  // namespace
}  // namespace home_test
