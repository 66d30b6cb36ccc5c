/*
 * Looks up a best time by venue and discipline, answering 0 for a discipline outside the list.
 */
#include "competitions/stage_info.h"

float StageInfo::PersonalBest(int venueIndex, int discipline) const {
    const std::vector<float>& times = venueIndex == 0 ? Venue1pb : Venue2pb;
    if (discipline < 0 || discipline >= static_cast<int>(times.size())) {
        return 0.0f;
    }
    return times[static_cast<std::size_t>(discipline)];
}
