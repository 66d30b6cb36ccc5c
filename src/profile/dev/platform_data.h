#pragma once

#include "engine/component.h"

// Sizes a scene may set for a platform piece; no behaviour.
class PlatformData : public engine::Component {
public:
    float length = 0.0f;
    float height = 0.0f;
};
