#include "race/ui_controller.h"

#include "race/game_events.h"
#include "race/gameplay_manager.h"
#include "race/hud_panel.h"
#include "race/local_player.h"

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
    if (!p || p->playerState == GameState::PREPARINGRACE || p->playerState == GameState::FINISHED) return;
    currentStats = p->stats;
    if (HudPanel* panel = hudPanel.Get()) panel->DisplayHudData(currentStats);
}

}  // namespace race
