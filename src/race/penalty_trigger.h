#pragma once

#include "engine/component.h"
#include "engine/physics.h"

namespace race {

// The entrance of the penalty loop: a skier passing it serves the misses of its last range.
// Where misses cost time instead, the trigger removes itself before the first frame.
class PenaltyTrigger : public engine::Component {
public:
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace race
