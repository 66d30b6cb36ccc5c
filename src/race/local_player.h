#pragma once

#include "engine/signal.h"
#include "race/distance_handler.h"
#include "race/player.h"

#include <optional>

namespace race {

// The player's own skier: it takes its state from the race events of the camera and shooting,
// counts its distance from the starting line and its misses.
class LocalPlayer : public Player {
public:
    std::optional<DistanceHandler> distanceHandler;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Init(std::shared_ptr<PlayerData> playerData, int position, const engine::Vector3& lane) override;
    void SetShootingRangeProximity(bool shootingRangeClose) override;
    void UpdateStats() override;

private:
    std::vector<std::pair<engine::SignalToken, int>> tokens_;
    float lastX_ = 0;
    engine::Vector3 lastFrameTransformBefore_{0.0f};
};

}  // namespace race
