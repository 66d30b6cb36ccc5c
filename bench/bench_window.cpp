// Frames of the desktop window, drawn by SDL's software renderer under its offscreen
// driver: the home screen of a known player after a start-up against a loopback server, with
// the hub's real content (stages, cards, news, badges; target: at most 2 ms a frame), and a
// Sprint race under way, its HUD and side view, skiing and in the aim view at a range (target:
// at most 4 ms each). The window is 1280 x 720, the landscape default.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/client.h"
#include "app/options.h"
#include "engine/log.h"
#include "engine/painter.h"
#include "engine/paths.h"
#include "engine/render/window.h"
#include "engine/runtime.h"
#include "engine/web_transport.h"
#include "loopback_game_server.h"
#include "race/gameplay_manager.h"
#include "race/local_player.h"
#include "race/race_runner.h"
#include "race/race_side_view.h"
#include "support/canned_replies.h"

namespace {

std::unique_ptr<engine::render::Window> OpenWindow() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::render::WindowOptions options;
    options.software = true;
    options.audio = false;
    options.width = 1280;
    options.height = 720;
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

// Frames of the race drawn and timed while `wanted` holds for the local skier, after the
// first `skipFrames` frames (which run undrawn), up to `count` of them.
std::vector<double> RaceFrames(engine::render::Window& window, int skipFrames, size_t count,
                               const std::function<bool(const race::LocalPlayer&)>& wanted) {
    engine::Log::SetEnabled(false);
    // The side view the window draws under the HUD (the client installs it the same way).
    engine::WorldViews::Clear();
    engine::WorldViews::Add([](engine::Painter& p) { race::RaceSideView::Draw(p); });
    race::RaceRunOptions options;
    options.file =
        (std::filesystem::path(FIVESHOT_SOURCE_DATA_DIR) / ".." / "docs" / "examples" / "sprint_match.json").string();
    options.maxSeconds = 200.0;
    std::vector<double> frames;
    int frame = 0;
    options.betweenFrames = [&] {
        if (++frame < skipFrames) return true;
        const race::GameplayManager* manager = race::GameplayManager::instance();
        const race::LocalPlayer* local = manager ? manager->localPlayer.Get() : nullptr;
        if (!local || !wanted(*local)) return true;
        const auto start = Clock::now();
        window.Present();
        frames.push_back(std::chrono::duration<double>(Clock::now() - start).count());
        return frames.size() < count;
    };
    std::ostringstream out, err;
    race::RunRaceFromFile(options, out, err);
    engine::WorldViews::Clear();
    engine::Log::SetEnabled(true);
    return frames;
}

void TimeFrames(benchmark::State& state, const std::vector<double>& frames) {
    if (frames.empty()) {
        state.SkipWithError("the race drew no frame");
        return;
    }
    size_t i = 0;
    for (auto _ : state) state.SetIterationTime(frames[i++ % frames.size()]);
}

void BM_RaceFrame(benchmark::State& state) {
    std::unique_ptr<engine::render::Window> window = OpenWindow();
    if (!window) {
        state.SkipWithError("no window");
        return;
    }
    // The race skis on without being drawn to mid-race, then each frame is drawn and timed.
    TimeFrames(state, RaceFrames(*window, 60 * 20, 1200, [](const race::LocalPlayer&) { return true; }));
}
BENCHMARK(BM_RaceFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1200);

// The aim view: the scope over the stand while the local skier shoots at the first range.
void BM_RaceAimFrame(benchmark::State& state) {
    std::unique_ptr<engine::render::Window> window = OpenWindow();
    if (!window) {
        state.SkipWithError("no window");
        return;
    }
    TimeFrames(state, RaceFrames(*window, 0, 240, [](const race::LocalPlayer& local) {
                   return local.playerState == race::GameState::SHOOTING;
               }));
}
BENCHMARK(BM_RaceAimFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(240);

}  // namespace
