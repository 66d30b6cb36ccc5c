#pragma once

#include "engine/handle.h"
#include "race/npc_ai.h"
#include "race/player.h"

#include <optional>

namespace race {

class BoostHandlerAi;

// A computer skier: it skis like the local skier on its own attributes, boosts by its plan,
// waits a drawn shooting time at each range, misses what its plan says and serves its penalty
// loops on its own timer. In Individual races it does not ski at all.
class NpcPlayer : public Player {
public:
    std::optional<NpcAi> ai;
    engine::Handle<BoostHandlerAi> boostHandler;
    // Alpha of the model (drawn from the distance to the local skier while skiing).
    float modelAlpha = 1.0f;

    void StartRace() override;
    void FinishRace(engine::GameObject& finishPoint) override;
    void Init(std::shared_ptr<PlayerData> playerData, int position, const engine::Vector3& lane) override;
    void Update() override;
    void StopPlayer(engine::GameObject& targetPosition, StageType type) override;
    void OnPenaltyStart() override;
    void OnPenaltyFinish() override;
    void OnEnergyPickUp() override;
    void SetShootingRangeProximity(bool shootingRangeClose) override;

    // Misses planned for the range at `rangeIndex`: 2 with a warning when the plan is shorter.
    int PlannedMisses(int rangeIndex) const;
    // The seconds a penalty of `misses` loops keeps this skier standing.
    float PenaltySeconds(int misses) const;
    int rangesVisited = 0;
};

}  // namespace race
