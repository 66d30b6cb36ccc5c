/*
 * Accumulates scaled advances and returns the distance gained since the start: an advance of 2 at
 * modifier 1.5 adds 3.
 */
#include "race/distance_handler.h"

namespace race {

float DistanceHandler::SetCurrentPosition(float xDistance, bool closeToShootingRange, float distanceModifier,
                                          float shootingDistanceModifier) {
    // Advances made while counting is off are dropped, not added later.
    if (!canCalcualte) return 0.0f;
    currentPosition += (closeToShootingRange ? shootingDistanceModifier : distanceModifier) * xDistance;
    return currentPosition - startingPosition;
}

}  // namespace race
