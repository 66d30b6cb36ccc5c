// The mouse in the window as the phone's finger, and what a scroll list lets show,
// on a small screen of plain pictures built in the test.

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/game_object.h"
#include "engine/paths.h"
#include "engine/render/window.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/slider.h"
#include "render/picture_checks.h"
#include "support/engine_fixture.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::render::Window;

const Color kRed{0.9f, 0.1f, 0.1f, 1.0f};

// Each test gets its own window and a bare canvas stretched over it. Tests add boxes, queue mouse
// input, then call Frame and look at the pixels or the widgets' state.
class WindowInput : public testing_support::EngineTest {
protected:
    std::unique_ptr<Window> window;
    GameObject* canvas = nullptr;

    void SetUp() override {
        EngineTest::SetUp();
        // The last argument 0 keeps a driver already set in the environment. Both variables must
        // be in place before Window::Open, which is where SDL would read them.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        engine::render::WindowOptions options;
        options.software = true;
        options.audio = false;
        options.dataRoot = engine::Paths::DataRoot().string();
        options.fontDir = FIVESHOT_FONT_DIR;
        std::string error;
        window = Window::Open(options, error);
        ASSERT_TRUE(window) << error;
        canvas = &GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        RectTransform::Of(*canvas).Stretch();
    }
    void TearDown() override {
        // The canvas goes first and one more frame is stepped while the window still exists; only
        // then is the window closed.
        GameObject::Destroy(canvas);
        frames.Step();
        window.reset();
        // The screen size is static and outlives the window, so it is put back for whichever test
        // runs next in this process.
        engine::Screen::SetSize(1920, 1080);
        EngineTest::TearDown();
    }

    GameObject& Box(GameObject& parent, const std::string& name, engine::Vector2 at, engine::Vector2 size,
                    Color color) {
        GameObject& o = GameObject::Create(name, &parent);
        RectTransform::Of(o).Set({0.5f, 0.5f}, at, size);
        o.AddComponent<engine::Image>().color = color;
        return o;
    }
    // Queued mouse input has no effect until the next call: events are taken in first, the engine
    // steps on them, and the result is drawn last, so ReadPixels afterwards shows that same step.
    void Frame() {
        window->PollEvents();
        frames.Step();
        window->Present();
    }
    // Counts the pixels of `r` close to kRed, each comparison adding 0 or 1. The tolerance absorbs
    // colour rounding: 0.9 of 255 is 229.5, which a byte cannot hold exactly.
    int Red(const engine::render::Picture& p, render_test::PixelRect r) {
        int n = 0;
        for (int y = r.y; y < r.bottom(); ++y)
            for (int x = r.x; x < r.right(); ++x) n += render_test::Distance(p.At(x, y), kRed) < 0.05f;
        return n;
    }
};

TEST_F(WindowInput, AScrollListShowsItsItemsOnlyInItsViewportAndADragScrollsWithoutClicking) {
    GameObject& listObject = Box(*canvas, "List", {0, 0}, {300, 300}, Color{1.0f});
    auto& list = listObject.AddComponent<engine::ScrollList>();
    GameObject& content = GameObject::Create("Content", &listObject);
    RectTransform::Of(content).Set({0.5f, 0.5f}, {0, 0}, {300, 300});
    list.content = &RectTransform::Of(content);
    list.spacing = 10.0f;
    int clicks = 0;
    for (int i = 0; i < 10; ++i) {
        // Every item is created at the same place, so the list has to spread them. Left stacked
        // they would show only 280 * 100 = 28000 red pixels, well under the 70000 asked for below.
        GameObject& item = Box(content, "Item" + std::to_string(i), {0, 0}, {280, 100}, kRed);
        item.AddComponent<engine::Button>().onClick.AddListener([&] { ++clicks; });
    }
    Frame();
    Frame();
    const render_test::PixelRect view = render_test::RectOf(listObject);
    engine::render::Picture before = window->ReadPixels();
    // Spread 110 apart from the top, a 300 high viewport shows 100 + 100 + 80 rows of red, or
    // 78400 pixels.
    EXPECT_GT(Red(before, view), 280 * 250) << "the first items fill the viewport";
    EXPECT_EQ(Red(before, {view.x, view.bottom() + 2, view.w, 200}), 0) << "the items below it are clipped";

    GameObject& first = *content.children()[0];
    const float topBefore = first.GetComponent<RectTransform>()->GetScreenRect().y;
    const int cx = view.x + view.w / 2, cy = view.y + view.h / 2;
    window->QueueMouse(Window::Mouse::Press, cx, cy);
    // The pointer moves up in steps of 30 to 150 in all, and the whole gesture is handled within
    // one Frame. The content has to follow by the same distance, give or take a pixel.
    for (int step = 1; step <= 5; ++step) window->QueueMouse(Window::Mouse::Move, cx, cy - 30 * step);
    window->QueueMouse(Window::Mouse::Release, cx, cy - 150);
    Frame();
    EXPECT_NEAR(first.GetComponent<RectTransform>()->GetScreenRect().y, topBefore - 150.0f, 1.0f);
    EXPECT_EQ(clicks, 0) << "a drag is no tap";

    // Pressing and releasing on one spot is a tap. After the scroll the centre lies 150 + 150 =
    // 300 down the content, inside the third item (220 to 320) and not in a gap, so exactly one
    // button fires.
    window->QueueMouse(Window::Mouse::Press, cx, cy);
    window->QueueMouse(Window::Mouse::Release, cx, cy);
    Frame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(WindowInput, PressingAndDraggingOnASliderSetsItWhereThePointerIs) {
    GameObject& track = Box(*canvas, "Slider", {0, 0}, {400, 40}, Color{0.8f, 0.8f, 0.8f, 1.0f});
    auto& slider = track.AddComponent<engine::Slider>();
    Frame();
    const render_test::PixelRect at = render_test::RectOf(track);
    // A quarter along the 400 wide track is 100 pixels from its left end, hence 0.25. The button
    // stays down across this Frame, so the later move continues the same drag.
    window->QueueMouse(Window::Mouse::Press, at.x + at.w / 4, at.y + at.h / 2);
    Frame();
    EXPECT_NEAR(slider.value(), 0.25f, 0.01f);
    // 50 pixels past the right end would be 450 / 400 = 1.125; the slider must hold at 1 and keep
    // following a pointer that has left its track.
    window->QueueMouse(Window::Mouse::Move, at.right() + 50, at.y + at.h / 2);
    window->QueueMouse(Window::Mouse::Release, at.right() + 50, at.y + at.h / 2);
    Frame();
    EXPECT_FLOAT_EQ(slider.value(), 1.0f) << "past the end it stops at the end";
}

}  // namespace
