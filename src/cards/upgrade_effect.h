#pragma once

#include <optional>
#include <string>

#include "engine/math.h"

namespace engine {
class GameObject;
}

// One particle effect of a card upgrade as the windows hold it: the picture it shows, its
// main duration and the largest start lifetime of its particles. A spawned copy sits under
// its anchor and goes when both have passed.
struct UpgradeEffectTemplate {
    std::string sprite;
    float duration = 1.0f;
    float startLifetime = 0.5f;

    // A copy at the anchor's position, unrotated, as its child; `tint` colours its particles.
    // Nothing without an anchor. The copy, or null.
    engine::GameObject* Spawn(engine::GameObject* anchor, std::optional<engine::Color> tint = std::nullopt) const;
};
