#pragma once

#include <memory>

namespace race {

struct OpponentInfo;

// One skier's split at a checkpoint.
struct SplitTimeData {
    std::shared_ptr<OpponentInfo> opponentInfo;
    float time = 0;
    int position = 0;
    int missedTargets = 0;
};

}  // namespace race
