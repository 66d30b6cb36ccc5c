#pragma once

#include "race/npc_ai_config.h"
#include "race/player_behaviour.h"

#include <vector>

namespace race {

// A computer skier's plan: its timing settings and the misses it has planned per range.
class NpcAi {
public:
    explicit NpcAi(const PlayerBehaviour& behaviour);

    static NpcAiConfig ParseData(const PlayerBehaviour& config);
    // The planned misses of a range; 2, with a warning, for a range beyond the plan.
    int GetMissedTargets(int shootingRangeIndex) const;

    NpcAiConfig aiConfig;
    std::vector<int> missedTargets;
};

}  // namespace race
