#include "race/game_timer.h"

#include "engine/runtime.h"
#include "race/gameplay_manager.h"
#include "race/local_player.h"

#include <cmath>

namespace race {

void GameTimer::Awake() {
    if (GameplayManager* manager = GameplayManager::instance()) timeData = manager->GetTimeData(this);
}

void GameTimer::Advance(float dt) {
    GameplayManager* manager = GameplayManager::instance();
    if (!manager || !timeData) return;
    LocalPlayer* local = manager->localPlayer.Get();
    // A race without a local skier has nothing to time; its clock stands still.
    if (!local) return;
    // The clock only runs forward: a scale that is not a positive number adds nothing.
    const float step = timeData->CalculateFakeTime(dt, local->playerState);
    if (std::isfinite(step) && step > 0.0f) currentTime += step;
}

void GameTimer::Update() { Advance(engine::Time::deltaTime()); }

}  // namespace race
