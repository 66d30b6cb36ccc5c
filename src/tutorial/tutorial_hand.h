#pragma once

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/tween.h"

namespace engine {
class GameObject;
}

// A pointing hand of the tutorial scene: it bounces or clicks in an endless loop, each
// pass after a short pause, to draw the eye to the control it points at.
class TutorialHand : public engine::Component {
public:
    enum class Effect { Click = 0, Bounce = 1, Shake = 2 };

    Effect ChosenEffect = Effect::Bounce;
    engine::Handle<engine::GameObject> hand;
    float duration = 0.3f;
    float clickStrengthX = 15.0f;
    float clickStrengthZ = 5.0f;
    float clickInterval = 1.0f;
    float originalRotationZ = 0.0f;

    void Start() override;
    void OnDestroy() override;

private:
    engine::Tween loop_;
};
