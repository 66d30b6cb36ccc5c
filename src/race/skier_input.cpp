/*
 * Passes each control on to the race's shooting or boost handler. OfCurrentRace finds both once
 * and keeps them as handles, which are resolved again at each call, so a control whose handler is
 * gone does nothing.
 */
#include "race/skier_input.h"

#include "engine/game_object.h"
#include "engine/scene.h"
#include "race/boost_handler.h"
#include "race/gameplay_manager.h"
#include "race/local_player.h"
#include "race/shooting_handler.h"

namespace race {

SkierInput SkierInput::OfCurrentRace() {
    GameplayManager* manager = GameplayManager::instance();
    engine::Scene* scene = manager ? manager->gameObject().scene() : nullptr;
    if (!scene) return {};
    return SkierInput(scene->FindObjectOfType<ShootingHandler>(true), scene->FindObjectOfType<BoostHandler>(true));
}

LocalPlayer* SkierInput::skier() const {
    // Looked up at each call, so it follows the manager's present local player.
    GameplayManager* manager = GameplayManager::instance();
    return manager ? manager->localPlayer.Get() : nullptr;
}

void SkierInput::BoostPress(bool down) {
    if (BoostHandler* boost = boost_.Get()) boost->OnBoost(down);
}

void SkierInput::HoldBreath(bool down) {
    if (ShootingHandler* shooting = shooting_.Get()) shooting->OnHoldBreathPress(down);
}

void SkierInput::Shoot() {
    // The one control checked here; the others are passed on as they come, and their handlers
    // decide.
    if (ShootingHandler* shooting = shooting_.Get(); shooting && shooting->canShoot) shooting->Shoot(false);
}

void SkierInput::Nudge(AimMovement movement) {
    if (ShootingHandler* shooting = shooting_.Get()) shooting->ChangeTarget(static_cast<int>(movement));
}

}  // namespace race
