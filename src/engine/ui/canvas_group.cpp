/*
 * Answers questions about an object by walking from it up through its canvas groups, each query
 * passing a function that may end the walk.
 */
#include "engine/ui/canvas_group.h"

#include "engine/game_object.h"

namespace engine {

namespace {

template <class Fn>
void WalkGroups(const GameObject& object, Fn&& fn) {
    for (const GameObject* o = &object; o; o = o->parent()) {
        const CanvasGroup* g = o->GetComponent<CanvasGroup>();
        // A disabled group is skipped whole, so its ignoreParentGroups does not stop the walk
        // either.
        if (!g || !g->enabled()) continue;
        if (!fn(*g)) return;
        if (g->ignoreParentGroups) return;
    }
}

}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
    float a = 1.0f;
    WalkGroups(object, [&](const CanvasGroup& g) {
        // Alpha 0.5 inside a panel of 0.5 gives 0.25; without groups the result is 1.
        a *= g.alpha;
        return true;
    });
    return a;
}

bool CanvasGroup::BlocksRaycasts(const GameObject& object) {
    bool blocks = true;
    WalkGroups(object, [&](const CanvasGroup& g) {
        blocks = g.blocksRaycasts;
        return blocks;
    });
    return blocks;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    bool allows = true;
    WalkGroups(object, [&](const CanvasGroup& g) {
        allows = g.interactable;
        return allows;
    });
    return allows;
}

}  // namespace engine
