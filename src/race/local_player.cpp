#include "race/local_player.h"

#include "engine/runtime.h"
#include "engine/transform.h"
#include "race/game_events.h"
#include "race/gameplay_manager.h"

#include <cmath>

namespace race {

void LocalPlayer::Awake() {
    if (GameplayManager* manager = GameplayManager::instance()) manager->GetPlayerData(this);
}

void LocalPlayer::OnEnable() {
    Player::OnEnable();
    tokens_.clear();
    tokens_.emplace_back(GameEvents::SetPlayerState.AddListener(this, [this](GameState s) { playerState = s; }), 0);
    tokens_.emplace_back(GameEvents::OnCameraUnzoomed.AddListener(this, [this] { FinishedShooting(); }), 1);
    tokens_.emplace_back(GameEvents::OnCrossStartingLine.AddListener(this, [this] {
        if (distanceHandler) distanceHandler->AllowCalculateDistance(true);
    }), 2);
    tokens_.emplace_back(GameEvents::OnPenalty.AddListener(this, [this](int missed) { AddMissedShots(missed); }), 3);
}

void LocalPlayer::OnDisable() {
    Player::OnDisable();
    for (auto& [token, which] : tokens_) {
        switch (which) {
            case 0: GameEvents::SetPlayerState.RemoveListener(token); break;
            case 1: GameEvents::OnCameraUnzoomed.RemoveListener(token); break;
            case 2: GameEvents::OnCrossStartingLine.RemoveListener(token); break;
            case 3: GameEvents::OnPenalty.RemoveListener(token); break;
        }
    }
    tokens_.clear();
}

void LocalPlayer::Init(std::shared_ptr<PlayerData> playerData, int position, const engine::Vector3& lane) {
    Player::Init(std::move(playerData), position, lane);
    const float x = transform().position().x;
    distanceHandler.emplace(x, x);
    lastX_ = x;
    lastFrameTransformBefore_ = transform().position();
}

void LocalPlayer::SetShootingRangeProximity(bool shootingRangeClose) {
    Player::SetShootingRangeProximity(shootingRangeClose);
    isAroundShootingRange = shootingRangeClose;
    GameEvents::OnShootingRangeProximity.Invoke(shootingRangeClose);
}

void LocalPlayer::UpdateStats() {
    Player::UpdateStats();
    const float dt = engine::Time::deltaTime();
    const engine::Vector3 now = lastFrameTransform;
    if (dt > 0.0f) stats.speed = glm::length(now - lastFrameTransformBefore_) / dt;
    lastFrameTransformBefore_ = now;
    if (distanceHandler) {
        GameplayManager* manager = GameplayManager::instance();
        const float near = manager ? manager->disciplineData.shootingDistanceModifier : 1.0f;
        const float far = manager ? manager->disciplineData.distanceModifier : 1.0f;
        const float covered = distanceHandler->SetCurrentPosition(now.x - lastX_, isAroundShootingRange, far, near);
        if (distanceHandler->canCalcualte) stats.distanceTraveled = covered;
    }
    lastX_ = now.x;
}

}  // namespace race
