#pragma once

namespace engine {
class Scene;
}

// Builds the scene "Loadouts": the loadout screen with its tabs, loadout, spare-card rows,
// attribute bars and detail, the swap panel, the card detail and upgrade windows, the
// recommended items and the set tooltip, the top bar and the screen's prompts.
class LoadoutSceneBuilder {
public:
    static void Build(engine::Scene& scene);
};
