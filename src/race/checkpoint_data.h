#pragma once

#include "race/split_time_data.h"

#include <vector>

namespace race {

enum class SplitTimeTableStatus : int { OnHold = 0, Showing = 1, Discarded = 2 };

// The splits of one checkpoint and the state of its table.
struct CheckpointData {
    std::vector<SplitTimeData> splitTimesData;
    SplitTimeTableStatus status = SplitTimeTableStatus::OnHold;
    float leaderTime = 0;
};

}  // namespace race
