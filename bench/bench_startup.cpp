// Start-up to the home scene against a loopback game server that answers at once,
// in --fast mode: from the client's creation to "Homescreen" active (target: at most
// 200 ms of wall time); and the whole program against its own local server (--local), from the
// process's start until it has quit on the home screen (target: at most 150 ms of wall time).

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/client.h"
#include "app/options.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/web_transport.h"
#include "fiveshot_version.h"
#include "loopback_game_server.h"
#include "server/content.h"
#include "server/game_server.h"
#include "server/store.h"

namespace {

using bench_support::KnownPlayerReplies;
using bench_support::LoopbackGameServer;

void BM_StartupToHomescreen(benchmark::State& state) {
    LoopbackGameServer server(KnownPlayerReplies());
    const std::filesystem::path home = std::filesystem::temp_directory_path() / "fiveshot-bench-startup";
    std::filesystem::create_directories(home);
    engine::Log::SetEnabled(false);
    std::ostringstream trace;
    for (auto _ : state) {
        app::Options options;
        options.headless = true;
        options.fast = true;
        options.server = server.BaseUrl();
        options.homeDir = home.string();
        const auto start = std::chrono::steady_clock::now();
        app::Client client(options, trace);
        client.Boot();
        constexpr double frame = 1.0 / 60.0;
        while (client.ActiveSceneName() != "Homescreen" && client.runtime().unscaledTime() < 30.0) {
            engine::WebTransport* transport = engine::WebTransport::Current();
            if (transport != nullptr && transport->HasInFlight()) {
                const auto before = std::chrono::steady_clock::now();
                transport->WaitForActivity(frame);
                const double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count();
                client.Step(real, real);
            } else {
                client.Step(frame, frame);
            }
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (client.ActiveSceneName() != "Homescreen") {
            state.SkipWithError("the start-up did not reach Homescreen");
            break;
        }
        state.SetIterationTime(seconds);
        engine::Log::SetEnabled(false);
    }
    engine::Log::SetEnabled(true);
    std::filesystem::remove_all(home);
}

BENCHMARK(BM_StartupToHomescreen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// The program beside this benchmark, as `fiveshot --headless --fast --local --home DIR --script
// home.txt` runs it for a known player: process start, the local server's start on its database,
// the loading road to the home screen and the exit, by the wall clock.
void BM_LocalProgramToHomescreen(benchmark::State& state) {
    std::error_code failed;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", failed).parent_path() / "fiveshot";
    if (failed || !std::filesystem::exists(program)) {
        state.SkipWithError("fiveshot is not built beside the benchmark");
        return;
    }
    const std::filesystem::path home = std::filesystem::temp_directory_path() / "fiveshot-bench-local";
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home);
    const std::string device = "0123456789abcdef0123456789abcdef";
    std::ofstream(home / "device_id") << device << "\n";
    std::ofstream(home / "home.txt") << "wait scene Homescreen\nquit\n";
    {
        // The player the client's device knows, registered through the server's own script.
        std::string error;
        server::Content content;
        auto store = server::OpenSqliteStore((home / "local-server.db").string(), error);
        if (!store || !server::LoadContent(std::string(FIVESHOT_SOURCE_DATA_DIR) + "/server", content, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        server::GameServer game(std::move(store), std::move(content));
        game.Handle({"register.php", "POST", {{"user_name", "Runner"}, {"deviceID", device},
                                              {"nationality", "Norway;142"}, {"avatar", "1"}}});
    }
    const std::string homeArg = home.string();
    const std::string script = (home / "home.txt").string();
    const std::string data = FIVESHOT_SOURCE_DATA_DIR;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const pid_t pid = ::fork();
        if (pid == 0) {
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, 1);
            ::dup2(null, 2);
            ::execl(program.c_str(), program.c_str(), "--headless", "--fast", "--local", "--data", data.c_str(), "--home",
                    homeArg.c_str(), "--script", script.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the program did not quit on the home screen");
            break;
        }
        state.SetIterationTime(seconds);
    }
    std::filesystem::remove_all(home);
}

BENCHMARK(BM_LocalProgramToHomescreen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
