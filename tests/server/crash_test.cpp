// The server program killed with SIGKILL in the middle of a burst of paid match starts, then
// started again on the same database: every diamond spent belongs to a match that was granted, and
// the database is whole.

#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include "server/content.h"
#include "server/game_server.h"
#include "server/store.h"
#include "support/temp_dir.h"

namespace {

// Found as the sibling of the running test binary, through its /proc link. A failed read gives an
// empty path, for which exists() is false, so the tests skip instead of failing.
std::filesystem::path ServerProgram() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : self.parent_path() / "fiveshot-server";
}

// The server as its own process; its first line says where it listens.
struct ServerProcess {
    pid_t pid = -1;
    // Stays -1 when the pipe fails, the program can't be run or its first line is not the expected
    // one, so callers must check for a port above 0 before they connect.
    int port = -1;

    explicit ServerProcess(const std::string& db) {
        int out[2];
        if (::pipe(out) != 0) return;
        pid = ::fork();
        if (pid == 0) {
            ::dup2(out[1], 1);
            ::close(out[0]);
            // Port 0 leaves the choice of a free port to the system, which is why the port has to
            // be read back. execl returns only on failure, and _exit then ends the child without
            // running the test program's own exit handlers.
            const std::string program = ServerProgram().string();
            ::execl(program.c_str(), program.c_str(), "--port", "0", "--db", db.c_str(), "--data",
                    FIVESHOT_SOURCE_DATA_DIR, static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(out[1]);
        // With the parent's copy of the write end closed, a child that dies without a word gives
        // end of file here instead of a read that waits for ever.
        FILE* in = ::fdopen(out[0], "r");
        char line[256] = {};
        if (in && std::fgets(line, sizeof line, in)) {
            const std::string text = line;
            const auto colon = text.rfind(':');
            if (text.rfind("listening on http://127.0.0.1:", 0) == 0 && colon != std::string::npos)
                port = std::atoi(text.c_str() + colon + 1);
        }
        if (in) std::fclose(in);
    }
    // SIGKILL can't be caught, so the server finishes nothing. The wait makes sure the process is
    // gone before the next one opens the database, and resetting pid makes a second call, as from
    // the destructor, do nothing.
    void Kill() {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
            pid = -1;
        }
    }
    ~ServerProcess() { Kill(); }
};

httplib::Params Fields(int id, bool paid) {
    httplib::Params f{{"userID", std::to_string(id)}, {"sport", "1"}, {"venue", "1"}, {"discipline", "2"},
                      {"deviceID", "dev-a"}, {"gloabalFirebaseID", "0"}};
    if (paid) f.emplace("paid", "d1");
    return f;
}

TEST(ServerCrash, AKilledServerLosesNoPaidMatchAndChargesNoneTwice) {
    if (!std::filesystem::exists(ServerProgram())) GTEST_SKIP() << "fiveshot-server is not built next to the tests";
    testing_support::TempDir dir;
    const std::string db = (dir / "game.db").string();
    constexpr int kDiamonds = 1000000;
    int id = 0;
    {
        // This block's own server and store are closed at its end, before a child process opens
        // the same file.
        std::string error;
        server::Content content;
        ASSERT_TRUE(server::LoadContent(std::string(FIVESHOT_SOURCE_DATA_DIR) + "/server", content, error)) << error;
        auto store = server::OpenSqliteStore(db, error);
        ASSERT_TRUE(store) << error;
        server::GameServer game(std::move(store), std::move(content));
        ASSERT_EQ(game.Handle({"register.php", "POST", {{"user_name", "Ann"}, {"deviceID", "dev-a"},
                                                        {"nationality", "Norway;142"}, {"avatar", "1"}}})
                      .body,
                  "Success");
        auto tx = game.store().Begin();
        id = static_cast<int>(tx->Query("SELECT id FROM players WHERE computer = 0")[0].Int(0));
        tx->Exec("UPDATE players SET diamonds = ? WHERE id = ?", {std::int64_t{kDiamonds}, std::int64_t{id}});
        tx->Commit();
    }
    // All rounds share one database, so each later server must start from what the kill before it
    // left.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        ServerProcess server(db);
        ASSERT_GT(server.port, 0);
        std::atomic<int> granted{0};
        std::atomic<bool> stop{false};
        std::thread burst([&] {
            httplib::Client client("127.0.0.1", server.port);
            client.set_connection_timeout(2);
            client.set_read_timeout(2);
            while (!stop) {
                auto reply = client.Post("/PMduel.php", Fields(id, true));
                // A grant is a JSON object. A request cut off by the kill is not counted, though
                // its match may already be stored, so the final check compares the database with
                // itself and not with this count.
                if (reply && reply->status == 200 && reply->body.rfind("{", 0) == 0) ++granted;
                else if (!reply) break;
            }
        });
        // Killed while requests are in flight, after a different count of grants each round.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        // The kill waits for 5, 12 and then 19 grants, or for the time limit if the server grants
        // too few.
        while (granted < 5 + 7 * round && std::chrono::steady_clock::now() < limit)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // Killing before stop is set keeps the burst running up to the kill. The join must come
        // before the counters it uses go out of scope.
        server.Kill();
        stop = true;
        burst.join();
        EXPECT_GT(granted.load(), 0);
    }
    std::string error;
    auto store = server::OpenSqliteStore(db, error);
    ASSERT_TRUE(store) << error;
    auto tx = store->Begin();
    EXPECT_EQ(tx->Query("PRAGMA integrity_check")[0].Text(0), "ok");
    const std::int64_t diamonds = tx->Query("SELECT diamonds FROM players WHERE id = ?", {std::int64_t{id}})[0].Int(0);
    const std::int64_t charged =
        tx->Query("SELECT COALESCE(SUM(price), 0) FROM matches WHERE player_id = ?", {std::int64_t{id}})[0].Int(0);
    EXPECT_GT(charged, 0);
    // A charge without its match makes the left side larger, a match without its charge the right:
    // ten matches at 1 diamond must leave 999990.
    EXPECT_EQ(kDiamonds - diamonds, charged);
}

// SIGTERM stops the server whenever it comes, also at once after its first line: before the wait
// for it began, or before the HTTP loop ran (a stop then found nothing to stop and the server
// ran on for ever).
TEST(ServerStop, ATerminateSignalRightAfterTheFirstLineStopsTheServer) {
    if (!std::filesystem::exists(ServerProgram())) GTEST_SKIP() << "fiveshot-server is not built next to the tests";
    testing_support::TempDir dir;
    const std::string db = (dir / "game.db").string();
    for (int round = 0; round < 25; ++round) {
        SCOPED_TRACE(round);
        ServerProcess server(db);
        ASSERT_GT(server.port, 0);
        ::kill(server.pid, SIGTERM);
        int status = 0;
        pid_t done = 0;
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // WNOHANG returns 0 while the server still runs, so after a timeout done is 0 and the
        // assertion fails, with the destructor left to kill the process.
        while ((done = ::waitpid(server.pid, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < limit)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ASSERT_EQ(done, server.pid) << "the server did not stop";
        // The process is already reaped, so the destructor must not signal or wait for that pid
        // again.
        server.pid = -1;
        // A server ended by the signal's default action would fail here: it must handle SIGTERM
        // and exit with 0.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
}

}  // namespace
