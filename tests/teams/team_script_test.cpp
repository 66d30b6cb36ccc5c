// The shipped script data/scripts/team.txt, run by the built program itself as automation
// runs it: a known player without a team searches, creates a team, posts in its chat, opens
// a member's profile and comes back home.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "home/script_runner.h"
#include "teams/team_fixture.h"

namespace team_test {
namespace {

// The program runs on its own, so the test can judge it only by its exit code, its output lines
// and the requests the fake server recorded. Without a built program the test is skipped, not
// failed.
TEST(TeamScript, AKnownPlayerCreatesATeamChatsOpensAProfileAndComesBackHome) {
    const std::filesystem::path program = testing_support::ProgramPath();
    if (program.empty() || !std::filesystem::exists(program))
        GTEST_SKIP() << "the program is not built next to the tests";
    FakeServer server;
    // The CreateTeam handler keeps its own copy of this shared pointer and changes the team and
    // the chat under the mutex, since requests are answered while the program runs.
    auto state = std::make_shared<TeamState>();
    RouteTeams(server, state);
    server.Route("findTeams.php", Reply::Ok(R"({"TeamsInfo": [{"ID": 3, "Name": "Old Foxes", "MemberCount": 4}]})"));
    server.Route("CreateTeam.php", [state](const FakeServer::Request& r) {
        std::lock_guard lock(state->mutex);
        // The driver reaches the lowest of the rows' avatars first: the member below the captain.
        state->team = R"({"ID": 77, "Name": "Ski Wolves", "MemberCount": 2, "CaptainID": 42, "Members": [)" +
                      Member(42, "Kari", true, false, 0, 77) + ", " + Member(51, "Birgit", false, false, 0, 77) + "]}";
        TeamPlayerInfo me;
        me.ID = 51;
        me.Name = "Birgit";
        state->chat.push_back(ChatEntry(me, "Ski Wolves was created", "info", NowText(2 * 86400)));
        // The id returned here must equal the ID in the team's JSON above. The chat check at the
        // end expects the same 77 as the roomID.
        return Reply::Ok(r.Field("teamName").empty() ? "" : "77");
    });
    server.Route("getUserProfile.php",
                 Reply::Ok(R"({"Name": "Birgit", "UserID": 51, "BestSeasonNr": "4", "Level": "7"})"));
    const testing_support::ProgramRun run = home_test::RunShippedScript("team.txt", server, 100000, 60);
    ASSERT_TRUE(run.started);
    const std::vector<std::string>& lines = run.lines;
    const std::string all = run.Text();
    ASSERT_TRUE(run.Exited()) << all;
    EXPECT_EQ(run.ExitCode(), 0) << all;

    // These lines must appear in this order, but others may stand between them.
    const std::vector<std::string> road = {"scene: Teams",
                                           "request: findTeams.php",
                                           "request: CreateTeam.php",
                                           "request: sendChatMessage.php",
                                           "request: getUserProfile.php",
                                           "scene: Homescreen",
                                           "script: 23 quit"};
    long previous = -1;
    for (const std::string& step : road) {
        const auto from = lines.begin() + (previous + 1);
        const long index = static_cast<long>(std::find(from, lines.end(), step) - lines.begin());
        ASSERT_LT(index, static_cast<long>(lines.size())) << "missing " << step << " after line " << previous << "\n"
                                                          << all;
        previous = index;
    }
    ASSERT_EQ(server.RequestsTo("CreateTeam.php").size(), 1u);
    // The name arrives with the zero-width space the display adds, so the server receives three
    // bytes more than the visible text.
    EXPECT_EQ(server.RequestsTo("CreateTeam.php")[0].Field("teamName"), "Ski Wolves\xE2\x80\x8B");
    // The count is asserted before the first element is read, because indexing an empty list would
    // be undefined.
    ASSERT_EQ(server.RequestsTo("sendChatMessage.php").size(), 1u);
    EXPECT_EQ(server.RequestsTo("sendChatMessage.php")[0].Field("roomID"), "77");
    // 51 is the member below the captain, so this also proves whose row was opened.
    EXPECT_EQ(server.RequestsTo("getUserProfile.php")[0].Field("userID"), "51");
}

}  // namespace
}  // namespace team_test
