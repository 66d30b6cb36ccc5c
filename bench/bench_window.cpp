// Frames of the desktop window, drawn by SDL's software renderer under its offscreen
// driver: the home screen of a known player after a start-up against a loopback server, with
// the hub's real content (stages, cards, news, badges; target: at most 2 ms a frame), and a
// Sprint race under way, its HUD and side view, and its aim view at a range (target: at most 4 ms
// each). The window has its default size, 1280 x 720.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/client.h"
#include "app/options.h"
#include "engine/log.h"
#include "engine/paths.h"
#include "engine/render/window.h"
#include "engine/runtime.h"
#include "engine/web_transport.h"
#include "loopback_game_server.h"
#include "race/race_runner.h"
#include "race/shooting_handler.h"
#include "race/skier_input.h"
#include "support/canned_replies.h"

namespace {

std::unique_ptr<engine::render::Window> OpenWindow() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::render::WindowOptions options;
    options.software = true;
    options.audio = false;
    options.dataRoot = engine::Paths::DataRoot().string();
    options.fontDir = FIVESHOT_FONT_DIR;
    std::string error;
    return engine::render::Window::Open(options, error);
}

using Clock = std::chrono::steady_clock;

// The replies the home screen tests use: a player at stage 2 with cards, stages and the news.
std::map<std::string, std::string> HubReplies() {
    using namespace testing_support::canned;
    std::map<std::string, std::string> replies = StartupRoadReplies(Profile());
    replies["flashNews.php/"] = kNews;
    replies["clearNotification.php"] = "";
    return replies;
}

void BM_HomeScreenFrame(benchmark::State& state) {
    bench_support::LoopbackGameServer server(HubReplies());
    const std::filesystem::path home = std::filesystem::temp_directory_path() / "fiveshot-bench-window";
    std::filesystem::create_directories(home);
    engine::Log::SetEnabled(false);
    std::ostringstream trace;
    app::Options options;
    options.fast = true;
    options.server = server.BaseUrl();
    options.homeDir = home.string();
    app::Client client(options, trace);
    std::unique_ptr<engine::render::Window> owned = OpenWindow();
    if (!owned) {
        state.SkipWithError("no window");
        return;
    }
    engine::render::Window* window = owned.get();
    client.SetDisplay(std::move(owned));
    client.Boot();
    constexpr double frame = 1.0 / 60.0;
    while (client.ActiveSceneName() != "Homescreen" && client.runtime().unscaledTime() < 30.0) {
        engine::WebTransport* transport = engine::WebTransport::Current();
        if (transport != nullptr && transport->HasInFlight()) transport->WaitForActivity(frame);
        client.Step(frame, frame);
    }
    if (client.ActiveSceneName() != "Homescreen") {
        state.SkipWithError("the start-up did not reach Homescreen");
        return;
    }
    for (int i = 0; i < 30; ++i) client.Step(frame, frame);  // windows finish opening
    for (auto _ : state) window->Present();
    engine::Log::SetEnabled(true);
    std::filesystem::remove_all(home);
}
BENCHMARK(BM_HomeScreenFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Drawing times of one Sprint race's frames, by what the window shows: the skier on the track, or
// the aim view at a range (the local skier's shooting stage under way). The race is run once.
struct RaceFrames {
    bool windowOpened = false;
    std::vector<double> skiing;
    std::vector<double> aiming;
};

const RaceFrames& DrawnRace() {
    static const RaceFrames drawn = [] {
        RaceFrames frames;
        std::unique_ptr<engine::render::Window> window = OpenWindow();
        if (!window) return frames;
        frames.windowOpened = true;
        engine::Log::SetEnabled(false);
        race::RaceRunOptions options;
        options.file = (std::filesystem::path(FIVESHOT_SOURCE_DATA_DIR) / ".." / "docs" / "examples" /
                        "sprint_match.json")
                           .string();
        options.maxSeconds = 240.0;
        // The start is skied without being drawn; from then on each frame is drawn and timed.
        int frame = 0;
        options.betweenFrames = [&] {
            if (++frame < 60 * 10) return true;
            const race::ShootingHandler* shooting = race::SkierInput::OfCurrentRace().shooting();
            const bool aiming = shooting != nullptr && shooting->currentStage.Get() != nullptr;
            const auto start = Clock::now();
            window->Present();
            (aiming ? frames.aiming : frames.skiing)
                .push_back(std::chrono::duration<double>(Clock::now() - start).count());
            return frames.skiing.size() < 1200 || frames.aiming.size() < 600;
        };
        std::ostringstream out, err;
        race::RunRaceFromFile(options, out, err);
        engine::Log::SetEnabled(true);
        return frames;
    }();
    return drawn;
}

void TimedFrames(benchmark::State& state, const std::vector<double>& frames, const char* what) {
    if (!DrawnRace().windowOpened) {
        state.SkipWithError("no window");
        return;
    }
    if (frames.empty()) {
        state.SkipWithError(what);
        return;
    }
    size_t i = 0;
    for (auto _ : state) state.SetIterationTime(frames[i++ % frames.size()]);
}

void BM_RaceFrame(benchmark::State& state) { TimedFrames(state, DrawnRace().skiing, "the race drew no skiing frame"); }
BENCHMARK(BM_RaceFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1200);

void BM_RaceAimFrame(benchmark::State& state) {
    TimedFrames(state, DrawnRace().aiming, "the race drew no frame of the aim view");
}
BENCHMARK(BM_RaceAimFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace
