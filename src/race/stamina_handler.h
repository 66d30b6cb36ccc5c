#pragma once

#include "race/game_state.h"
#include "race/time_data.h"

#include <functional>

namespace race {

// The stamina tick timer: counts race time and calls back once per staminaLossFrequency.
class StaminaHandler {
public:
    StaminaHandler(const TimeData* timeData, std::function<void()> onStaminaLoss)
        : timeData_(timeData), OnStaminaLoss(std::move(onStaminaLoss)) {}

    void Update(GameState currentState, float dt);
    float staminaTimer = 0;

private:
    const TimeData* timeData_;
    std::function<void()> OnStaminaLoss;
};

}  // namespace race
