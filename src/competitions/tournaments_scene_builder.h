#pragma once

namespace engine {
class Scene;
}

// The scene "Tournaments": the tournaments screen over the home scene.
class TournamentsSceneBuilder {
public:
    static constexpr int kBuildIndex = 8;
    static void Build(engine::Scene& scene);
};
