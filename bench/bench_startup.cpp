// Start-up to the home scene against a loopback game server that answers at once,
// in --fast mode: from the client's creation to "Homescreen" active (target: at most
// 200 ms of wall time).

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>

#include "app/client.h"
#include "app/options.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/web_transport.h"
#include "fiveshot_version.h"
#include "loopback_game_server.h"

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

}  // namespace
