#pragma once

namespace engine {
class Scene;
}

// Builds the shop scene "Shop": the top bar and home button, the row of tabs, the long
// horizontal scroll of the seven sections with their item views and buy buttons, the
// daily reset countdown, the processing overlay, the box contents panel, the
// confirmation dialog, the not-enough prompt, the box reveal's holder and the reload
// window. Objects that a script taps carry the names the screens give them.
class ShopSceneBuilder {
public:
    static constexpr const char* kSceneName = "Shop";
    static constexpr int kBuildIndex = 2;

    static void Build(engine::Scene& scene);
};
