// A race in the desktop window, drawn under SDL's offscreen driver: the side view
// with the skiers and, while the local skier shoots, the scope over the stand.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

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
    // A landscape window at the layout's own size, so the clock's glyphs are drawn unscaled
    // for the text check below.
    options.width = 1920;
    options.height = 1080;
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

TEST(RaceWindow, TheSkierStandsAtLeastSixtyPixelsTallAtEveryWindowShape) {
    const std::pair<float, float> shapes[] = {{1280, 720}, {1024, 768}, {2520, 1080}};
    for (const auto& [w, h] : shapes) {
        const float scale = race::RaceSideView::Scale(w, h);
        EXPECT_GE(scale * race::RaceSideView::kSkierHeight, 60.0f) << w << "x" << h;
        // And the track ahead of the skier shows at least 14 m of itself.
        EXPECT_GE(w * (1.0f - race::RaceSideView::kFollowAt) / scale, 14.0f) << w << "x" << h;
    }
}

// Name tags never pile up: tags that would cover each other are raised row by row, and a tag
// with no room in any row joins the one it would cover.
TEST(RaceWindow, NameTagsStackThenJoin) {
    using race::RaceSideView;
    constexpr float kHeight = 20, kStep = 24, kGap = 4;
    const std::vector<float> apart{100, 300, 500};
    for (const auto& p : RaceSideView::PlaceTags(apart, {200, 200, 200}, {80, 80, 80}, kHeight, kStep, kGap)) {
        EXPECT_EQ(p.row, 0);
        EXPECT_EQ(p.joined, -1);
    }
    // Five skiers side by side: three rows, then the last two join the lowest tag.
    const std::vector<float> bunched{200, 205, 210, 215, 220};
    const auto places = RaceSideView::PlaceTags(bunched, std::vector<float>(5, 200), std::vector<float>(5, 100),
                                                kHeight, kStep, kGap);
    EXPECT_EQ(places[0].row, 0);
    EXPECT_EQ(places[1].row, 1);
    EXPECT_EQ(places[2].row, 2);
    EXPECT_EQ(places[3].joined, 0);
    EXPECT_EQ(places[4].joined, 0);
    // Whatever their order and their skiers' heights on the slope, no two shown tags overlap.
    const std::vector<float> mixed{400, 120, 390, 130, 800, 405, 125};
    const std::vector<float> tops{200, 230, 190, 215, 100, 210, 240};
    const std::vector<float> widths(7, 90);
    const auto placed = RaceSideView::PlaceTags(mixed, tops, widths, kHeight, kStep, kGap);
    for (size_t i = 0; i < placed.size(); ++i)
        for (size_t j = i + 1; j < placed.size(); ++j) {
            if (placed[i].joined >= 0 || placed[j].joined >= 0) continue;
            const float ti = tops[i] - kStep * static_cast<float>(placed[i].row);
            const float tj = tops[j] - kStep * static_cast<float>(placed[j].row);
            const bool across = placed[i].left < placed[j].left + widths[j] && placed[j].left < placed[i].left + widths[i];
            const bool up = ti < tj + kHeight && tj < ti + kHeight;
            EXPECT_FALSE(across && up) << i << " and " << j;
        }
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
    // The sky's picture is a gradient (and without art a plain blue): blue over red, whichever shade.
    int sky = 0;
    for (int y = 0; y < h / 4; ++y)
        for (int x = 0; x < w; ++x) {
            const Color c = skiing.At(x, y);
            sky += c.b > c.r + 0.2f && c.b >= c.g;  // the bare window is a greyer blue
        }
    EXPECT_GT(sky, w * h / 4 / 4);
    // The local skier stands left of the middle, the track ahead in sight, under its yellow
    // marker and tag.
    const int followed = static_cast<int>(static_cast<float>(w) * race::RaceSideView::kFollowAt);
    EXPECT_GT(CountColor(skiing, {followed - 60, 0, 120, h}, Color{1.0f, 0.82f, 0.1f, 1.0f}), 10);
    // While shooting the scope's lens covers the middle, with black targets on it.
    const int r = static_cast<int>(0.3f * static_cast<float>(std::min(w, h)) * 0.7f);
    const render_test::PixelRect lens{w / 2 - r, static_cast<int>(h * 0.45f) - r, 2 * r, 2 * r};
    EXPECT_GT(CountColor(shooting, lens, Color{0.86f, 0.9f, 0.84f, 1.0f}), lens.w * lens.h / 3);
    EXPECT_GT(CountColor(shooting, lens, Color{0.08f, 0.08f, 0.08f, 1.0f}), 20);
    window.reset();
    engine::Screen::SetSize(1920, 1080);
}

}  // namespace
