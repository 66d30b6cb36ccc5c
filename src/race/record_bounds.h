#pragma once

#include <string>
#include <vector>

namespace race {

struct MatchInfo;
struct TrackAsset;

// What one race can hold of a match record's counts: the targets of each shooting range of the
// track it is raced on.
struct RecordLimits {
    // Targets of each range in track order (the most of any of its stands).
    std::vector<int> targetsPerRange;

    int TargetsOfRange(int rangeIndex) const;  // the most of any range past the last one
    int TotalTargets() const;

    static RecordLimits Of(const TrackAsset& track);
};

// Brings the counts, indexes, amounts and times of a match record inside what the race holds:
// misses 0 to the targets of the track (per range for a computer skier's plan), the eleven card
// attributes 0 to `maxAttributePower`, the loadout power 0 to the top of the power scale,
// nations and name colours to their tables, times and speed limits finite and non-negative.
// A value outside is clamped; the result holds one line per value changed, naming it.
std::vector<std::string> BoundMatchRecord(MatchInfo& match, const RecordLimits& limits);

}  // namespace race
