#pragma once

#include "engine/json_fields.h"
#include "race/discipline_type.h"

#include <string>

namespace race {

enum class PenaltyType : int { TimePenalty = 0, PenaltyLap = 1 };

// Fading of computer skiers by their distance to the local skier.
struct OpacityData {
    float maxDistance = 0;
    float minDistance = 0;
    float minAlpha = 0;
    float maxAlpha = 1;

    // clamp((d − min) / (max − min), minAlpha, maxAlpha); equal distances have no span to fade
    // over, so a skier is then fully at maxAlpha beyond minDistance and minAlpha before it.
    float AlphaAt(float distance) const;

    FIVESHOT_FIELDS(OpacityData, maxDistance, minDistance, minAlpha, maxAlpha)
};

// The settings of one discipline.
struct DisciplineData {
    std::string disciplineName;
    DisciplineType disciplineType = DisciplineType::Individual;
    int playersCount = 0;
    int splitTimesToShow = 0;
    PenaltyType penaltyType = PenaltyType::TimePenalty;
    int maxPositionWinAnimation = 0;
    float trackLneght = 0;
    OpacityData opacityData;
    bool simultaneousStart = false;
    float distanceModifier = 1;
    float shootingDistanceModifier = 1;
    int timePenaltyValue = 0;
    float remainingDistanceFactor = 0;

    FIVESHOT_FIELDS(DisciplineData, disciplineName, disciplineType, playersCount, splitTimesToShow, penaltyType,
                    maxPositionWinAnimation, trackLneght, opacityData, simultaneousStart, distanceModifier,
                    shootingDistanceModifier, timePenaltyValue, remainingDistanceFactor)
};

}  // namespace race
