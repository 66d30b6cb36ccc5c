#pragma once

#include "engine/json_fields.h"
#include "race/game_state.h"

#include <nlohmann/json_fwd.hpp>

namespace race {

// Race seconds per real second by what the local skier is doing, and the stamina tick period.
struct TimeData {
    float skiingTimeScale = 1;
    float shootingTimeScale = 1;
    float penaltyTimeScale = 1;
    float staminaLossFrequency = 1;

    // The settings asset "TimeData"; missing keys keep the defaults above.
    static TimeData FromJson(const nlohmann::json& json);

    // Race time that passes in a frame of `dt` real seconds while the local skier is in `state`.
    float CalculateFakeTime(float dt, GameState state) const;
    // A span of race seconds in real seconds. A skiing scale that is not positive would make
    // the span endless or negative; it is then taken as one race second per real second.
    float FakeToNormalTime(float fakeValue) const;

    FIVESHOT_FIELDS(TimeData, skiingTimeScale, shootingTimeScale, penaltyTimeScale, staminaLossFrequency)
};

}  // namespace race
