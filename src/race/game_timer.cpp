#include "race/game_timer.h"

#include "engine/runtime.h"
#include "race/gameplay_manager.h"
#include "race/local_player.h"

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
    currentTime += timeData->CalculateFakeTime(dt, local->playerState);
}

void GameTimer::Update() { Advance(engine::Time::deltaTime()); }

}  // namespace race
