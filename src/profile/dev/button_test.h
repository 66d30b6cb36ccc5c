#pragma once

#include "engine/component.h"

// A developer button that eases the game's time scale to a new value.
class ButtonTest : public engine::Component {
public:
    void Awake() override;
    // Tweens the time scale to `i` over one second of real time, then sets exactly `i`.
    void SlowDown(int i);
};
