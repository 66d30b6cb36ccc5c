/*
 * Keeps the aim point of one stand on a grid around the current target's centre. Prepare allocates
 * the grid and picks the first target; the methods that use the grid call it themselves, so they
 * do not depend on Start having run. SetUpNewGrid fills the grid and puts the aim in its middle,
 * ChangeAim moves it cell by cell, and SetNextTarget repeats the setup for the next target.
 */
#include "race/shooting_stage.h"

#include "engine/log.h"
#include "engine/transform.h"
#include "race/game_data_holder.h"
#include "race/game_events.h"
#include "race/target.h"

#include <algorithm>
#include <string>

namespace race {

// Positions run from 0 to twice the width, which is the last column Prepare allocates: a width of
// 2 gives 0 to 4, with 2 in the middle. Steps past the edge stay on it.
void ShootingStage::SetXPosInGrid(int value) { _xPosInGrid = std::clamp(value, 0, 2 * std::max(0, width)); }
void ShootingStage::SetYPosInGrid(int value) { _yPosInGrid = std::clamp(value, 0, 2 * std::max(0, height)); }

void ShootingStage::Init(StageType type, const engine::Vector3& targetPosition, float targetScale) {
    stageType = type;
    for (auto& t : targets) {
        Target* target = t.Get();
        if (!target || !target->target) continue;
        engine::Transform& zone = target->target->transform();
        zone.SetLocalPosition(targetPosition);
        zone.SetLocalScale(engine::Vector3(targetScale));
    }
    SetCorrectTexture();
}

void ShootingStage::SetCorrectTexture() {
    auto catalogue = GameDataHolder::instance();
    if (!catalogue) return;
    targetsTexture = stageType == StageType::PRONE ? catalogue->proneStageTexture : catalogue->standingStageTexture;
}

void ShootingStage::Start() { Prepare(); }

void ShootingStage::Prepare() {
    // Later calls must not run the rest, which would wipe the filled grid and go back to the first
    // target.
    if (prepared_) return;
    prepared_ = true;
    posibleTargets.assign(static_cast<size_t>(2 * std::max(0, width) + 1),
                          std::vector<engine::Vector3>(static_cast<size_t>(2 * std::max(0, height) + 1)));
    currentTargetIndex = 0;
    if (targets.empty()) {
        engine::Log::Error("No targets added on this stage");
        currentTarget = nullptr;
        return;
    }
    currentTarget = targets.front();
}

void ShootingStage::CreateGridOfTargets() {
    Prepare();
    Target* target = currentTarget.Get();
    if (!target || !target->centerTarget()) return;
    const engine::Vector3 center = target->centerTarget()->transform().position();
    // Offsets run from minus to plus the width, and adding the width turns them into indexes from
    // 0. With width 2 and spacing 3, column 0 lies 2 / 100 * 3 = 0.06 units below the centre's x.
    for (int i = -width; i <= width; ++i)
        for (int j = -height; j <= height; ++j)
            posibleTargets[static_cast<size_t>(i + width)][static_cast<size_t>(j + height)] =
                center + engine::Vector3(static_cast<float>(i) / 100.0f * static_cast<float>(spacing),
                                         static_cast<float>(j) / 100.0f * static_cast<float>(spacing), 0.0f);
}

void ShootingStage::SetUpNewGrid() {
    Prepare();
    Target* target = currentTarget.Get();
    // A stand without targets has nothing to aim at; it stays as it is.
    if (!target) return;
    CreateGridOfTargets();
    // The cell at (width, height) has offset 0 on both axes, so a new target starts with the aim
    // on its centre.
    SetXPosInGrid(width);
    SetYPosInGrid(height);
    if (engine::GameObject* h = hint.Get(); h && target->target)
        h->transform().SetPosition(target->target->transform().position());
    target->SetCurrentAim(posibleTargets[static_cast<size_t>(_xPosInGrid)][static_cast<size_t>(_yPosInGrid)]);
}

void ShootingStage::SetNextTarget() {
    // The index may go one past the last target. HasMoreTargets is then false, while currentTarget
    // stays on the last one.
    ++currentTargetIndex;
    if (currentTargetIndex < static_cast<int>(targets.size())) {
        currentTarget = targets[static_cast<size_t>(currentTargetIndex)];
        SetUpNewGrid();
    }
}

bool ShootingStage::IsAimMovement(int movement) {
    return movement >= static_cast<int>(AimMovement::UP) && movement <= static_cast<int>(AimMovement::RIGHT);
}

void ShootingStage::RefuseMovement(int movement) {
    // Reported as the refused argument it is, and the race goes on: a control or a caller that
    // passes some other number must never end the game.
    engine::Log::Exception("ArgumentOutOfRangeException: movement (" + std::to_string(movement) +
                           " is no aim direction)");
}

void ShootingStage::ChangeAim(AimMovement movement) {
    if (!IsAimMovement(static_cast<int>(movement))) {
        RefuseMovement(static_cast<int>(movement));
        return;
    }
    switch (movement) {
    case AimMovement::UP: SetYPosInGrid(_yPosInGrid + 1); break;
    case AimMovement::DOWN: SetYPosInGrid(_yPosInGrid - 1); break;
    // Columns grow along world +x, and LEFT moves towards +x, so the two sideways steps have the
    // opposite sign to what their names suggest.
    case AimMovement::LEFT: SetXPosInGrid(_xPosInGrid + 1); break;
    case AimMovement::RIGHT: SetXPosInGrid(_xPosInGrid - 1); break;
    }
    // The grid must exist before the read below. The setters above need only width and height, so
    // they can run before it.
    Prepare();
    if (Target* target = currentTarget.Get())
        target->aimingTarget = posibleTargets[static_cast<size_t>(_xPosInGrid)][static_cast<size_t>(_yPosInGrid)];
    GameEvents::OnNewAim.Invoke();
}

}  // namespace race
