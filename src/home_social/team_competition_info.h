/*
 * Holds one team competition as a plain record with its JSON field list; every member starts at
 * zero or empty.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/json_fields.h"

// One team competition.
struct TeamCompetitionInfo {
    int ID = 0;
    std::string Description;
    std::vector<int> StageValues;
    std::vector<int> Rewards;
    std::vector<int> PremiumRewards;
    // At 0 the screen shows an empty bar.
    int TotalRequired = 0;
    std::string StartDateTime;
    std::string EndDateTime;

    FIVESHOT_FIELDS(TeamCompetitionInfo, ID, Description, StageValues, Rewards, PremiumRewards, TotalRequired,
                    StartDateTime, EndDateTime)
};
