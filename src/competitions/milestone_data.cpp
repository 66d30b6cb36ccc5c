/*
 * Picks the reward shown for a milestone, returning a pointer into its own `rewards`.
 */
#include "competitions/milestone_data.h"

#include "engine/log.h"

const RewardData* MilestoneData::GetDisplayReward() const {
    if (rewards.empty()) {
        engine::Log::Error("Rewards were not found");
        return nullptr;
    }
    return &rewards.front();
}
