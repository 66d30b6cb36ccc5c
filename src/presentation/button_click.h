#pragma once

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "engine/signal.h"
#include "engine/tween.h"
#include "presentation/sound.h"

namespace engine {
class Button;
class RectTransform;
}  // namespace engine

// A squash press on a button, with its click sound. A press while the squash plays
// neither restarts nor queues it; the sound still plays.
class ButtonClick : public engine::Component {
public:
    bool ScaleOnClick = true;
    engine::Handle<engine::RectTransform> ObjectTransform;
    float ScaleBy = 0.1f;
    bool PlaySound = true;
    Sound sound = Sound::Click;
    engine::Signal<> OnAnimationComplete;
    engine::Handle<engine::Button> button;
    engine::Sequence ButtonPressSequence;
    engine::Vector2 OriginalPivot{0.5f, 0.5f};
    float Duration = 0.1f;

    void Awake() override;
    void ButtonPressAnim();
    void ButtonPressSound();
};
