#pragma once

#include "engine/json_fields.h"

#include <vector>

namespace race {

// Precomputed splits of a computer skier in Individual races, one per checkpoint in track order.
struct FakeSplitTimeData {
    std::vector<float> time;
    std::vector<int> missedTargets;

    FIVESHOT_FIELDS(FakeSplitTimeData, time, missedTargets)
};

}  // namespace race
