#pragma once

namespace race {

class DistanceHandler {
public:
    DistanceHandler(float startingPosition, float currentPosition)
        : startingPosition(startingPosition), currentPosition(currentPosition) {}

    // Adds this frame's advance, scaled by the modifier near or away from a range; 0 while
    // counting is not allowed yet.
    float SetCurrentPosition(float xDistance, bool closeToShootingRange, float distanceModifier,
                             float shootingDistanceModifier);
    void AllowCalculateDistance(bool allowed) { canCalcualte = allowed; }

    float startingPosition;
    float currentPosition;
    bool canCalcualte = false;
};

}  // namespace race
