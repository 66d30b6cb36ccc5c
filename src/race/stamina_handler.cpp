/*
 * Adds up the time CalculateFakeTime returns and calls back at the threshold, at most once per
 * update, however long dt is.
 */
#include "race/stamina_handler.h"

namespace race {

void StaminaHandler::Update(GameState currentState, float dt) {
    if (currentState == GameState::PREPARINGRACE || !timeData_) return;
    staminaTimer += timeData_->CalculateFakeTime(dt, currentState);
    if (staminaTimer >= timeData_->staminaLossFrequency) {
        staminaTimer = 0;  // the excess is dropped
        if (OnStaminaLoss) OnStaminaLoss();
    }
}

}  // namespace race
