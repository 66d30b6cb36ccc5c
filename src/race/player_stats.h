#pragma once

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
        if (static_cast<size_t>(shootingRangeIndex) >= shotsPerRange.size())
            shotsPerRange.resize(static_cast<size_t>(shootingRangeIndex) + 1, 0);
        shotsPerRange[static_cast<size_t>(shootingRangeIndex)] = missed;
        ++shootingRangeIndex;
    }

    // The misses of the range last recorded; 0 before the first range.
    int GetLastMissedShot() const {
        const int last = shootingRangeIndex - 1;
        if (last < 0 || static_cast<size_t>(last) >= shotsPerRange.size()) return 0;
        return shotsPerRange[static_cast<size_t>(last)];
    }
};

}  // namespace race
