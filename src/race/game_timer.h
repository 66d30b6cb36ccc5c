#pragma once

#include "engine/component.h"
#include "race/time_data.h"

#include <memory>

namespace race {

// The race clock: one clock for every skier, advanced each frame by the frame's real duration
// times the scale the local skier's state selects.
class GameTimer : public engine::Component {
public:
    std::shared_ptr<TimeData> timeData;
    float currentTime = 0;

    float GetCurrentTime() const { return currentTime; }
    void AddPenaltyTime(float value) { currentTime += value; }
    // One frame of `dt` real seconds (the frame update passes the engine's frame duration).
    void Advance(float dt);

    void Awake() override;
    void Update() override;
};

}  // namespace race
