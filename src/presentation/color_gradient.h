#pragma once

#include <utility>
#include <vector>

#include "engine/math.h"

// Colours along 0..1: the colour at a position blends its two neighbouring keys.
struct ColorGradient {
    std::vector<std::pair<float, engine::Color>> keys;  // by position, ascending

    engine::Color Evaluate(float t) const;
};
