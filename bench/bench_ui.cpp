// A screen of 200 UI objects (panels with windows, labels, images, buttons and
// animated counters), each with a tween running, advanced frame by frame headless.
// Target, Release build: at most 0.2 ms per frame (the Time column, per iteration = one frame).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/game_object.h"
#include "engine/handle.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "presentation/fill.h"
#include "presentation/ui_factory.h"
#include "presentation/ui_window.h"

namespace {

// The loop in BuildScreen tests this only between rows of five, with the canvas counted first. So
// 40 rows are built and the count ends at 1 + 40 * 5 = 201.
constexpr int kObjects = 200;

// Needs a live engine::Runtime, which the benchmark creates just before the call.
void BuildScreen() {
    engine::GameObject& canvas = UiFactory::FullScreen(nullptr, "Canvas");
    canvas.AddComponent<engine::Canvas>();
    int made = 1;
    for (int row = 0; made < kObjects; ++row) {
        // Twenty rows fill a column, then the next starts 160 to the right: row 19 sits at x -800,
        // y -405, and row 20 at x -640, y 450.
        const float y = 450.0f - 45.0f * static_cast<float>(row % 20);
        UIWindow& panel = UiFactory::Window(&canvas, "Panel" + std::to_string(row), {-800.0f + 160.0f * (row / 20), y},
                                            {150, 40}, true);
        ++made;
        engine::Label& label = UiFactory::Text(&panel.gameObject(), "Count", "12/20", {-40, 0}, {60, 30}, 20);
        ++made;
        engine::Image& icon = UiFactory::Picture(&panel.gameObject(), "Icon", "CoinIcon", {10, 0}, {30, 30});
        ++made;
        engine::Button& button = UiFactory::ButtonObject(&panel.gameObject(), "Button", {50, 0}, {40, 30});
        ++made;
        engine::GameObject& bar = UiFactory::Panel(&panel.gameObject(), "Bar", {0, -15}, {150, 6});
        bar.AddComponent<engine::Image>().type = engine::ImageType::Filled;
        Fill& fill = bar.AddComponent<Fill>();
        // Matches the end value of the counting tween below, so the bar runs over its full range.
        fill.MaxValue = 10;
        ++made;
        // Every object has something moving: a pulse, a fade, a squash, a sway and a count.
        engine::Tweens::Scale(label.gameObject(), 1.2f, 0.4f).SetLoops(-1, engine::LoopType::Yoyo);
        engine::Tweens::Fade(icon, 0.3f, 0.5f).SetLoops(-1, engine::LoopType::Yoyo);
        engine::Tweens::PunchScale(button.gameObject(), engine::Vector3(0.1f), 0.3f).SetLoops(-1);
        engine::Tweens::Scale(panel.gameObject(), engine::Vector3(0.02f, 0.0f, 0.0f), 1.0f)
            .SetRelative()
            .SetLoops(-1, engine::LoopType::Yoyo);
        // The two lambdas outlive this loop pass, so they hold a handle and test it on each call.
        // Once the component is gone the getter gives 0 and the setter does nothing.
        const engine::Handle<Fill> counted(&fill);
        engine::Tweens::To([counted] { return counted ? counted->CurrentValue : 0.0f; },
                           [counted](float v) {
                               if (Fill* f = counted.Get()) f->CurrentValue = v;
                           },
                           10.0f, 0.8f)
            .SetLoops(-1, engine::LoopType::Yoyo);
        (void)label;
    }
}

void BM_ScreenOf200AnimatedObjects(benchmark::State& state) {
    engine::Log::SetEnabled(false);
    engine::Runtime runtime;
    BuildScreen();
    // Three untimed frames keep the first-frame work of the new objects out of the measurement.
    for (int i = 0; i < 3; ++i) runtime.Frame(1.0 / 60.0);
    for (auto _ : state) runtime.Frame(1.0 / 60.0);
    // BuildScreen starts five endless tweens in each of 40 rows, so a figure below 200 means that
    // some of the load stopped running.
    state.counters["tweens"] = static_cast<double>(engine::Tweens::ActiveCount());
    engine::Log::SetEnabled(true);
}
BENCHMARK(BM_ScreenOf200AnimatedObjects)->Unit(benchmark::kMicrosecond);

}  // namespace
