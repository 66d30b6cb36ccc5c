#pragma once

#include "engine/component.h"
#include "engine/handle.h"
#include "race/target.h"

#include <vector>

namespace race {

// Steps through a row of targets on its own, apart from the range controller: the current one
// and its index. A set-up aid for target rows; the race's stands step themselves.
class TargetStageController : public engine::Component {
public:
    std::vector<engine::Handle<Target>> targets;
    engine::Handle<Target> currentTarget;
    int currentTargetIndex = 0;

    // Moves on to the next target; past the last one it stays where it was and answers false.
    bool SetNextTarget();

    void Start() override;
};

}  // namespace race
