#pragma once

#include "engine/component.h"

namespace engine {

enum class AspectMode { None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };

// Keeps its rectangle at a width-to-height ratio while enabled.
class AspectRatioFitter : public Component {
public:
    AspectMode aspectMode = AspectMode::FitInParent;
    float aspectRatio = 1.0f;

    // Resizes the rectangle now (also run every frame while enabled).
    void Refresh();
    void OnEnable() override { Refresh(); }
    void LateUpdate() override { Refresh(); }
};

}  // namespace engine
