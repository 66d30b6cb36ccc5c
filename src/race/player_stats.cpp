/*
 * Reads back the miss count that AddShots stored last.
 */
#include "race/player_stats.h"

#include "race/race_services.h"

namespace race {

int PlayerStats::GetLastMissedShot() const {
    if (shotsPerRange.empty()) {
        RaceServices::Current().LogEngineError("No shots were fired. Potential cheater");
        return 0;
    }
    // AddShots leaves the index one past its entry: after two ranges it is 2 and the last count
    // sits at 1.
    const int last = shootingRangeIndex - 1;
    if (last < 0 || static_cast<std::size_t>(last) >= shotsPerRange.size()) return 0;
    return shotsPerRange[static_cast<std::size_t>(last)];
}

}  // namespace race
