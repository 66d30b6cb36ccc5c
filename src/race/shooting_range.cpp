/*
 * Hands one range's settings down to its stands and takes the range off the stages controller when
 * it is destroyed.
 */
#include "race/shooting_range.h"

#include "engine/log.h"
#include "race/gameplay_manager.h"
#include "race/shooting_stage.h"
#include "race/stages_controller.h"

namespace race {

void ShootingRange::SetNewGridSettings() {
    for (auto& s : shootingStages)
        if (ShootingStage* stage = s.Get()) {
            // A stand's Prepare sizes its grid once from width and height, so these must be set
            // before it runs.
            stage->width = width;
            stage->height = height;
            stage->spacing = bossSpacing;
        }
}

void ShootingRange::SetUp() {
    engine::Vector3 position(0.0f, -0.1352f, 0.14195f);
    float scale;
    switch (stageType) {
    case StageType::STAND: scale = 0.115f; break;
    case StageType::PRONE: scale = 0.045144f; break;
    default:
        // An unknown type is logged but still gets a position and a scale, so Init below never
        // receives an unset value.
        engine::Log::Error("Undefined shooting stage type");
        position = engine::Vector3(-0.00015f, -0.1352f, 0.1426f);
        scale = 0.04519495f;
        break;
    }
    for (auto& s : shootingStages)
        if (ShootingStage* stage = s.Get()) stage->Init(stageType, position, scale);
}

void ShootingRange::OnDestroy() {
    if (GameplayManager* manager = GameplayManager::instance())
        if (StagesController* controller = manager->stagesControl.Get()) controller->RemoveShootingStage(this);
}

}  // namespace race
