#pragma once

#include <functional>

#include "engine/handle.h"
#include "engine/math.h"
#include "engine/tween.h"

namespace engine {
class Component;
class RectTransform;
}  // namespace engine

// The squash press shared by the press components: wider and lower, then back,
// around the rectangle's centre, with the pivot put back at the end.
class PressAnimation {
public:
    // Starts the press unless `running` still plays; returns whether it started.
    static bool Start(engine::Component& owner, engine::Handle<engine::RectTransform>& objectTransform,
                      engine::Sequence& running, engine::Vector2& originalPivot, float scaleBy, float duration,
                      std::function<void()> onComplete);
};
