// fiveshot-server: the game server alone, for one or several clients.
//
//   fiveshot-server --port N --db FILE [--listen ADDR] [--data DIR]
//   fiveshot-server --db FILE --errors N

#include <pthread.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/paths.h"
#include "error_log.h"
#include "game_server.h"
#include "local_server.h"

namespace {

int Usage(const std::string& why) {
    std::cerr << "fiveshot-server: " << why << "\n"
              << "usage: fiveshot-server --port N --db FILE [--listen ADDR] [--data DIR]\n"
              << "       fiveshot-server --db FILE --errors N\n"
              << "  --port N      TCP port to listen on (0: a free one)\n"
              << "  --db FILE     the SQLite database of the players (made when missing)\n"
              << "  --listen ADDR the address to bind (default 127.0.0.1: this machine only)\n"
              << "  --data DIR    the shipped data folder whose server/ holds the game content\n"
              << "  --errors N    print the newest N entries of the clients' error log and stop\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::string address = "127.0.0.1";
    std::string db;
    std::string data;
    int port = -1;
    int errors = -1;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (i + 1 >= args.size()) return Usage(a + " needs a value");
        const std::string& value = args[++i];
        if (a == "--port") {
            char* end = nullptr;
            const long n = std::strtol(value.c_str(), &end, 10);
            if (end == value.c_str() || *end != '\0' || n < 0 || n > 65535) return Usage("--port needs 0..65535");
            port = static_cast<int>(n);
        } else if (a == "--db") {
            db = value;
        } else if (a == "--listen") {
            address = value;
        } else if (a == "--data") {
            data = value;
        } else if (a == "--errors") {
            char* end = nullptr;
            const long n = std::strtol(value.c_str(), &end, 10);
            if (end == value.c_str() || *end != '\0' || n < 1 || n > 10000) return Usage("--errors needs 1..10000");
            errors = static_cast<int>(n);
        } else {
            return Usage("unknown option \"" + a + "\"");
        }
    }
    if (db.empty()) return Usage("--db is needed");
    if (errors > 0) {
        // Reading the log never makes a database where none was.
        if (!std::filesystem::exists(db)) {
            std::cerr << "fiveshot-server: no database at " << db << std::endl;
            return 1;
        }
        std::string error;
        auto store = server::OpenSqliteStore(db, error);
        if (!store) {
            std::cerr << "fiveshot-server: " << error << std::endl;
            return 1;
        }
        std::cout << server::ErrorLogReport(*store->Begin(), errors) << std::flush;
        return 0;
    }
    if (port < 0) return Usage("--port is needed");
    if (!data.empty()) engine::Paths::SetDataRoot(data);
    engine::Log::SetEnabled(false);

    // SIGINT and SIGTERM are taken by waiting for them, not by a handler: a signal that comes
    // before the wait begins is kept pending and ends the wait at once. Blocked here, before any
    // thread starts, so that none of the server's threads takes them either.
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGINT);
    sigaddset(&stop, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);

    std::string error;
    auto game = server::StartServer(db, (engine::Paths::DataRoot() / "server").string(), address, port, error);
    if (!game) {
        std::cerr << "fiveshot-server: " << error << std::endl;
        return 1;
    }
    const bool v6 = address.find(':') != std::string::npos;
    std::cout << "listening on http://" << (v6 ? "[" + address + "]" : address) << ":" << port << "/" << std::endl;
    int received = 0;
    sigwait(&stop, &received);
    game->Stop();
    return 0;
}
