// The built program against its own local server (--local) in the championship, the tournament
// and the teams, each from a player set up through the server's own requests; and a developer
// build's account reset.

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "server/content.h"
#include "server/game_server.h"
#include "server/store.h"
#include "support/client_fixture.h"
#include "support/temp_dir.h"

namespace {

using testing_support::TempDir;

std::string Script(const std::string& name) { return std::string(FIVESHOT_SOURCE_DATA_DIR) + "/scripts/" + name; }

// The whole line must be equal; a line that merely contains the text does not count.
bool Has(const testing_support::ProgramRun& run, const std::string& line) {
    return std::find(run.lines.begin(), run.lines.end(), line) != run.lines.end();
}

// A snapshot of the database, taken before and after a run so that a test can compare the two. The
// name and balances come from the first row found, while count tells how many rows there were.
struct Player {
    int count = 0;
    std::string name;
    std::int64_t coins = 0;
    std::int64_t trophies = 0;
    std::int64_t matchesEnded = 0;
};

// Opens the database through a store of its own and closes it on return, so it can also be called
// while a game server holds the same file; it then sees what that server has committed.
Player ReadPlayer(const std::filesystem::path& db) {
    std::string error;
    auto store = server::OpenSqliteStore(db.string(), error);
    Player player;
    if (!store) return player;
    auto tx = store->Begin();
    // Computer players and rows whose name_key is 'taken' are left out, so after one registration
    // the count is 1.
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

// The content the server starts with, and a game server over the home folder's database, for
// setting a player up through the server's own requests; its clock may stand `offset` seconds
// away from the real one.
std::unique_ptr<server::GameServer> ServerOn(const std::filesystem::path& home,
                                             const std::filesystem::path& data = FIVESHOT_SOURCE_DATA_DIR,
                                             std::int64_t offset = 0) {
    // The checks here are EXPECT because ASSERT can't be used in a function that returns a value.
    // A store that fails to open gives a null pointer, which each caller must assert on before
    // using the game.
    std::string error;
    server::Content content;
    EXPECT_TRUE(server::LoadContent((data / "server").string(), content, error)) << error;
    auto store = server::OpenSqliteStore((home / "local-server.db").string(), error);
    EXPECT_TRUE(store) << error;
    return store ? std::make_unique<server::GameServer>(std::move(store), std::move(content),
                                                        server::ServerOptions{offset, 0, 0})
                 : nullptr;
}

// A file that can't be opened gives an empty text, not an error; parsing that as JSON then throws.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The shipped data folder but for the schedules of the championships and the tournaments, which
// begin at the given moments, so that a script meets the rounds and the tournament it needs at
// whatever hour it runs.
std::filesystem::path ScheduledData(const TempDir& dir, std::int64_t championshipStart, std::int64_t tournamentStart) {
    const std::filesystem::path shipped(FIVESHOT_SOURCE_DATA_DIR);
    const std::filesystem::path root = dir / "data";
    // A copy, not links: the client reads no file whose real path leaves its data folder.
    std::filesystem::copy(shipped, root, std::filesystem::copy_options::recursive);
    // Only the start is replaced and the other settings stay as shipped. The path given to
    // WriteFile is relative to the temporary folder, so it overwrites the copy made above and not
    // the shipped file.
    nlohmann::json championships = nlohmann::json::parse(ReadText(shipped / "server" / "championships.json"));
    championships["start"] = championshipStart;
    dir.WriteFile("data/server/championships.json", championships.dump(2));
    std::istringstream lines(ReadText(shipped / "server" / "tournaments.jsonl"));
    std::string line, tournaments;
    bool schedule = true;
    while (std::getline(lines, line)) {
        // One JSON object stands on each line, and only the first of them gets the new start.
        // Lines before it that don't begin with a brace, and all lines after it, pass through
        // unchanged.
        if (schedule && !line.empty() && line[0] == '{') {
            nlohmann::json first = nlohmann::json::parse(line);
            first["start"] = tournamentStart;
            line = first.dump();
            schedule = false;
        }
        tournaments += line + "\n";
    }
    dir.WriteFile("data/server/tournaments.jsonl", tournaments);
    return root;
}

// The same id is written to the home folder's device_id file and sent with the set-up requests. If
// the two differed, the program would not play as the player that was set up.
constexpr const char* kDevice = "0123456789abcdef0123456789abcdef";

// Hands the request straight to the game server without HTTP. No userID is sent, so the device id
// is what names the player; the fields are taken by value because two more are added.
server::ScriptReply Ask(server::GameServer& game, const std::string& script,
                        std::vector<std::pair<std::string, std::string>> fields) {
    fields.emplace_back("deviceID", kDevice);
    fields.emplace_back("gloabalFirebaseID", "0");
    return game.Handle({script, "POST", fields});
}

// Returns the reply's text, which is "Success" for a new player, so that callers can assert on it
// and see the server's message when it is refused.
std::string Register(server::GameServer& game, const std::string& name, const std::string& device) {
    return game.Handle({"register.php", "POST", {{"user_name", name}, {"deviceID", device},
                                                 {"nationality", "Norway;142"}, {"firebaseID", "0"}, {"avatar", "1"}}})
        .body;
}

// The home folder is the link between set-up and run: ServerOn fills local-server.db there, and
// the program's local server opens it. Tests with their own schedule append --data to this text.
std::string Arguments(const TempDir& home, const std::string& script) {
    return "--headless --fast --trace --seconds 7200 --script-timeout 250 --local --home " + home.Path().string() +
           " --script " + script;
}

TEST(LocalPlayFlows, AQualifiedPlayerRacesTheNextRoundOfTheChampionshipAndCollectsTheRoundBefore) {
    const std::filesystem::path program = testing_support::ProgramPath();
    if (program.empty() || !std::filesystem::exists(program))
        GTEST_SKIP() << "the program is not built next to the tests";
    TempDir home, data;
    home.WriteFile("device_id", std::string(kDevice) + "\n");
    server::Content content;
    std::string error;
    ASSERT_TRUE(server::LoadContent(std::string(FIVESHOT_SOURCE_DATA_DIR) + "/server", content, error)) << error;
    // Halfway through the second round of the first championship; the player raced its first
    // round a round's length ago, on a server whose clock stood that far back.
    const std::int64_t round = std::int64_t{content.championship.roundHours} * 3600;
    const std::int64_t now = std::time(nullptr);
    // With 24-hour rounds the championship starts 36 hours ago: round 1 ended 12 hours ago and
    // round 2 has 12 hours left. The set-up server's clock, 24 hours back, then stands 12 hours
    // into round 1.
    const std::filesystem::path root = ScheduledData(data, now - round - round / 2, now - 3600);
    {
        auto game = ServerOn(home.Path(), root, -round);
        ASSERT_TRUE(game);
        ASSERT_EQ(Register(*game, "Kari", kDevice), "Success");
        // Asked before racing, to make sure that the schedule puts the player in championship 1,
        // the id which the races below send.
        ASSERT_EQ(nlohmann::json::parse(Ask(*game, "getChampionshipData.php", {}).body)["championshipID"], 1);
        // All four disciplines of the round are raced, each started before it is ended. The end
        // repeats the start's fields and adds the result, so both name the same race.
        for (int d = 1; d <= 4; ++d) {
            const std::vector<std::pair<std::string, std::string>> race = {
                {"championshipID", "1"}, {"round", "1"}, {"discipline", std::to_string(d)}};
            ASSERT_EQ(Ask(*game, "championshipPlayStart.php", race).body.rfind("{", 0), 0u);
            auto end = race;
            end.emplace_back("result", "100");
            ASSERT_EQ(Ask(*game, "championshipPlayEnd.php", end).body, "");
        }
    }
    // Taken after the set-up server is closed and before the program runs, so the difference in
    // coins comes from the run alone.
    const Player before = ReadPlayer(home / "local-server.db");
    const auto run =
        testing_support::RunProgram(Arguments(home, Script("championship.txt")) + " --data " + root.string());
    // The exit code means something only if the program ended by itself, so this has to be checked
    // first.
    ASSERT_TRUE(run.Exited()) << run.Text();
    EXPECT_EQ(run.ExitCode(), 0) << run.Text();
    for (const char* step : {"request: getChampionshipData.php", "request: championshipPlayStart.php",
                             "request: championshipPlayEnd.php", "request: championshipCollectReward.php"})
        EXPECT_TRUE(Has(run, step)) << step << "\n" << run.Text();

    const Player after = ReadPlayer(home / "local-server.db");
    std::string failed;
    auto store = server::OpenSqliteStore((home / "local-server.db").string(), failed);
    ASSERT_TRUE(store) << failed;
    auto tx = store->Begin();
    // The second round's race counted; the first round's reward was collected, with its coins.
    const auto second = tx->Query("SELECT played_1, time_1 FROM championship_entries WHERE round = 2");
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].Int(0), 1);
    EXPECT_GT(second[0].Real(1), 0.0);
    const auto first = tx->Query("SELECT collected FROM championship_entries WHERE round = 1");
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].Int(0), 1);
    // A lower bound, since the run may bring in other coins besides the reward.
    EXPECT_GE(after.coins - before.coins, content.championship.coinRewards[0][0]);
}

TEST(LocalPlayFlows, APlayerOfTheThirdStageJoinsTheTournamentWinsTheMilestoneAndClaimsIt) {
    const std::filesystem::path program = testing_support::ProgramPath();
    if (program.empty() || !std::filesystem::exists(program))
        GTEST_SKIP() << "the program is not built next to the tests";
    TempDir home, data;
    home.WriteFile("device_id", std::string(kDevice) + "\n");
    const std::int64_t now = std::time(nullptr);
    // The rotation's first tournament began an hour ago.
    const std::filesystem::path root = ScheduledData(data, now, now - 3600);
    {
        // Tournaments open at the third stage: the player wins races until the trophies reach it.
        auto game = ServerOn(home.Path(), root);
        ASSERT_TRUE(game);
        ASSERT_EQ(Register(*game, "Kari", kDevice), "Success");
        // The trophies are read again after each race. The limit of 40 keeps the loop finite; from
        // zero, an average of 15 trophies a race is enough to reach 600 within it.
        for (int race = 0; race < 40 && ReadPlayer(home / "local-server.db").trophies < 600; ++race) {
            // The request that ends a race carries no match id, so each race must be ended before
            // the next one starts.
            ASSERT_EQ(
                Ask(*game, "PMduel.php", {{"sport", "1"}, {"venue", "1"}, {"discipline", "1"}}).body.rfind("{", 0), 0u);
            ASSERT_EQ(
                Ask(*game, "endPMduel.php", {{"result", "300"}, {"myPosition", "1"}, {"targetsMissed", "0"}}).status,
                200);
        }
        // Tells a set-up that fell short of the stage apart from a program that failed to join.
        ASSERT_GE(ReadPlayer(home / "local-server.db").trophies, 600);
    }
    const Player before = ReadPlayer(home / "local-server.db");
    const auto run =
        testing_support::RunProgram(Arguments(home, Script("tournament.txt")) + " --data " + root.string());
    ASSERT_TRUE(run.Exited()) << run.Text();
    EXPECT_EQ(run.ExitCode(), 0) << run.Text();
    for (const char* step :
         {"request: tournamentData.php", "request: tournamentJoin.php", "request: tournamentPlayStart.php",
          "request: tournamentPlayEnd.php", "request: tournamentClaimReward.php"})
        EXPECT_TRUE(Has(run, step)) << step << "\n" << run.Text();

    const Player after = ReadPlayer(home / "local-server.db");
    std::string failed;
    auto store = server::OpenSqliteStore((home / "local-server.db").string(), failed);
    ASSERT_TRUE(store) << failed;
    auto tx = store->Begin();
    // The races of the set-up were ordinary duels and nothing there joined the tournament, so the
    // entry and its single win come from the program's run.
    const auto joined = tx->Query("SELECT joined, wins, loses FROM tournament_players WHERE tournament = 1");
    ASSERT_EQ(joined.size(), 1u);
    EXPECT_EQ(joined[0].Int(0), 1);
    EXPECT_EQ(joined[0].Int(1), 1);
    // Positions count from 0, so this is the milestone whose reward is read from milestones[0]
    // below.
    const auto claimed = tx->Query("SELECT claimed FROM tournament_milestones WHERE tournament = 1 AND position = 0");
    ASSERT_EQ(claimed.size(), 1u);
    EXPECT_EQ(claimed[0].Int(0), 1);
    // The first milestone's coins and the race's.
    server::Content content;
    std::string error;
    // Read from the folder the program ran with, so that the expected reward comes from the same
    // content the server used.
    ASSERT_TRUE(server::LoadContent((root / "server").string(), content, error)) << error;
    EXPECT_GE(after.coins - before.coins, content.tournaments[0].milestones[0].reward.amount);
}

TEST(LocalPlayFlows, APlayerWithoutATeamFindsTeamsCreatesOneAndChatsInIt) {
    const std::filesystem::path program = testing_support::ProgramPath();
    if (program.empty() || !std::filesystem::exists(program)) GTEST_SKIP() << "the program is not built next to the tests";
    TempDir home;
    home.WriteFile("device_id", "0123456789abcdef0123456789abcdef\n");
    {
        auto game = ServerOn(home.Path());
        ASSERT_TRUE(game);
        ASSERT_EQ(Register(*game, "Kari", "0123456789abcdef0123456789abcdef"), "Success");
    }
    const auto run = testing_support::RunProgram(Arguments(home, Script("team.txt")));
    ASSERT_TRUE(run.Exited()) << run.Text();
    EXPECT_EQ(run.ExitCode(), 0) << run.Text();
    long previous = -1;
    for (const std::string step : {"scene: Teams", "request: findTeams.php", "request: CreateTeam.php",
                                   "request: getChatMessages.php", "request: sendChatMessage.php",
                                   "request: getUserProfile.php", "scene: Homescreen"}) {
        const auto from = run.lines.begin() + (previous + 1);
        const long index = static_cast<long>(std::find(from, run.lines.end(), step) - run.lines.begin());
        // A step that is not found gives the number of lines as its index, which fails here.
        ASSERT_LT(index, static_cast<long>(run.lines.size())) << "missing " << step << "\n" << run.Text();
        previous = index;
    }
    // The server holds the team with the player as its captain, and the message in its chat.
    std::string error;
    auto store = server::OpenSqliteStore((home.Path() / "local-server.db").string(), error);
    ASSERT_TRUE(store) << error;
    auto tx = store->Begin();
    // Teams of the computer are left out, so the one row expected is the team the script created,
    // with its only member.
    const auto team = tx->Query(
        "SELECT t.name, t.description, m.role, p.user_name FROM teams t JOIN team_members m ON m.team_id = t.id JOIN "
        "players p ON p.id = m.player_id WHERE t.computer = 0");
    ASSERT_EQ(team.size(), 1u);
    EXPECT_EQ(team[0].Text(0), "Ski Wolves");
    EXPECT_EQ(team[0].Text(1), "We race every day");
    EXPECT_EQ(team[0].Int(2), 2);
    EXPECT_EQ(team[0].Text(3), "Kari");
    // Ordered by id to get the messages as they were stored: the notice of the team's creation
    // comes before the player's own. The exact count of two also shows that the message was sent
    // only once.
    const auto chat = tx->Query("SELECT kind, message FROM chat_messages c JOIN teams t ON t.id = c.team_id "
                                "WHERE t.computer = 0 ORDER BY c.id");
    ASSERT_EQ(chat.size(), 2u);
    EXPECT_EQ(chat[0].Text(1), "Ski Wolves was created");
    EXPECT_EQ(chat[1].Text(0), "message");
    EXPECT_EQ(chat[1].Text(1), "Hello team!");
}

TEST(LocalPlayFlows, ADeveloperBuildResetsTheAccountOfItsOwnDevice) {
    const std::filesystem::path program = testing_support::ProgramPath();
    if (program.empty() || !std::filesystem::exists(program)) GTEST_SKIP() << "the program is not built next to the tests";
    TempDir home;
    home.WriteFile("device_id", "0123456789abcdef0123456789abcdef\n");
    {
        auto game = ServerOn(home.Path());
        ASSERT_TRUE(game);
        ASSERT_EQ(Register(*game, "Kari", "0123456789abcdef0123456789abcdef"), "Success");
    }
    // The home screen's reset button exists in developer runs only; the app quits after the reset.
    ::setenv("FIVESHOT_DEVELOPER", "1", 1);
    // The program inherits the variable from this process, so it is set just before the run and
    // removed right after it, or the runs of later tests would be developer runs too.
    const auto run = testing_support::RunProgram(
        Arguments(home, home.WriteFile("reset.txt", "wait scene Homescreen\ntap ResetAccountButton\n").string()));
    ::unsetenv("FIVESHOT_DEVELOPER");
    ASSERT_TRUE(run.Exited()) << run.Text();
    EXPECT_TRUE(Has(run, "request: resetAccount.php")) << run.Text();
    // The registration above made this count 1, so 0 means that the player's row no longer counts
    // as an active player.
    EXPECT_EQ(ReadPlayer(home / "local-server.db").count, 0) << run.Text();
}

}  // namespace
