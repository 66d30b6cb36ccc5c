#pragma once

#include "engine/component.h"
#include "engine/handle.h"

#include <functional>
#include <vector>

namespace race {

class PenaltyCounter;

// The computer skiers' penalty countdowns, in display order. A skier's penalty is timed by the
// skier itself; a counter only shows it, so a full pool never shortens anyone's loops.
class NpcPenalty : public engine::Component {
public:
    std::vector<engine::Handle<PenaltyCounter>> counters;

    // The first active counter with no countdown running; null when every one is busy.
    PenaltyCounter* GetAvailableCounter() const;
    // Shows a countdown of `missedTargets` loops on a free counter; `onFinished` runs when it
    // ends. With every counter busy, "Too many counters" is logged and nothing is shown.
    void Play(int missedTargets, std::function<void()> onFinished);
    // Length of one computer penalty loop (the counters' setting).
    float SegmentDuration() const;

    // Clears every counter and activates the first 4 (4 players or fewer) or 8.
    void Prepare(int playersCount);
    void Start() override;
};

}  // namespace race
