/*
 * Brings a skier to a stop at its lane's stand on one range after another. Init collects the
 * stands and their range numbers in two parallel lists. Update, run by Player::Step while the
 * skier slides, compares the skier's x with the current stand's and calls StopPlayer once it is
 * passed. currentIndex walks both lists until hasMoreTargets turns false.
 */
#include "race/navigation.h"

#include "engine/transform.h"
#include "race/gameplay_manager.h"
#include "race/player.h"
#include "race/shooting_range.h"
#include "race/shooting_stage.h"
#include "race/stages_controller.h"

namespace race {

Navigation::Navigation(Player* player) : player_(player) {}

void Navigation::Init(int position, bool isLocalPlayer) {
    playerPosition = position;
    isLocal = isLocalPlayer;
    shootingStages.clear();
    rangeIndices.clear();
    currentIndex = 0;
    // -1 matches no list index, so the first DestinationX call after Init reads the stand instead
    // of reusing an x from an earlier route.
    cachedIndex_ = -1;
    GameplayManager* manager = GameplayManager::instance();
    StagesController* stages = manager ? manager->stagesControl.Get() : nullptr;
    if (stages) {
        // A range without a stand for this lane is passed by; the skier stops at the others.
        const auto& ranges = stages->GetAllShootingRanges();
        for (size_t i = 0; i < ranges.size(); ++i)
            if (ShootingStage* stage = stages->GetPlayerStage(position, static_cast<int>(i))) {
                shootingStages.emplace_back(stage);
                // Pushed in step with shootingStages: if the middle one of three ranges has no
                // stand here, this list holds 0 and 2, and the second stop activates range 2.
                rangeIndices.push_back(static_cast<int>(i));
            }
    }
    hasMoreTargets = !shootingStages.empty();
}

float Navigation::DestinationX() const {
    // Stands do not move during a race: the next stop's x is read once per stage.
    if (cachedIndex_ == currentIndex) return cachedX_;
    ShootingStage* stage = GetCurrentStage();
    cachedIndex_ = currentIndex;
    cachedX_ = stage && stage->startingPoint ? stage->startingPoint->transform().position().x : 0.0f;
    return cachedX_;
}

ShootingStage* Navigation::GetCurrentStage() const {
    if (currentIndex < 0 || currentIndex >= static_cast<int>(shootingStages.size())) return nullptr;
    return shootingStages[static_cast<size_t>(currentIndex)].Get();
}

void Navigation::Update() {
    Player* player = player_.Get();
    if (!hasMoreTargets || !player) return;
    ShootingStage* stage = GetCurrentStage();
    if (!stage) {
        // A stand that no longer exists is passed over without a stop.
        SetNextStage();
        return;
    }
    if (!(player->transform().position().x > DestinationX())) return;
    if (isLocal) {
        GameplayManager* manager = GameplayManager::instance();
        if (StagesController* stages = manager ? manager->stagesControl.Get() : nullptr)
            stages->ActivateStage(playerPosition, rangeIndices[static_cast<size_t>(currentIndex)]);
    }
    StageType type = stage->stageType;
    // The type set on the enclosing range wins over the stand's own.
    if (auto* range = stage->gameObject().GetComponentInParent<ShootingRange>()) type = range->stageType;
    if (stage->shootingPosition) player->StopPlayer(*stage->shootingPosition, type);
    // Advancing comes last because ActivateStage above needs the old index.
    SetNextStage();
}

void Navigation::SetNextStage() {
    if (currentIndex + 1 < static_cast<int>(shootingStages.size())) {
        ++currentIndex;
    } else {
        // currentIndex stays on the last stand, so GetCurrentStage still returns it after the
        // route has ended.
        hasMoreTargets = false;
    }
}

}  // namespace race
