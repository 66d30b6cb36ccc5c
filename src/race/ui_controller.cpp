#include "race/ui_controller.h"

#include "race/game_events.h"
#include "race/gameplay_manager.h"
#include "race/hud_panel.h"
#include "race/local_player.h"
#include "race/opponent_info.h"
#include "race/player_data.h"

namespace race {

void UiController::Awake() {
    if (GameplayManager* manager = GameplayManager::instance()) {
        manager->GetPlayerData(this);
        manager->uiController = this;
    }
}

void UiController::OnEnable() {
    // The spawner announces the local skier right after creating it; that is where the HUD
    // gets its skier.
    events_.Add(GameEvents::OnLocalPlayerExits, this, [this](LocalPlayer* local) {
        if (local) Init(local->data, local);
    });
}

void UiController::OnDisable() { events_.Clear(); }

void UiController::Init(std::shared_ptr<PlayerData> data, Player* playerObject) {
    playerData = std::move(data);
    player = playerObject;
    if (HudPanel* panel = hudPanel.Get(); panel && playerData) panel->Init(*playerData);
}

void UiController::LateUpdate() {
    const Player* p = player.Get();
    if (!p || p->playerState == GameState::PREPARINGRACE) return;
    const GameplayManager* manager = GameplayManager::instance();
    const int field = manager ? static_cast<int>(manager->playersData.size()) : 0;
    if (p->playerState == GameState::FINISHED) {
        // Once, the frame the skier is in: the banner holds its place and time until the race
        // hands over to the menus.
        if (finishShown_) return;
        finishShown_ = true;
        HudPanel* panel = hudPanel.Get();
        if (!panel) return;
        float time = panel->gameTime;
        if (playerData && playerData->opponentInfo && playerData->opponentInfo->result > 0.0f)
            time = playerData->opponentInfo->result;
        panel->ShowFinish(p->currentPosition, field, time);
        return;
    }
    currentStats = p->stats;
    if (HudPanel* panel = hudPanel.Get()) {
        panel->DisplayHudData(currentStats);
        panel->DisplayPlace(p->currentPosition, field);
    }
}

}  // namespace race
