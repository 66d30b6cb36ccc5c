/*
 * Turns an object toward a goal's rotation on each update, by a capped step or a blend, and on
 * Play moves it along a path. The same `value` serves as degrees per update, blend share or path
 * speed.
 */
#include "race/rotator.h"

#include "engine/tween.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace race {

void Rotator::Start() {
    if (test && !testInstance) testInstance = &engine::GameObject::Instantiate(test, nullptr);
    testPathDuration = value;
}

engine::Quaternion Rotator::LinearBlend(const engine::Quaternion& from, const engine::Quaternion& to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // q and -q are the same rotation; flipping the sign on a negative dot product makes the mix go
    // the shorter way.
    const engine::Quaternion end = glm::dot(from, to) < 0.0f ? -to : to;
    const engine::Quaternion mixed = from * (1.0f - t) + end * t;
    const float length = glm::length(mixed);
    return length > 0.0f ? mixed / length : to;
}

void Rotator::Update() {
    const engine::GameObject* goal = finalOne.Get();
    if (!goal || (types != RotTypes::one && types != RotTypes::two)) return;
    const engine::Quaternion from = transform().rotation();
    const engine::Quaternion to = goal->transform().rotation();
    if (types == RotTypes::two) {
        transform().SetRotation(LinearBlend(from, to, value));
        return;
    }
    // At most `value` degrees toward the goal.
    const float angle = glm::degrees(glm::angle(glm::inverse(from) * to));
    // With 90 degrees left and a value of 1, slerp gets 1/90. A zero angle never reaches the
    // division.
    if (angle <= value || angle <= 0.0f) transform().SetRotation(to);
    else transform().SetRotation(glm::slerp(from, to, value / angle));
}

void Rotator::Play() {
    if (testPath.empty() || value <= 0.0f) return;
    // Speed-based: the time is the path's length at `value` units per second.
    float length = 0.0f;
    // Starting from the current position counts the first leg too: straight legs of 3 and 4 at
    // value 2 take 3.5 seconds.
    engine::Vector3 last = transform().position();
    for (const engine::Vector3& p : testPath) {
        length += glm::distance(last, p);
        last = p;
    }
    engine::Tweens::Path(gameObject(), testPath, length / value, engine::PathType::CatmullRom).SetTarget(this);
}

}  // namespace race
