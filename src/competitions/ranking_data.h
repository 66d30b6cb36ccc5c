#pragma once

#include "engine/json_fields.h"

#include <memory>
#include <vector>

#include "competitions/ranking_user_data.h"

// The national ranking: the player's own position and the ranked players, first = position 1.
struct RankingData {
    static inline std::shared_ptr<RankingData> instance;

    int MyPosition = 0;
    std::vector<RankingUserData> PlayerInfo;

    FIVESHOT_FIELDS(RankingData, MyPosition, PlayerInfo)
};
