/*
 * Turns race events into the size and speed of the aim's sway and applies them on each physics
 * step. The event handlers set current and desired sizes, and Sway blends the first toward the
 * second before placing the object. StartShooting derives the values for the stage that the shot
 * and breath handlers reuse, so it has to run before them. The handlers are subscribed from
 * OnEnable until OnDisable.
 */
#include "race/aim_controller.h"

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/runtime.h"
#include "engine/transform.h"
#include "race/blur.h"
#include "race/game_events.h"
#include "race/gameplay_manager.h"
#include "race/local_player.h"
#include "race/shooting_range.h"
#include "race/stages_controller.h"

#include <cmath>

namespace race {

void AimController::Awake() {
    loadTime_ = engine::Time::time();
    if (GameplayManager* manager = GameplayManager::instance()) manager->aimControl = this;
}

void AimController::OnEnable() {
    events_.Add(GameEvents::OnCameraZoomed, this, [this] { StartShooting(); });
    events_.Add(GameEvents::OnHoldingBreath, this, [this](bool hold) { HoldingBreath(hold); });
    events_.Add(GameEvents::OnShoot, this, [this] { OnShotFired(); });
    events_.Add(GameEvents::OutOfBreath, this, [this](bool out) { OutOfBreath(out); });
    events_.Add(GameEvents::OnShootingEnded, this, [this] { Reset(); });
}

void AimController::OnDisable() { events_.Clear(); }

void AimController::Start() {
    GameplayManager* manager = GameplayManager::instance();
    if (!_playerAttributes && manager) _playerAttributes = manager->localPlayerAttributes;
    const float start = _playerAttributes ? _playerAttributes->shootingStand : 0.0f;
    xCurrentMovement = yCurrentMovement = xDesiredMovement = yDesiredMovement = start;
}

void AimController::StartShooting() {
    // Tried again here because the manager may not have had the attributes yet when Start ran.
    GameplayManager* manager = GameplayManager::instance();
    if (!_playerAttributes && manager) _playerAttributes = manager->localPlayerAttributes;
    if (!_playerAttributes) return;
    const PlayerAttributes& a = *_playerAttributes;
    StagesController* stages = manager ? manager->stagesControl.Get() : nullptr;
    ShootingRange* range = stages ? stages->currentPlayerRange.Get() : nullptr;
    // Chosen before the lines below, which pick the prone or standing values by it; without a
    // range the stage counts as standing.
    stageType = range ? range->stageType : StageType::STAND;
    const bool prone = stageType == StageType::PRONE;
    currentAttribute = prone ? a.shootingProne : a.shootingStand;
    // midCameraShake is a percentage of the attribute: 40 with an attribute of 5 rests at 2.
    currentMidCameraShake = a.midCameraShake / 100.0f * currentAttribute;
    currentShakeSpeed = prone ? a.cameraShakeSpeedProne : a.cameraShakeSpeedStand;
    xDesiredMovement = yDesiredMovement = currentMidCameraShake;
    xCurrentMovement = yCurrentMovement = currentAttribute;
    if (Blur* b = blur.Get()) b->EnableBlur();
}

void AimController::HoldingBreath(bool holdBreath) {
    isHoldingBreath = holdBreath;
    if (holdBreath) {
        // Taken as it is, not as a share of currentAttribute like the resting size.
        const float least = _playerAttributes ? _playerAttributes->minCameraShake : 0.0f;
        xDesiredMovement = yDesiredMovement = least;
        if (_playerAttributes)
            aimingSpeed =
                stageType == StageType::STAND ? _playerAttributes->aimSpeedStand : _playerAttributes->aimSpeedProne;
    } else {
        aimingSpeed = 1.0f;
        xDesiredMovement = yDesiredMovement = currentMidCameraShake;
    }
}

void AimController::OnShotFired() {
    xCurrentMovement = yCurrentMovement = currentAttribute;
    xDesiredMovement = yDesiredMovement = currentMidCameraShake;
}

// Only the current size jumps back to the full attribute; the desired one is kept, so the sway
// settles again toward the last target set. A false changes nothing.
void AimController::OutOfBreath(bool isOut) {
    if (isOut) xCurrentMovement = yCurrentMovement = currentAttribute;
}

void AimController::Reset() {
    if (Blur* b = blur.Get()) b->DisableBlur();
}

void AimController::FixedUpdate() {
    // The subtraction is done in double and narrowed afterwards, so a long session does not
    // coarsen the sway's time.
    Sway(engine::Time::fixedDeltaTime(), static_cast<float>(engine::Time::time() - loadTime_));
}

void AimController::Sway(float dt, float t) {
    GameplayManager* manager = GameplayManager::instance();
    LocalPlayer* local = manager ? manager->localPlayer.Get() : nullptr;
    const bool shooting = local && local->playerState == GameState::SHOOTING;
    // Returning here leaves the object where the last step put it.
    if (!shooting && !moveDuringSliding) return;
    const float k = isHoldingBreath ? aimingSpeed : (_playerAttributes ? _playerAttributes->stabilizationSpeed : 0.0f);
    xCurrentMovement = engine::Mathf::SmoothStep(xCurrentMovement, xDesiredMovement, k * dt);
    yCurrentMovement = engine::Mathf::SmoothStep(yCurrentMovement, yDesiredMovement, k * dt);
    // Zeroed after the blend, so both offsets vanish and the object sits exactly on its parent.
    if (debugMode) xCurrentMovement = yCurrentMovement = 0.0f;
    // The horizontal sine runs at half the vertical rate, which draws the eight: at shake speed 2
    // they are sin(t) and sin(2t). The size is multiplied by dt, so 5 at a step of 0.02 s reaches
    // at most 0.1, and another step length changes the width.
    float sx = std::sin(t * 0.5f * currentShakeSpeed) * (xCurrentMovement * dt);
    float sy = std::sin(t * currentShakeSpeed) * (yCurrentMovement * dt);
    if (usePerlinMode1) {
        const float a =
            amplitude *
            (engine::Mathf::PerlinNoise(static_cast<float>(engine::Time::time()) * frequency, 1.0f) + perlinImpact);
        sx *= a;
        sy *= a;
    }
    engine::Transform* parent = transform().parent();
    const engine::Vector3 base = parent ? parent->position() : engine::Vector3(0.0f);
    // Set from the parent's position each time rather than added to the last one, so the offsets
    // never accumulate.
    transform().SetPosition(base + engine::Vector3(sx, -sy, 0.0f));
}

}  // namespace race
