#pragma once

#include <memory>
#include <vector>

#include "race/opponent_info.h"

namespace race {

// The order of a race's results, shared by the match end, the post-match screen and the race
// runner: missing entries first, then the finishers by ascending time, then every entry with a
// result of 0 or less (not finished; a result that is not a number counts as such), whose order
// among themselves is not defined.
bool MatchResultComaprer(const std::shared_ptr<OpponentInfo>& x, const std::shared_ptr<OpponentInfo>& y);

// Sorts the entries in place by the order of results.
void SortByResult(std::vector<std::shared_ptr<OpponentInfo>>& entries);

// What the match end reports of the local skier, read from entries already in result order.
struct MatchStanding {
    static constexpr float kNoBestResult = 999999.0f;

    float bestResult = kNoBestResult;  // the smallest positive result; 999999 when there is none
    bool hasLocalEntry = false;
    int place = 1;  // the local entry's 1-based place; 1 without a local entry
    int missedTargets = 0;
    float result = 0.0f;  // the local entry's result; 0 without one

    float difference() const { return result - bestResult; }
    // A new personal best to check: none held yet (0), or one slower than this result.
    bool checkRecords(float personalBest) const { return personalBest > result || personalBest == 0.0f; }
};

// One walk over entries in result order.
MatchStanding StandingOf(const std::vector<std::shared_ptr<OpponentInfo>>& sorted);

// Sorts the entries in place and reads the standing from them: the match end's result steps.
MatchStanding SortAndStand(std::vector<std::shared_ptr<OpponentInfo>>& entries);

}  // namespace race
