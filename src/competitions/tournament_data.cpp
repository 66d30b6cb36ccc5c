/*
 * Answers questions about one tournament from its dates and milestones, without changing it. The
 * caller passes the current time, so that several answers can rest on the same instant. StateAt
 * combines the date tests with completion, while the milestone lookups return pointers into the
 * milestones vector, valid only until that vector changes or the record goes.
 */
#include "competitions/tournament_data.h"

#include <algorithm>

#include "engine/log.h"
#include "profile/remote_logger.h"

namespace {
// A unix time has passed when it lies strictly before now.
bool HasPassed(int timestamp, std::int64_t nowUnix) { return static_cast<std::int64_t>(timestamp) < nowUnix; }
}  // namespace

bool TournamentData::HasStarted(std::int64_t nowUnix) const { return HasPassed(dateStart, nowUnix); }
bool TournamentData::HasEnded(std::int64_t nowUnix) const { return HasPassed(dateEnd, nowUnix); }
bool TournamentData::HasCollectionEnded(std::int64_t nowUnix) const { return HasPassed(dateCollection, nowUnix); }

bool TournamentData::isCompleted() const {
    return std::all_of(milestones.begin(), milestones.end(),
                       [](const MilestoneData& milestone) { return milestone.milestoneCompleted(); });
}

// The order decides: a collection that has ended wins over completion. With start 100, end 200 and
// collection end 300, an uncompleted tournament is NotStarted at 100, Running at 200,
// OverForPlayer at 201 and 300, and Closed at 301.
TournamentState TournamentData::StateAt(std::int64_t nowUnix) const {
    if (!HasStarted(nowUnix)) return TournamentState::NotStarted;
    if (HasCollectionEnded(nowUnix)) return TournamentState::Closed;
    if (HasEnded(nowUnix) || isCompleted()) return TournamentState::OverForPlayer;
    return TournamentState::Running;
}

bool TournamentData::hasUnclaimedRewardCalculated() const {
    return std::any_of(milestones.begin(), milestones.end(),
                       [](const MilestoneData& milestone) { return milestone.rewardUnclaimed(); });
}

const MilestoneData* TournamentData::GetUnclaimedReward() const {
    for (const MilestoneData& milestone : milestones) {
        if (milestone.rewardUnclaimed()) {
            return &milestone;
        }
    }
    engine::Log::Error("There is no unclaimed error");
    return nullptr;
}

const MilestoneData* TournamentData::GetActiveMilestone() const {
    for (const MilestoneData& milestone : milestones) {
        if (milestone.rewardUnclaimed()) {
            return &milestone;
        }
    }
    // Reached only when nothing waits to be claimed, so an unclaimed reward comes before the next
    // unwon milestone.
    for (const MilestoneData& milestone : milestones) {
        if (!milestone.won) {
            return &milestone;
        }
    }
    if (milestones.empty()) {
        return nullptr;
    }
    RemoteLogger::LogEngineError("Could not find ActiveMilestone locally...Returning last milestone");
    return &milestones.back();
}
