/*
 * Plain bounds for mapping card attributes, held as pairs of a lowest and a highest value. An
 * object starts with every bound at 0, so until it is filled each range is the single point 0. The
 * fields appear twice, once as members and once in the list at the end, and the two must be kept
 * in step.
 */
#pragma once

#include "engine/json_fields.h"

#include <nlohmann/json_fwd.hpp>

namespace race {

// The output ranges that card attribute values are mapped onto (settings asset "AttributeParser").
struct AttributeParser {
    float minSpeed = 0, maxSpeed = 0;
    float minStrength = 0, maxStrength = 0;
    float minAerodynamics = 0, maxAerodynamics = 0;
    float minStamina = 0, maxStamina = 0;
    float minBoostSpeed = 0, maxBoostSpeed = 0;
    // The two boost amounts have whole-number bounds, while the other ranges are floats.
    int minStartingBoostCapacity = 0, maxStartingBoostCapacity = 0;
    int minBoostPickUp = 0, maxBoostPickUp = 0;
    float minShootingStand = 0, maxShootingStand = 0;
    float minShootingProne = 0, maxShootingProne = 0;
    float minCameraShakeSpeedProne = 0, maxCameraShakeSpeedProne = 0;
    float minCameraShakeSpeedStand = 0, maxCameraShakeSpeedStand = 0;
    float minHearthRateSlowdown = 0, maxHearthRateSlowdown = 0;
    float minHoldBreath = 0, maxHoldBreath = 0;
    float minPenaltyTime = 0, maxPenaltyTime = 0;
    float minTrackTime = 0, maxTrackTime = 0;
    float minShootingTime = 0, maxShootingTime = 0;
    // Has no lower partner, unlike the bounds above.
    float maxNpcPowerDifference = 0;

    static AttributeParser FromJson(const nlohmann::json& json);

    // Names the members above in the order of their declaration; a new member has to be entered
    // here as well to belong to the list.
    FIVESHOT_FIELDS(AttributeParser, minSpeed, maxSpeed, minStrength, maxStrength, minAerodynamics, maxAerodynamics,
                    minStamina, maxStamina, minBoostSpeed, maxBoostSpeed, minStartingBoostCapacity,
                    maxStartingBoostCapacity, minBoostPickUp, maxBoostPickUp, minShootingStand, maxShootingStand,
                    minShootingProne, maxShootingProne, minCameraShakeSpeedProne, maxCameraShakeSpeedProne,
                    minCameraShakeSpeedStand, maxCameraShakeSpeedStand, minHearthRateSlowdown, maxHearthRateSlowdown,
                    minHoldBreath, maxHoldBreath, minPenaltyTime, maxPenaltyTime, minTrackTime, maxTrackTime,
                    minShootingTime, maxShootingTime, maxNpcPowerDifference)
};

}  // namespace race
