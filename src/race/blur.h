#pragma once

#include "engine/component.h"

namespace race {

// The scope's blur overlay: shown while shooting, hidden when the range ends.
class Blur : public engine::Component {
public:
    static constexpr const char* kBlurScale = "_BlurScale";
    // The overlay material's "_BlurScale" (the engine renders nothing headless; the value is kept).
    float blurScale = 1.0f;

    void EnableBlur();
    void DisableBlur();
    // Writes the strength, kept within 1..5.
    void SetBlur(float value);
};

}  // namespace race
