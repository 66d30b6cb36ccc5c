// The shipped script data/scripts/play-match.txt, run by the built program itself as
// automation runs it: a known player plays one match, sees the post-match screen and comes back
// home.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "home/home_fixture.h"

namespace home_test {
namespace {

// The dump line of the active object `name` (its name first on the line, after the indent).
std::string LineOf(const std::string& dump, const std::string& name) {
    size_t from = 0;
    while (from < dump.size()) {
        const size_t end = dump.find('\n', from);
        const std::string line = dump.substr(from, end == std::string::npos ? std::string::npos : end - from);
        const size_t first = line.find_first_not_of(' ');
        if (first != std::string::npos && line.compare(first, name.size() + 1, name + " ") == 0) return line;
        if (end == std::string::npos) break;
        from = end + 1;
    }
    return {};
}

TEST(PlayMatchScript, AKnownPlayerRacesReportsTheResultSeesThePostMatchScreenAndComesBackHome) {
    const std::filesystem::path program = testing_support::ProgramPath();
    if (program.empty() || !std::filesystem::exists(program))
        GTEST_SKIP() << "the program is not built next to the tests";
    FakeServer server;
    RouteKnownPlayer(server, Profile());
    // Individual rivals bring the server's results: one faster and one slower than the player
    // can be, one who did not finish.
    server.Route("PMduel.php", [](const FakeServer::Request& r) {
        nlohmann::json match =
            nlohmann::json::parse(Match(std::stoi(r.Field("discipline")), std::stoi(r.Field("venue"))));
        match["Opponents"][1]["result"] = 200.0;
        match["Opponents"][2]["result"] = 3000.0;
        match["Opponents"][3]["result"] = 0.0;
        return Reply::Ok(match.dump());
    });
    // After the match end the server holds the new balance.
    auto ended = std::make_shared<std::atomic<bool>>(false);
    server.Route("endPMduel.php", [ended](const FakeServer::Request&) {
        *ended = true;
        return Reply::Ok(R"({"info":[{"box_size":3,"stars_before":1,"stars_added":1}];12;40;1)");
    });
    server.Route("getPlayerProfile.php", [ended](const FakeServer::Request&) {
        return Reply::Ok(Profile(
            7, std::string(*ended ? R"(, "coins": 290)" : "") + R"(, "daily_coins_won": 0, "daily_coins_max": 100)"));
    });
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
    auto find = [&](const std::string& step, long from) {
        return static_cast<long>(std::find(lines.begin() + (from + 1), lines.end(), step) - lines.begin());
    };
    // The tap sends the match request before the command reports itself done.
    const std::vector<std::string> road = {"scene: Homescreen",
                                           "script: 3 wait scene Homescreen",
                                           "request: PMduel.php",
                                           "script: 6 tap PlayButton",
                                           "script: 7 wait text Starting match",
                                           "scene: RaceScene",
                                           "script: 8 wait scene RaceScene",
                                           "scene: Homescreen",
                                           "script: 11 wait text Continue",
                                           "script: 13 dump",
                                           "script: 15 tap PostmatchCloseButton",
                                           "script: 17 dump",
                                           "script: 18 quit"};
    long previous = -1;
    std::vector<long> at;
    for (const std::string& step : road) {
        const long index = find(step, previous);
        ASSERT_LT(index, end) << "missing " << step << " after line " << previous << "\n" << all;
        at.push_back(index);
        previous = index;
    }
    // The match end reports after the race and before the post-match screen; the four refreshes follow.
    const long raceLine = at[5], shownLine = at[8];
    const long reported = find("request: endPMduel.php", raceLine);
    EXPECT_LT(reported, shownLine) << all;
    for (const char* script :
         {"getPlayerProfile.php", "getPlayerBoxes.php", "getCurrentChallange.php", "getStageRewards.php"})
        EXPECT_LT(find(std::string("request: ") + script, reported), end) << script << " after the match end\n" << all;

    const auto match = server.RequestsTo("PMduel.php");
    ASSERT_EQ(match.size(), 1u);
    EXPECT_EQ(match.front().Field("discipline"), "1");
    EXPECT_TRUE(match.front().Field("paid").empty());

    // The race's real result: a time, a place among the four, clean shooting.
    const auto ends = server.RequestsTo("endPMduel.php");
    ASSERT_EQ(ends.size(), 1u);
    const auto& report = ends.front();
    EXPECT_EQ(report.FieldNames(),
              (std::vector<std::string>{"userID", "result", "difference", "myPosition", "targetsMissed", "checkRecords",
                                        "teamID", "deviceID", "gloabalFirebaseID"}));
    EXPECT_GT(std::stod(report.Field("result")), 60.0);
    EXPECT_EQ(report.Field("result").find(','), std::string::npos);
    const int place = std::stoi(report.Field("myPosition"));
    EXPECT_EQ(place, 2) << "behind the 200 s rival, ahead of the 3000 s one and of the one who did not finish";
    EXPECT_EQ(report.Field("targetsMissed"), "0");
    EXPECT_EQ(report.Field("teamID"), "5");

    // The post-match screen as the player saw it: the gains, the player's row at the reported place.
    std::string shown;
    for (long i = at[8]; i < at[9]; ++i) shown += lines[static_cast<size_t>(i)] + "\n";
    EXPECT_NE(LineOf(shown, "GainedTrophiesText").find("text=\"12\""), std::string::npos) << shown;
    EXPECT_NE(LineOf(shown, "GainedCoinsText").find("text=\"40\""), std::string::npos) << shown;
    EXPECT_FALSE(LineOf(shown, "RowMe1" + std::to_string(place - 1)).empty()) << shown;
    EXPECT_NE(LineOf(shown, "OpponentName1" + std::to_string(place - 1)).find("text=\"Kari\""), std::string::npos)
        << shown;
    // In result order: the fastest first, the one who did not finish last with no time.
    EXPECT_NE(LineOf(shown, "OpponentName10").find("Rival <i>0"), std::string::npos) << shown;
    EXPECT_NE(LineOf(shown, "ResultText10").find("00:03:20"), std::string::npos) << shown;
    EXPECT_NE(LineOf(shown, "OpponentName13").find("Rival <i>2"), std::string::npos) << shown;
    EXPECT_NE(LineOf(shown, "ResultText13").find("text=\"...\""), std::string::npos) << shown;
    // Back home: the post-match screen gone, the new balance in the top bar.
    std::string homeView;
    for (long i = at[10] + 1; i < at[11]; ++i) homeView += lines[static_cast<size_t>(i)] + "\n";
    EXPECT_EQ(homeView.find("PostmatchCloseButton"), std::string::npos) << homeView;
    EXPECT_NE(LineOf(homeView, "CoinsText").find("290"), std::string::npos) << homeView;

    // A new free discipline in the stored settings.
    std::ifstream stored(home.Path() / "settings.json");
    const std::string settings((std::istreambuf_iterator<char>(stored)), std::istreambuf_iterator<char>());
    EXPECT_NE(settings.find("\"FreeDiscipline\""), std::string::npos) << settings;
}

}  // namespace
}  // namespace home_test
