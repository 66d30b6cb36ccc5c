#pragma once

#include "engine/component.h"

namespace engine {

class GameObject;

// Visibility settings of a whole panel: its alpha multiplies down the tree, a
// panel that does not block raycasts lets the pointer through to what lies behind,
// and a panel that is not interactable makes every control inside it inert.
class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    // Stops the walk up the tree: groups above this one are not consulted.
    bool ignoreParentGroups = false;

    // The product of the alphas of the groups from `object` up.
    static float EffectiveAlpha(const GameObject& object);
    // False when any group from `object` up does not block raycasts.
    static bool BlocksRaycasts(const GameObject& object);
    // False when any group from `object` up is not interactable.
    static bool AllowsInteraction(const GameObject& object);
};

}  // namespace engine
