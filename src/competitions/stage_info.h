#pragma once

#include "engine/json_fields.h"

#include <string>
#include <vector>

// One stage (arena): its venues, unlocks, trophy milestones and the player's best times.
struct StageInfo {
    int ID = 0;
    std::string Name;
    std::string Venue1Name;
    std::string Venue2Name;
    int Venue1Nation = 0;
    int Venue2Nation = 0;
    std::vector<int> CardUnlockIds;
    std::vector<int> RewardMilestones;
    std::vector<int> RewardAmounts;
    std::vector<std::string> RewardTypes;
    std::vector<int> RewardsCollected;
    std::vector<float> Venue1pb;
    std::vector<float> Venue2pb;

    // Personal best at the first (venueIndex 0) or second venue for a discipline; 0 when absent.
    float PersonalBest(int venueIndex, int discipline) const;

    FIVESHOT_FIELDS(StageInfo, ID, Name, Venue1Name, Venue2Name, Venue1Nation, Venue2Nation, CardUnlockIds,
                    RewardMilestones, RewardAmounts, RewardTypes, RewardsCollected, Venue1pb, Venue2pb)
};
