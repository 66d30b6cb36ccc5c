#pragma once

#include "engine/component.h"

// Keeps its scene object across scene changes.
class DontDestroy : public engine::Component {
public:
    void Awake() override;
};
