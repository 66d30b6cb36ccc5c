#pragma once

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

// How the scale factor follows the screen.
enum class ScreenMatchMode {
    // A blend of the width's and the height's factor (matchWidthOrHeight).
    MatchWidthOrHeight,
    // The smaller of the two: the whole reference rectangle fits on the screen, and the
    // canvas grows beyond it on the side where the screen has room to spare.
    Expand,
};

// On a root canvas: its screens are laid out in canvas units at a reference
// resolution, and the canvas is scaled to the screen, so a layout made for one
// phone fits another. The canvas's rectangle is the screen divided by the scale
// factor; its Transform carries the factor.
class CanvasScaler : public Component {
public:
    // The screen size the layout was made for; zero in either part: no scaling.
    Vector2 referenceResolution{0.0f, 0.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    // 0 follows the width, 1 the height; between, a blend on a logarithmic scale
    // (so 0.5 on a screen twice as wide and half as high as the reference keeps 1).
    float matchWidthOrHeight = 0.0f;

    float ScaleFactor() const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
