/*
 * Walks forward through a list of targets without wrapping round.
 */
#include "race/target_stage_controller.h"

#include "engine/log.h"

namespace race {

void TargetStageController::Start() {
    currentTargetIndex = 0;
    if (targets.empty()) {
        engine::Log::Error("No targets added on this stage");
        return;
    }
    currentTarget = targets.front();
}

bool TargetStageController::SetNextTarget() {
    // The index moves only once `next` is known to be valid: with three targets, index 2 gives 3
    // and is refused.
    const int next = currentTargetIndex + 1;
    if (next < 0 || next >= static_cast<int>(targets.size())) return false;
    currentTargetIndex = next;
    currentTarget = targets[static_cast<size_t>(next)];
    return true;
}

}  // namespace race
