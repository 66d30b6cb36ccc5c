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
    // The path's points (world positions).
    std::vector<engine::Vector3> testPath;
    float value = 1.0f;

    void Play();
    void Update() override;
};

}  // namespace race
