#pragma once

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/handle.h"
#include "engine/math.h"

#include <vector>

namespace race {

enum class RotTypes : int { one = 0, two = 1, three = 2, four = 3 };

// A decor piece that turns toward a reference rotation each frame (by at most `value` degrees,
// or by a blend of `value`), and can be sent along a path at speed `value`.
class Rotator : public engine::Component {
public:
    RotTypes types = RotTypes::three;
    engine::Handle<engine::GameObject> finalOne;
    engine::Handle<engine::GameObject> finalTwo;
    // The path's points (world positions) and the duration its path component is given.
    std::vector<engine::Vector3> testPath;
    float testPathDuration = 0.0f;
    float value = 1.0f;
    // A start-sequence template, instantiated once before the first frame.
    engine::Prefab test;
    engine::Handle<engine::GameObject> testInstance;

    void Play();
    void Start() override;
    void Update() override;

    // The blend of kind `two`: the two rotations mixed linearly by t (0..1), the shorter way
    // round, and made a unit rotation again.
    static engine::Quaternion LinearBlend(const engine::Quaternion& from, const engine::Quaternion& to, float t);
};

}  // namespace race
