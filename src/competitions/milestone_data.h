#pragma once

#include "engine/json_fields.h"

#include <vector>

#include "competitions/reward_data.h"

// One milestone race of a tournament: its track, the place it asks for and its reward.
struct MilestoneData {
    int id = 0;
    int milestone = 0;
    int venueID = 0;
    int disciplineType = 0;
    bool won = false;
    bool rewardClaimed = false;
    int minPosition = 0;
    std::vector<RewardData> rewards;
    int arenaID = 0;

    bool milestoneCompleted() const { return won && rewardClaimed; }
    bool rewardUnclaimed() const { return won && !rewardClaimed; }
    // The first reward; none (with an error line) when there is none.
    const RewardData* GetDisplayReward() const;

    FIVESHOT_FIELDS(MilestoneData, id, milestone, venueID, disciplineType, won, rewardClaimed, minPosition, rewards,
                    arenaID)
};
