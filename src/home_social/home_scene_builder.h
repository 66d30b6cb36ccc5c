#pragma once

namespace engine {
class Scene;
}

// Builds the home scene "Homescreen" (build index 1): the home screen's controller and
// every screen of the hub with its fields wired: the top bars, the navigation buttons and
// their badges, the trophy bar, the news ticker, the discipline picker, Play with its price
// and confirmation, the pre-match screen, the holders of the screens other subsystems
// fill, the not-enough prompt, the confirmation dialog, the settings screen, the reload
// window and the error panel. Objects that the screens name through a field carry that
// name, so that a script can tap them.
class HomeSceneBuilder {
public:
    static constexpr const char* kSceneName = "Homescreen";
    static constexpr int kBuildIndex = 1;

    static void Build(engine::Scene& scene);
};
