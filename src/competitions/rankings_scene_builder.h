#pragma once

namespace engine {
class Scene;
}

// Builds the rankings scene "rankings": the header with the player's own position, the
// list of the nation's players, the profile window, the reload window and the error panel.
class RankingsSceneBuilder {
public:
    static constexpr const char* kSceneName = "rankings";
    static constexpr int kBuildIndex = 7;

    static void Build(engine::Scene& scene);
};
