// The README's run command, pointed at a game server with --server: the built
// program itself, started as a process, walks the start-up road to the home scene.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "fiveshot_version.h"
#include "support/fake_server.h"
#include "support/temp_dir.h"

namespace {

using testing_support::FakeServer;
using Reply = FakeServer::Reply;

void RouteKnownPlayer(FakeServer& server) {
    server.Route("checkVersion_android.php", Reply::Ok(std::string("0.0.1;") + FIVESHOT_VERSION));
    server.Route("what.php", Reply::Ok("Norway;12"));
    server.Route("getBoxesPreviews.php", Reply::Ok(R"({"BoxPreviews": []})"));
    server.Route("getPlayerProfile.php", Reply::Ok(R"({"userID": 42, "user_name": "Kari", "language": "en"})"));
    server.Route("getEquipment.php", Reply::Ok(R"({"equipList": []})"));
    server.Route("getCurrentChallange.php", Reply::Ok(R"({"Challange": []})"));
    server.Route("getShopData.php", Reply::Ok(R"({"DailyDeals": [], "ResetTime": "2030-01-01 00:00:00"})"));
    server.Route("getPlayerBoxes.php", Reply::Ok(R"({"boxList": []})"));
    server.Route("getStageRewards.php", Reply::Ok(R"({"StageInfo": []})"));
    server.Route("getSeasonRecap.php", Reply::Ok(""));
    server.Route("getNationRanking.php", Reply::Ok(R"({"PlayerInfo": []})"));
    server.Route("CountryColors.JSON", Reply::Ok(R"({"items": []})"));
    server.Route("logError.php", Reply::Ok(""));
}

std::filesystem::path ProgramPath() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : self.parent_path() / "fiveshot";
}

TEST(RunCommand, PointedAtAServerShowsTheStartUpRoadToTheHomeScene) {
    const std::filesystem::path program = ProgramPath();
    if (program.empty() || !std::filesystem::exists(program)) {
        GTEST_SKIP() << "the program is not built next to the tests";
    }
    FakeServer server;
    RouteKnownPlayer(server);
    testing_support::TempDir home;
    const std::string command = program.string() + " --headless --fast --trace --seconds 20 --server " +
                                server.BaseUrl() + " --home " + home.Path().string() + " 2>/dev/null";
    FILE* out = ::popen(command.c_str(), "r");
    ASSERT_NE(out, nullptr);
    std::vector<std::string> lines;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, out) != nullptr) {
        std::string line(buffer);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
        lines.push_back(line);
    }
    const int status = ::pclose(out);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);

    std::string all;
    for (const std::string& line : lines) all += line + "\n";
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
