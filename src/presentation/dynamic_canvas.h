#pragma once

#include "engine/component.h"

// The largest width-to-height ratio a canvas may take.
struct AspectRatio {
    float maxWidth = 16.0f;
    float maxHeight = 9.0f;
};

// Keeps a canvas at most as wide as its ratio on very wide screens, by switching
// its aspect-ratio fitter on; looks once, when created.
class DynamicCanvas : public engine::Component {
public:
    AspectRatio resolution;

    void Awake() override;
};
