/*
 * Puts a race's entries in result order and reads the local skier's standing from them. Sorting
 * has to come first, since a place is an index plus one; SortAndStand keeps the two steps
 * together.
 */
#include "race/match_results.h"

#include <algorithm>
#include <cmath>

namespace race {

namespace {

bool Finished(const OpponentInfo& entry) { return std::isfinite(entry.result) && entry.result > 0.0f; }

}  // namespace

// Two unfinished entries compare as equal in both directions, which the stable sort needs and
// which leaves them in their incoming order: results 0, 62.5 and 58.1 become 58.1, 62.5 and 0.
bool MatchResultComaprer(const std::shared_ptr<OpponentInfo>& x, const std::shared_ptr<OpponentInfo>& y) {
    if (!x) return static_cast<bool>(y);
    if (!y) return false;
    if (!Finished(*x)) return false;
    if (!Finished(*y)) return true;
    return x->result < y->result;
}

void SortByResult(std::vector<std::shared_ptr<OpponentInfo>>& entries) {
    std::stable_sort(entries.begin(), entries.end(), MatchResultComaprer);
}

MatchStanding StandingOf(const std::vector<std::shared_ptr<OpponentInfo>>& sorted) {
    MatchStanding standing;
    for (size_t i = 0; i < sorted.size(); ++i) {
        const std::shared_ptr<OpponentInfo>& entry = sorted[i];
        if (!entry) continue;
        if (Finished(*entry) && entry->result < standing.bestResult) standing.bestResult = entry->result;
        if (entry->isUser) {
            standing.hasLocalEntry = true;
            standing.place = static_cast<int>(i) + 1;
            standing.missedTargets = entry->missedTargets;
            standing.result = std::isfinite(entry->result) ? entry->result : 0.0f;
        }
    }
    return standing;
}

MatchStanding SortAndStand(std::vector<std::shared_ptr<OpponentInfo>>& entries) {
    SortByResult(entries);
    return StandingOf(entries);
}

}  // namespace race
