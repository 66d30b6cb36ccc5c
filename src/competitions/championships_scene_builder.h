#pragma once

namespace engine {
class Scene;
}

// The scene "Championships": the championship screen with its round toggles, group table
// and side panel.
class ChampionshipsSceneBuilder {
public:
    static constexpr int kBuildIndex = 9;
    static void Build(engine::Scene& scene);
};
