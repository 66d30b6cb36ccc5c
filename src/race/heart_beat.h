#pragma once

#include "engine/component.h"

#include <functional>

namespace race {

// The HUD's heart icon: it pulses faster and larger the higher the local skier's heart rate.
class HeartBeat : public engine::Component {
public:
    float minSpeed = 1.0f;
    float maxSpeed = 3.0f;
    float minScale = 1.0f;
    float maxScale = 1.3f;
    // The pulse shape over 0..1 (a factor on the icon's scale).
    std::function<float(float)> curve = [](float progress) { return 1.0f + 0.1f * progress; };
    bool test = false;
    float testingHr = 0.0f;

    float animationProgress = 0.0f;
    float speed = 0.0f;
    float scale = 1.0f;
    bool isForward = true;

    // Scale and speed for a heart rate, mapped from the local skier's [min, max] rate, clamped.
    void SetCurrentHr(float hr);
    // One frame of `dt` seconds of the pulse.
    void Step(float dt);

    void Start() override;
    void Update() override;
};

}  // namespace race
