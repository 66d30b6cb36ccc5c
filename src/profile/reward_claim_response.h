#pragma once

#include <optional>
#include <string>

#include "boxes_shop/box_opening_data.h"
#include "engine/json_fields.h"

// The reply of "tournamentClaimReward.php".
struct RewardClaimResponse {
    enum class Codes : int { UnknownError = 0, Success = 1, Failed = 2, DoubleClaim = 3 };

    struct Data {
        std::string playToken;  // the tournament's new play token
        int activeMilestoneId = 0;
        int activeMilestoneKey = 0;
        std::optional<BoxOpeningData> rewardResultChest;
        std::string rewardResultCard;  // "cardId;cardsGained;coinsGained;isNew"

        FIVESHOT_FIELDS(Data, playToken, activeMilestoneId, activeMilestoneKey, rewardResultChest, rewardResultCard)
    };

    Codes message_code = Codes::UnknownError;
    Data data;

    FIVESHOT_FIELDS(RewardClaimResponse, message_code, data)

    static std::string CodeName(Codes code);
};
