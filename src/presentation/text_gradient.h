#pragma once

#include <string>

#include "engine/math.h"

// A vertical colour gradient for player names with a special name.
struct TextGradient {
    std::string name;
    engine::Color top{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color bottom{1.0f, 1.0f, 1.0f, 1.0f};
};
