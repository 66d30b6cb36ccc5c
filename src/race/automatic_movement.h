#pragma once

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "engine/routine.h"

#include <functional>

namespace race {

// Glides of a skier that the caller runs as routines on its own component, so they end with it.
class AutomaticMovement {
public:
    AutomaticMovement() = delete;

    // Glides `basePosition` toward `targetPosition` (its x and z; the base keeps its height),
    // slowing from `currentVelocity` to 2 units per second on arrival, and calls `stepCallBack`
    // once: when the distance first falls to `distanceTrigger`, or at the end. The heading bends
    // from the track's direction toward the goal but never leans more than 60 degrees off it,
    // and a step that would reach the goal lands on it, so the glide arrives and ends whatever
    // the goal's offset (a stand far to the side included); a start speed below the arrival
    // speed starts at the arrival speed, so a stopped skier still reaches its stand.
    static engine::RoutineHandle MoveToGradient(engine::Component& owner, engine::GameObject& basePosition,
                                                engine::GameObject& targetPosition, float currentVelocity,
                                                std::function<void()> stepCallBack, float distanceTrigger);
    // Linear glide to `targetPosition` over `lenght` seconds, then `OnComplete`.
    static engine::RoutineHandle MoveTo(engine::Component& owner, engine::GameObject& transform,
                                        const engine::Vector3& targetPosition, float lenght,
                                        std::function<void()> OnComplete);
    // After 9, 10 or 11 whole seconds, eases the local z of `transform` to `force.z` over 3 s.
    static engine::RoutineHandle MoveOnZ(engine::Component& owner, engine::GameObject& transform,
                                         const engine::Vector3& force);

    // The glide's speed at remaining share r (1 at the start, 0 on arrival).
    static float GlideSpeed(float r, float startVelocity);
};

}  // namespace race
