// A race in the desktop window, drawn under SDL's offscreen driver: the side view
// with the skiers and, while the local skier shoots, the scope over the stand.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "engine/log.h"
#include "engine/painter.h"
#include "engine/paths.h"
#include "engine/render/window.h"
#include "engine/scene.h"
#include "engine/ui/label.h"
#include "engine/ui/screen.h"
#include "race/gameplay_manager.h"
#include "race/local_player.h"
#include "race/race_runner.h"
#include "race/race_side_view.h"
#include "render/picture_checks.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace {

using engine::Color;
using engine::render::Picture;

std::unique_ptr<engine::render::Window> OpenWindow() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::render::WindowOptions options;
    options.software = true;
    options.dataRoot = engine::Paths::DataRoot().string();
    options.fontDir = FIVESHOT_FONT_DIR;
    std::string error;
    auto window = engine::render::Window::Open(options, error);
    EXPECT_TRUE(window) << error;
    return window;
}

std::string MatchFile() {
    return (std::filesystem::path(FIVESHOT_SOURCE_DATA_DIR) / ".." / "docs" / "examples" / "sprint_match.json")
        .string();
}

// Counts the pixels of a colour (within a small distance) in a rectangle.
int CountColor(const Picture& p, render_test::PixelRect r, Color c) {
    int n = 0;
    for (int y = std::max(0, r.y); y < std::min(p.height, r.bottom()); ++y)
        for (int x = std::max(0, r.x); x < std::min(p.width, r.right()); ++x)
            if (render_test::Distance(p.At(x, y), c) < 0.04f) ++n;
    return n;
}

TEST(RaceWindow, AFrameShowsTheGroundTheSkiersAndWhileShootingTheScope) {
    testing_support::LogCapture log(true);
    testing_support::TempDir shots;
    auto window = OpenWindow();
    ASSERT_TRUE(window);
    engine::WorldViews::Clear();
    engine::WorldViews::Add([](engine::Painter& p) { race::RaceSideView::Draw(p); });

    Picture skiing, shooting;
    std::string clock;  // the HUD's race clock as it stood in the skiing picture
    render_test::PixelRect clockRect;
    Color clockColor{0.0f};
    int frame = 0;
    race::RaceRunOptions options;
    options.file = MatchFile();
    options.maxSeconds = 240.0;
    options.betweenFrames = [&] {
        ++frame;
        race::GameplayManager* manager = race::GameplayManager::instance();
        const race::LocalPlayer* local = manager ? manager->localPlayer.Get() : nullptr;
        if (!local) return true;
        std::string error;
        const std::string path = (shots / "race.png").string();
        if (skiing.empty() && local->playerState == race::GameState::SLIDING && frame > 60 * 15) {
            EXPECT_TRUE(window->SaveScreenshot(path, error)) << error;
            skiing = engine::render::LoadPng(path, error);
            for (const engine::Label* l : manager->gameObject().scene()->FindObjectsOfType<engine::Label>())
                if (l->gameObject().name() == "TimeText") {
                    clock = l->PlainText();
                    clockRect = render_test::RectOf(l->gameObject());
                    clockColor = l->color;
                }
        }
        if (local->playerState == race::GameState::SHOOTING && shooting.empty()) {
            EXPECT_TRUE(window->SaveScreenshot(path, error)) << error;
            shooting = engine::render::LoadPng(path, error);
            return false;
        }
        return true;
    };
    std::ostringstream out, err;
    race::RunRaceFromFile(options, out, err);
    engine::WorldViews::Clear();
    ASSERT_FALSE(skiing.empty());
    ASSERT_FALSE(shooting.empty()) << "the local skier never shot";
    const int w = skiing.width, h = skiing.height;
    ASSERT_FALSE(clock.empty()) << "the HUD shows the race clock";
    EXPECT_TRUE(render_test::TextShown(*window, skiing, clockRect, clock, clockColor));
    // Snow fills the lower part of the picture, sky the upper.
    EXPECT_GT(CountColor(skiing, {0, h * 3 / 4, w, h / 4}, Color{0.94f, 0.96f, 1.0f, 1.0f}), w * h / 4 / 2);
    EXPECT_GT(CountColor(skiing, {0, 0, w, h / 4}, Color{0.38f, 0.58f, 0.82f, 1.0f}), w * h / 4 / 4);
    // The local skier stands in the middle under its yellow marker.
    EXPECT_GT(CountColor(skiing, {w / 2 - 40, 0, 80, h}, Color{1.0f, 0.82f, 0.1f, 1.0f}), 10);
    // While shooting the scope's lens covers the middle, with black targets on it.
    const render_test::PixelRect lens{w / 2 - w / 5, static_cast<int>(h * 0.42f) - w / 5, 2 * w / 5, 2 * w / 5};
    EXPECT_GT(CountColor(shooting, lens, Color{0.86f, 0.9f, 0.84f, 1.0f}), lens.w * lens.h / 3);
    EXPECT_GT(CountColor(shooting, lens, Color{0.08f, 0.08f, 0.08f, 1.0f}), 20);
    window.reset();
    engine::Screen::SetSize(1920, 1080);
}

}  // namespace
