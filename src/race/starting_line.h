#pragma once

#include "engine/component.h"
#include "engine/physics.h"

namespace race {

// Tells the race when the local skier crosses the starting line; other skiers pass unheard.
class StartingLine : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace race
