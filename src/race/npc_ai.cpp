/*
 * Turns a computer skier's behaviour record into timing bounds and a list of misses per range,
 * which NpcPlayer reads when it stops to shoot.
 */
#include "race/npc_ai.h"

#include "engine/log.h"

namespace race {

NpcAi::NpcAi(const PlayerBehaviour& behaviour)
    : aiConfig(ParseData(behaviour)), missedTargets(behaviour.missedTargets) {}

NpcAiConfig NpcAi::ParseData(const PlayerBehaviour& config) {
    NpcAiConfig c;
    c.minBoostDuration = config.boostDurationMin;
    c.maxBoostDuration = config.boostDurationMax;
    c.minFrequency = config.boostFrequencyMin;
    c.maxFrequency = config.boostFrequencyMax;
    c.minShootingTime = config.shootingTimeMin;
    c.maxShootingTime = config.shootingTimeMax;
    return c;
}

int NpcAi::GetMissedTargets(int shootingRangeIndex) const {
    // The lower bound is tested before the cast, since -1 as a size_t would become a huge index.
    if (shootingRangeIndex >= 0 && shootingRangeIndex < static_cast<int>(missedTargets.size()))
        return missedTargets[static_cast<size_t>(shootingRangeIndex)];
    engine::Log::Warning("More ranges than simulated shots!!");
    return 2;
}

}  // namespace race
