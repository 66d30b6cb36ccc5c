#include "race/attribute_parser.h"

#include "race/json_reader.h"

#include <nlohmann/json.hpp>

namespace race {

AttributeParser AttributeParser::FromJson(const nlohmann::json& json) {
    AttributeParser p;
    JsonReader r(json);
#define FIVESHOT_READ(field) r.Read(#field, p.field)
    FIVESHOT_READ(minSpeed); FIVESHOT_READ(maxSpeed);
    FIVESHOT_READ(minStrength); FIVESHOT_READ(maxStrength);
    FIVESHOT_READ(minAerodynamics); FIVESHOT_READ(maxAerodynamics);
    FIVESHOT_READ(minStamina); FIVESHOT_READ(maxStamina);
    FIVESHOT_READ(minBoostSpeed); FIVESHOT_READ(maxBoostSpeed);
    FIVESHOT_READ(minStartingBoostCapacity); FIVESHOT_READ(maxStartingBoostCapacity);
    FIVESHOT_READ(minBoostPickUp); FIVESHOT_READ(maxBoostPickUp);
    FIVESHOT_READ(minShootingStand); FIVESHOT_READ(maxShootingStand);
    FIVESHOT_READ(minShootingProne); FIVESHOT_READ(maxShootingProne);
    FIVESHOT_READ(minCameraShakeSpeedProne); FIVESHOT_READ(maxCameraShakeSpeedProne);
    FIVESHOT_READ(minCameraShakeSpeedStand); FIVESHOT_READ(maxCameraShakeSpeedStand);
    FIVESHOT_READ(minHearthRateSlowdown); FIVESHOT_READ(maxHearthRateSlowdown);
    FIVESHOT_READ(minHoldBreath); FIVESHOT_READ(maxHoldBreath);
    FIVESHOT_READ(minPenaltyTime); FIVESHOT_READ(maxPenaltyTime);
    FIVESHOT_READ(minTrackTime); FIVESHOT_READ(maxTrackTime);
    FIVESHOT_READ(minShootingTime); FIVESHOT_READ(maxShootingTime);
    FIVESHOT_READ(maxNpcPowerDifference);
#undef FIVESHOT_READ
    return p;
}

}  // namespace race
