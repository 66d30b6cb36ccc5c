// The local game server's scripts over loopback HTTP with 10,000 players in its database
// (targets: each reply at most 1 ms median and 5 ms at the 99th percentile), and start-up of the
// client to the home screen against it.

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/log.h"
#include "server/content.h"
#include "server/game_server.h"
#include "server/store.h"

namespace {

constexpr int kPlayers = 10000;

// One server, its database and the ids of the player under test, shared by all the benchmarks
// here. What one script writes stays in the database for those that run after it.
struct World {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "fiveshot-bench-server";
    std::unique_ptr<server::GameServer> game;
    int port = 0;
    int playerId = 0;
    int teamId = 0;

    World() {
        engine::Log::SetEnabled(false);
        // The directory has a fixed name, so a database left by an earlier run must go first;
        // otherwise its players would be added to the new ones.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        std::string error;
        server::Content content;
        // There is no benchmark state to report an error to at this point, so a failed load ends
        // the process.
        if (!server::LoadContent(std::string(FIVESHOT_SOURCE_DATA_DIR) + "/server", content, error)) std::abort();
        auto store = server::OpenSqliteStore((dir / "game.db").string(), error);
        if (!store) std::abort();
        // The store and the content are moved into the server; from here on the database is
        // reached through game->store().
        game = std::make_unique<server::GameServer>(std::move(store), std::move(content), server::ServerOptions{0, 3});
        // The population in one transaction; the player under test registers through the script.
        {
            // The braces end the transaction object's life before the register script runs on the
            // same store.
            auto tx = game->store().Begin();
            for (int i = 0; i < kPlayers; ++i) {
                const std::string n = std::to_string(i);
                // Nationalities run from 100 to 179, 125 players each. 7919 shares no factor with
                // 5000, so the trophies are scattered evenly and each value from 0 to 4999 occurs
                // twice: player 1 has 2919, player 2 has 838.
                tx->Exec("INSERT INTO players (active_device, user_name, name_key, nationality, trophies, created_at) "
                         "VALUES (?, ?, ?, ?, ?, 0)",
                         {"device-" + n, "Player " + n, "player " + n, std::int64_t{100 + i % 80},
                          std::int64_t{(i * 7919) % 5000}});
                // LastInsertId is read before this insert runs, so it is still the id of the
                // player just added. Another insert between the two statements would link the
                // device to the wrong row.
                tx->Exec("INSERT INTO devices (device_id, player_id) VALUES (?, ?)", {"device-" + n, tx->LastInsertId()});
            }
            tx->Commit();
        }
        // Handle runs the script in the process, without HTTP, so the set-up needs no open port.
        game->Handle({"register.php", "POST", {{"user_name", "Runner"}, {"deviceID", "device-me"},
                                               {"nationality", "Norway;142"}, {"avatar", "1"}}});
        {
            auto tx = game->store().Begin();
            tx->Exec("UPDATE players SET diamonds = 1000000 WHERE active_device = 'device-me'");
            // Both lookups take the first row unchecked: the registration above must have
            // succeeded, and a team of this name must already be in the store, since nothing here
            // inserts one.
            playerId = static_cast<int>(tx->Query("SELECT id FROM players WHERE active_device = 'device-me'")[0].Int(0));
            teamId = static_cast<int>(tx->Query("SELECT id FROM teams WHERE name = 'Fjord Foxes'")[0].Int(0));
            tx->Commit();
        }
        // The runner is in a computer team, as a player who plays the teams is.
        game->Handle({"joinTeam.php", "POST", {{"userID", std::to_string(playerId)}, {"teamID", std::to_string(teamId)},
                                               {"deviceID", "device-me"}, {"gloabalFirebaseID", "0"}}});
        // Port 0 lets the system choose a free port; the number returned is the one the clients
        // connect to. Listening comes last, when the data is complete.
        port = game->Listen("127.0.0.1", 0, error);
    }
};

// Built on the first call and kept until the program ends. The callers reach it before their
// timing loop, so filling the database is not counted in any script's time.
World& TheWorld() {
    static World world;
    return world;
}

// The fields shared by most requests; a benchmark that needs more adds them to its own copy.
httplib::Params Session(const World& w) {
    return {{"userID", std::to_string(w.playerId)}, {"deviceID", "device-me"}, {"gloabalFirebaseID", "0"}};
}

// One script, timed request by request; the median and 99th percentile are reported beside the mean.
void RunScript(benchmark::State& state, const std::string& script, httplib::Params fields, bool get = false) {
    World& w = TheWorld();
    httplib::Client client("127.0.0.1", w.port);
    // One connection serves all the requests, so connecting weighs on the first one only. Without
    // the no-delay setting, small writes could be held back for longer than the few milliseconds
    // measured here.
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);
    std::vector<double> times;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        auto reply = get ? client.Get("/" + script) : client.Post("/" + script, fields);
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        // An empty result means that the request itself failed. Replies with a status below 500,
        // 4xx included, are accepted and their times kept.
        if (!reply || reply->status >= 500) state.SkipWithError("no reply");
    }
    std::sort(times.begin(), times.end());
    if (!times.empty()) {
        // The upper middle for an even count: index 500 of 1,000 sorted times.
        state.counters["median_ms"] = times[times.size() / 2];
        // Whole-number arithmetic: 1,000 times give index 990, and 100 times give index 99, the
        // slowest. With a single time, both counters show it.
        state.counters["p99_ms"] = times[std::min(times.size() - 1, times.size() * 99 / 100)];
    }
}

// Unlike Session, these fields carry no userID; the device id is what points to the registered
// player.
void BM_Profile(benchmark::State& state) {
    World& w = TheWorld();
    RunScript(state, "getPlayerProfile.php",
              {{"firebaseID", "0"}, {"deviceID", "device-me"}, {"device", "Android"}, {"initial", "0"}, {"os", "Android"},
               {"gloabalFirebaseID", "0"}});
    (void)w;
}
void BM_Equipment(benchmark::State& state) { RunScript(state, "getEquipment.php", Session(TheWorld())); }
void BM_Stages(benchmark::State& state) { RunScript(state, "getStageRewards.php", Session(TheWorld())); }
void BM_Boxes(benchmark::State& state) { RunScript(state, "getPlayerBoxes.php", Session(TheWorld())); }
void BM_Ranking(benchmark::State& state) {
    auto fields = Session(TheWorld());
    // 125 of the inserted players have this nationality, and the player under test registered with
    // it too.
    fields.emplace("nationality", "142");
    RunScript(state, "getNationRanking.php", fields);
}
// The one script here fetched with GET; its empty field list is not sent.
void BM_BoxPreviews(benchmark::State& state) { RunScript(state, "getBoxesPreviews.php", {}, true); }
void BM_MatchStart(benchmark::State& state) {
    auto fields = Session(TheWorld());
    fields.emplace("sport", "1");
    fields.emplace("venue", "1");
    fields.emplace("discipline", "2");
    fields.emplace("paid", "d1");
    RunScript(state, "PMduel.php", fields);
}

void BM_Shop(benchmark::State& state) { RunScript(state, "getShopData.php", Session(TheWorld())); }
void BM_SeasonTrack(benchmark::State& state) { RunScript(state, "getCurrentChallange.php", Session(TheWorld())); }
// Repeats the same purchase on one account. Its million diamonds are set once in World and not
// topped up between iterations.
void BM_BuyCoins(benchmark::State& state) {
    auto fields = Session(TheWorld());
    fields.emplace("index", "0");
    RunScript(state, "buyCoins.php", fields);
}
// The championship with the player's group ranked, and the tournament list with the player's tokens.
void BM_Championship(benchmark::State& state) { RunScript(state, "getChampionshipData.php", Session(TheWorld())); }
void BM_Tournaments(benchmark::State& state) {
    RunScript(state, "tournamentData.php", {{"userID", std::to_string(TheWorld().playerId)}});
}

void BM_FindTeams(benchmark::State& state) {
    RunScript(state, "findTeams.php",
              {{"searchString", ""}, {"canJoin", "False"}, {"myCountry", "False"}, {"nationality", "142"},
               {"stage", "1"}, {"myTeamID", "0"}, {"limit", "10"}, {"deviceID", "device-me"}, {"gloabalFirebaseID", "0"}});
}
// The room asked for is the id of the team that the player joined in World.
void BM_Chat(benchmark::State& state) {
    RunScript(state, "getChatMessages.php",
              {{"roomID", std::to_string(TheWorld().teamId)}, {"deviceID", "device-me"}, {"gloabalFirebaseID", "0"}});
}

// The library runs benchmarks in the order they are registered, so the match and purchase scripts
// have already changed the shared database when the later ones run.
BENCHMARK(BM_Profile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Equipment)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Stages)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Boxes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ranking)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoxPreviews)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MatchStart)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Shop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SeasonTrack)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuyCoins)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Championship)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Tournaments)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindTeams)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Chat)->Unit(benchmark::kMillisecond);

}  // namespace
