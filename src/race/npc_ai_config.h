#pragma once

namespace race {

// The timing plan of one computer skier, taken from its match record entry.
struct NpcAiConfig {
    float minFrequency = 0;
    float maxFrequency = 0;
    float minBoostDuration = 0;
    float maxBoostDuration = 0;
    float minShootingTime = 0;
    float maxShootingTime = 0;
};

}  // namespace race
