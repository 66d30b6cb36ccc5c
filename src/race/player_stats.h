#pragma once

#include <cstddef>
#include <vector>

namespace race {

// A skier's live values for the HUD, and its misses per range.
struct PlayerStats {
    float speed = 0;
    float stamina = 1;
    float position = 0;
    float hearthRate = 0;
    float distanceTraveled = 0;
    float boostStatus = 0;
    std::vector<int> shotsPerRange;
    int shootingRangeIndex = 0;

    // Stores the misses under the current range index and moves on to the next range.
    void AddShots(int missed) {
        if (shootingRangeIndex < 0) shootingRangeIndex = 0;
        if (static_cast<std::size_t>(shootingRangeIndex) >= shotsPerRange.size())
            shotsPerRange.resize(static_cast<std::size_t>(shootingRangeIndex) + 1, 0);
        shotsPerRange[static_cast<std::size_t>(shootingRangeIndex)] = missed;
        ++shootingRangeIndex;
    }

    // The misses of the range last recorded. Before any range there is nothing to run off: a
    // skier at a penalty loop without a single shot behind it has skipped a range, which goes
    // to the server's error log, and it runs no loop.
    int GetLastMissedShot() const;
};

}  // namespace race
