#include "race/automatic_movement.h"

#include "engine/random.h"
#include "engine/runtime.h"
#include "engine/transform.h"

#include <algorithm>
#include <cmath>

namespace race {

namespace {

constexpr float kArrivalSpeed = 2.0f;
// The blend toward the track's direction leans the heading away from the goal. Far to the side
// of the approach, a lean past a right angle carries the skier beyond the stand and away from it
// for good; kept within this much of the goal, every step closes in. Approaches whose stand lies
// ahead rather than aside never lean this far, so their paths are the blend's own.
constexpr float kMaxLeanRadians = 60.0f * engine::Mathf::Deg2Rad;

engine::Vector3 SlerpDirection(const engine::Vector3& a, const engine::Vector3& b, float t) {
    const float dot = std::clamp(glm::dot(a, b), -1.0f, 1.0f);
    const float theta = std::acos(dot);
    if (theta < 1e-4f) return glm::normalize(a + (b - a) * t);
    if (engine::Mathf::PI - theta < 1e-3f) {
        // Opposite directions span no plane: turn through the horizontal one (a goal behind the
        // skier), so the blend stays defined.
        engine::Vector3 side(-a.z, 0.0f, a.x);
        if (glm::length(side) < 1e-6f) side = engine::Vector3(0.0f, 1.0f, 0.0f);
        side = glm::normalize(side);
        return a * std::cos(t * theta) + side * std::sin(t * theta);
    }
    const float s = std::sin(theta);
    return a * (std::sin((1.0f - t) * theta) / s) + b * (std::sin(t * theta) / s);
}

engine::Routine GradientBody(engine::Handle<engine::GameObject> base, engine::Vector3 goal, float startVelocity,
                             std::function<void()> callback, float trigger) {
    if (!base) co_return;
    const engine::Vector3 from = base->transform().position();
    const engine::Vector3 lerpPoint(goal.x, from.y, goal.z);
    const float total = glm::distance(from, lerpPoint);
    float recorded = total;
    while (true) {
        if (!(total > 0.0f && recorded / total > 0.01f)) {
            if (callback) callback();
            co_return;
        }
        engine::Vector3 position = base->transform().position();
        recorded = glm::distance(position, lerpPoint);
        const float r = total > 0.0f ? recorded / total : 0.0f;
        if (recorded > 0.0f) {
            const engine::Vector3 toGoal = (lerpPoint - position) / recorded;
            engine::Vector3 direction = SlerpDirection(toGoal, engine::Vector3(1, 0, 0), std::clamp(r, 0.0f, 1.0f));
            const float len = glm::length(direction);
            direction = len > 0.0f ? direction / len : toGoal;
            const float lean = std::acos(std::clamp(glm::dot(direction, toGoal), -1.0f, 1.0f));
            if (lean > kMaxLeanRadians) direction = SlerpDirection(toGoal, direction, kMaxLeanRadians / lean);
            const float step = AutomaticMovement::GlideSpeed(r, startVelocity) * engine::Time::deltaTime();
            // A step that reaches the goal lands on it; otherwise the skier could step across it
            // and back without end.
            position = step >= recorded ? lerpPoint : position + direction * step;
            base->transform().SetPosition(position);
        }
        if (recorded <= trigger && callback) {
            auto call = std::move(callback);
            callback = nullptr;
            call();
        }
        co_await engine::NextFrame{};
        if (!base) co_return;
    }
}

engine::Routine LinearBody(engine::Handle<engine::GameObject> object, engine::Vector3 target, float length,
                           std::function<void()> onComplete) {
    if (!object) co_return;
    const engine::Vector3 start = object->transform().position();
    float t = 0.0f;
    while (t < length) {
        co_await engine::NextFrame{};
        if (!object) co_return;
        t += engine::Time::deltaTime();
        object->transform().SetPosition(start + (target - start) * std::min(1.0f, t / length));
    }
    object->transform().SetPosition(target);
    if (onComplete) onComplete();
}

engine::Routine LaneBody(engine::Handle<engine::GameObject> object, float z) {
    co_await engine::WaitSeconds(static_cast<double>(engine::Random::Range(9, 12)));
    if (!object) co_return;
    const float startZ = object->transform().localPosition().z;
    constexpr float kDuration = 3.0f;
    float t = 0.0f;
    while (t < kDuration) {
        co_await engine::NextFrame{};
        if (!object) co_return;
        t += engine::Time::deltaTime();
        const float u = std::min(1.0f, t / kDuration);
        const float eased = u * (2.0f - u);  // ease out, the tween library's default
        engine::Vector3 p = object->transform().localPosition();
        p.z = startZ + (z - startZ) * eased;
        object->transform().SetLocalPosition(p);
    }
}

}  // namespace

float AutomaticMovement::GlideSpeed(float r, float startVelocity) {
    const float top = std::max(startVelocity, kArrivalSpeed);
    const float u = std::clamp(r, 0.0f, 1.0f);
    return kArrivalSpeed + (top - kArrivalSpeed) * (u * u * (3.0f - 2.0f * u));
}

engine::RoutineHandle AutomaticMovement::MoveToGradient(engine::Component& owner, engine::GameObject& basePosition,
                                                        engine::GameObject& targetPosition, float currentVelocity,
                                                        std::function<void()> stepCallBack, float distanceTrigger) {
    return engine::StartCoroutine(owner, GradientBody(&basePosition, targetPosition.transform().position(),
                                                      currentVelocity, std::move(stepCallBack), distanceTrigger));
}

engine::RoutineHandle AutomaticMovement::MoveTo(engine::Component& owner, engine::GameObject& transform,
                                                const engine::Vector3& targetPosition, float lenght,
                                                std::function<void()> OnComplete) {
    return engine::StartCoroutine(owner, LinearBody(&transform, targetPosition, lenght, std::move(OnComplete)));
}

engine::RoutineHandle AutomaticMovement::MoveOnZ(engine::Component& owner, engine::GameObject& transform,
                                                 const engine::Vector3& force) {
    return engine::StartCoroutine(owner, LaneBody(&transform, force.z));
}

}  // namespace race
