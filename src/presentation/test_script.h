#pragma once

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "engine/tween.h"

namespace engine {
class Button;
class RectTransform;
}  // namespace engine

// The squash press of a button, without a sound.
class testScript : public engine::Component {
public:
    engine::Handle<engine::RectTransform> ObjectTransform;
    float ScaleBy = 0.1f;
    engine::Handle<engine::Button> button;
    engine::Sequence ButtonPressSequence;
    engine::Vector2 OriginalPivot{0.5f, 0.5f};
    float Duration = 0.1f;

    void Awake() override;
    void ButtonPressAnim();
};
