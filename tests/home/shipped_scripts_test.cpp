// The shipped scripts of the loadout screen and the box slots, run by the built program
// itself as automation runs them, against the fake server.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "home/loadout_server.h"

namespace home_test {
namespace {

std::filesystem::path ProgramPath() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : self.parent_path() / "fiveshot";
}

struct ScriptRun {
    int status = -1;
    std::vector<std::string> lines;
    std::string all;

    // Whether the steps appear in this order (other lines in between).
    ::testing::AssertionResult InOrder(const std::vector<std::string>& steps) const {
        auto from = lines.begin();
        for (const std::string& step : steps) {
            from = std::find(from, lines.end(), step);
            if (from == lines.end()) return ::testing::AssertionFailure() << "missing " << step << "\n" << all;
            ++from;
        }
        return ::testing::AssertionSuccess();
    }
};

ScriptRun RunScript(const FakeServer& server, const std::string& name) {
    ScriptRun run;
    const std::filesystem::path program = ProgramPath();
    testing_support::TempDir home;
    const std::string command = program.string() + " --headless --fast --trace --seconds 600 --script-timeout 60" +
                                " --server " + server.BaseUrl() + " --home " + home.Path().string() + " --script " +
                                std::string(FIVESHOT_SOURCE_DATA_DIR) + "/scripts/" + name + " 2>&1";
    FILE* out = ::popen(command.c_str(), "r");
    if (out == nullptr) return run;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, out) != nullptr) {
        std::string line(buffer);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
        run.lines.push_back(line);
        run.all += line + "\n";
    }
    run.status = ::pclose(out);
    return run;
}

bool ProgramBuilt() { return !ProgramPath().empty() && std::filesystem::exists(ProgramPath()); }

TEST(ShippedScripts, LoadoutEquipsASpareCardLevelsACardUpAndComesBackHome) {
    if (!ProgramBuilt()) GTEST_SKIP() << "the program is not built next to the tests";
    FakeServer server;
    LoadoutServer cards;
    RouteKnownPlayer(server, Profile(50));
    cards.Route(server);
    const ScriptRun run = RunScript(server, "loadout.txt");
    ASSERT_TRUE(WIFEXITED(run.status)) << run.all;
    EXPECT_EQ(WEXITSTATUS(run.status), 0) << run.all;
    EXPECT_TRUE(run.InOrder({"scene: Homescreen", "scene: Loadouts", "request: equipCard.php",
                             "request: getEquipment.php", "request: card_levelup.php", "request: getPlayerProfile.php",
                             "request: getEquipment.php", "scene: Homescreen"}));
    const auto equip = server.RequestsTo("equipCard.php");
    ASSERT_EQ(equip.size(), 1u);
    EXPECT_EQ(equip[0].Field("equipID"), "2");
    const auto levelUp = server.RequestsTo("card_levelup.php");
    ASSERT_EQ(levelUp.size(), 1u);
    EXPECT_EQ(levelUp[0].Field("cardID"), "1");
    // The detail window as the player saw it before and after the upgrade.
    EXPECT_NE(run.all.find("text=\"UPGRADE\""), std::string::npos) << run.all;
    EXPECT_NE(run.all.find("text=\"370\""), std::string::npos) << "the count-up's last tick";
}

}  // namespace
}  // namespace home_test
