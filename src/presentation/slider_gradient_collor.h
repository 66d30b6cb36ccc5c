#pragma once

#include "engine/component.h"
#include "engine/handle.h"
#include "presentation/color_gradient.h"

namespace engine {
class Image;
class Slider;
}  // namespace engine

// Colours a slider's fill by a gradient at the slider's value, every physics step.
class SliderGradientCollor : public engine::Component {
public:
    ColorGradient collors;
    engine::Handle<engine::Slider> slider;
    engine::Handle<engine::Image> fillImage;

    void Awake() override;
    void FixedUpdate() override;
};
