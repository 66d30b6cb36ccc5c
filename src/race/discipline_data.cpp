/*
 * Turns a distance into an alpha by limiting a linear ratio to the two alpha bounds.
 */
#include "race/discipline_data.h"

#include <algorithm>

namespace race {

float OpacityData::AlphaAt(float distance) const {
    float t;
    if (maxDistance != minDistance) t = (distance - minDistance) / (maxDistance - minDistance);
    else t = distance > minDistance ? maxAlpha : minAlpha;
    // The ratio is cut off, not rescaled: distances 10 to 20 with alphas 0.2 to 1 give 0.2 at 11
    // and 0.5 at 15. std::clamp needs its bounds in order, hence the min and max.
    return std::clamp(t, std::min(minAlpha, maxAlpha), std::max(minAlpha, maxAlpha));
}

}  // namespace race
