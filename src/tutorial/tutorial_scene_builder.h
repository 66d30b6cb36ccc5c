#pragma once

namespace engine {
class Scene;
}

// Builds "tutorial_scene_1": the trimmed home view with its Play, box and Loadouts controls,
// the permissions panel, the tutorial's loadout panel with its card upgrade window, the
// registration view and the version panel, all led by the TutorialManager.
class TutorialSceneBuilder {
public:
    static constexpr int kAvatarTiles = 12;
    static void Build(engine::Scene& scene);
};
