#pragma once

#include "engine/json_fields.h"

#include <vector>

namespace race {

// The plan of a computer skier: boost rhythm, time at a range and the targets it misses per range.
struct PlayerBehaviour {
    float boostFrequencyMin = 0;
    float boostFrequencyMax = 0;
    float boostDurationMin = 0;
    float boostDurationMax = 0;
    float shootingTimeMin = 0;
    float shootingTimeMax = 0;
    std::vector<int> missedTargets;

    FIVESHOT_FIELDS(PlayerBehaviour, boostFrequencyMin, boostFrequencyMax, boostDurationMin, boostDurationMax,
                    shootingTimeMin, shootingTimeMax, missedTargets)
};

}  // namespace race
