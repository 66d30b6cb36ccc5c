#pragma once

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/handle.h"
#include "engine/math.h"

namespace race {

// A smoothed follower: each physics step it closes a fixed fraction of the way to its target
// plus an offset (the fraction is per step, not per second).
class FollowCamera : public engine::Component {
public:
    engine::Handle<engine::GameObject> target;
    float smoothSpeed = 0.125f;
    engine::Vector3 offset{0.0f};
    bool calculateInitialOffset = false;

    void Start() override {
        if (calculateInitialOffset && target) offset = transform().position() - target->transform().position();
    }
    void FixedUpdate() override {
        if (!target) return;
        const engine::Vector3 goal = target->transform().position() + offset;
        transform().SetPosition(engine::Lerp(transform().position(), goal, smoothSpeed));
    }
};

}  // namespace race
