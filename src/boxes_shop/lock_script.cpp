/*
 * Shows or hides an overlay by comparing the player's highest stage with UnlockStage, checked at
 * Start and whenever UpdateLock is called.
 */
#include "boxes_shop/lock_script.h"

#include <string>

#include "engine/game_object.h"
#include "engine/ui/label.h"
#include "presentation/localized_text.h"
#include "profile/player_manager.h"

void LockScript::Start() {
    if (UnlockStageText) UnlockStageText->SetText(std::to_string(UnlockStage));
    UpdateLock();
}

void LockScript::UpdateLock() {
    const PlayerManager* player = PlayerManager::Instance();
    const int maxStage = player ? player->max_stage : 1;
    if (maxStage < UnlockStage) ShowLock(UnlockStage);
    else HideLock();
}

// Overwrites UnlockStage, so later UpdateLock calls compare against the stage given here. With
// UnlockStage 2, stage 1 is locked and stage 2 is open.
void LockScript::ShowLock(int stage) {
    UnlockStage = stage;
    if (UnlockStageText) UnlockStageText->SetText(std::to_string(stage));
    if (LocalizedText* loc = UnlockLocText.Get()) loc->ReplaceTextVariable(std::to_string(stage), "", "");
    if (Window) Window->SetActive(true);
}

void LockScript::HideLock() {
    if (Window) Window->SetActive(false);
}
