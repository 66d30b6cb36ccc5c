#pragma once

#include "race/game_state.h"

// A plain holder of one race state for developer panels.
struct StateManager {
    race::GameState currentGameState = race::GameState::PREPARINGRACE;

    void ChangeGameStatus(race::GameState state) { currentGameState = state; }
    void ResetGame() { currentGameState = race::GameState::PREPARINGRACE; }
    void SubscribeEvents() {}
    void UnsubscribeEvents() {}
};
