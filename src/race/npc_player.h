#pragma once

#include "race/player.h"

namespace race {

// A computer skier: it follows its plan at each range (a shooting time drawn from its range and
// its planned misses), and in Individual races it does not ski at all.
class NpcPlayer : public Player {
public:
    void Init(std::shared_ptr<PlayerData> playerData, int position, const engine::Vector3& lane) override;
    void StopPlayer(engine::GameObject& targetPosition, StageType type) override;

    // Misses planned for the range at `rangeIndex`: 2 with a warning when the plan is shorter.
    int PlannedMisses(int rangeIndex) const;
    int rangesVisited = 0;
};

}  // namespace race
