#pragma once

#include "engine/json_fields.h"

#include <cstdint>
#include <string>
#include <vector>

#include "competitions/milestone_data.h"
#include "competitions/payment_info.h"

// A tournament's state by time, as the screens and actions use it.
enum class TournamentState {
    NotStarted,     // the start has not passed
    Running,        // started, not ended and not completed
    OverForPlayer,  // started, ended or completed, rewards can still be claimed
    Closed,         // the collection has ended
};

// One tournament. Times are unix seconds (UTC).
struct TournamentData {
    std::string pictureId;
    std::string joinToken;
    std::string resetToken;
    std::string playToken;
    int tournamentID = 0;
    std::string tournamentName;
    bool isJoined = false;
    int tries = 0;
    int dateStart = 0;
    int dateEnd = 0;
    int dateCollection = 0;
    int loses = 0;
    int wins = 0;
    int activeMilestoneId = 0;
    int activeMilestoneKey = 0;
    bool hasUnclaimedReward = false;
    std::vector<MilestoneData> milestones;
    std::vector<PaymentInfo> entryPayments;
    std::vector<PaymentInfo> resetPayments;

    bool HasStarted(std::int64_t nowUnix) const;
    bool HasEnded(std::int64_t nowUnix) const;
    bool HasCollectionEnded(std::int64_t nowUnix) const;
    // Every milestone won and claimed; a tournament without milestones counts as completed.
    bool isCompleted() const;
    TournamentState StateAt(std::int64_t nowUnix) const;
    bool hasUnclaimedRewardCalculated() const;
    // The first won and unclaimed milestone; none (with an error line) otherwise.
    const MilestoneData* GetUnclaimedReward() const;
    // The milestone the player is at; the last one (reported remotely) when all are done;
    // none for a tournament without milestones.
    const MilestoneData* GetActiveMilestone() const;

    FIVESHOT_FIELDS(TournamentData, pictureId, joinToken, resetToken, playToken, tournamentID, tournamentName, isJoined,
                    tries, dateStart, dateEnd, dateCollection, loses, wins, activeMilestoneId, activeMilestoneKey,
                    hasUnclaimedReward, milestones, entryPayments, resetPayments)
};
