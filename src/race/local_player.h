#pragma once

#include "engine/handle.h"
#include "engine/signal.h"
#include "race/distance_handler.h"
#include "race/heart_rate_handler.h"
#include "race/player.h"

#include <memory>
#include <optional>

namespace race {

class BoostHandler;
class ShootingHandler;
class SoundHandler;

// The player's own skier: its heart rate, boost energy and shooting, its penalty loops and the
// distance counter from the starting line. It takes its state from the race events of the
// camera and of shooting.
class LocalPlayer : public Player {
public:
    std::unique_ptr<HeartRateHandler> heartRateHandler;
    engine::Handle<BoostHandler> boostHandler;
    engine::Handle<ShootingHandler> shootingHandler;
    // The skier's one-shots and its skiing, wind, breathing and heartbeat loops.
    engine::Handle<SoundHandler> soundHandler;
    std::optional<DistanceHandler> distanceHandler;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void StartRace() override;
    void FinishRace(engine::GameObject& finishPoint) override;
    void Init(std::shared_ptr<PlayerData> playerData, int position, const engine::Vector3& lane) override;
    void Update() override;
    void StopPlayer(engine::GameObject& targetPosition, StageType type) override;
    void FinishedShooting() override;
    void OnPenaltyStart() override;
    void OnPenaltyFinish() override;
    void BoostPlayer(bool boost) override;
    void OnEnergyPickUp() override;
    void SetShootingRangeProximity(bool shootingRangeClose) override;
    void UpdateStats() override;

    void OnCrossStartingLine();
    void SetState(GameState state) { playerState = state; }
    void StartAiming();
    void OnPenalty(int missedShots) { AddMissedShots(missedShots); }

    // The frame update with an explicit frame time: movement, then the heart rate, then (only
    // while shooting) the shooting gates.
    void LocalStep(float dt);

private:
    void FindHandlers();
    engine::ScopedSubscriptions events_;
    float lastX_ = 0;
    engine::Vector3 lastFrameTransformBefore_{0.0f};
};

}  // namespace race
