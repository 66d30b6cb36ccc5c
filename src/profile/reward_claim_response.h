/*
 * Holds the reply to a reward claim as a message code and a data record, and reads it from text
 * through ReadCodedReply.
 */
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "boxes_shop/box_opening_data.h"
#include "engine/json_fields.h"
#include "profile/coded_reply.h"

// The reply of "tournamentClaimReward.php".
struct RewardClaimResponse {
    // Success has to stay 1, because LogCode in server_api.cpp compares the plain number and dumps
    // the reply for any other.
    enum class Codes : int { UnknownError = 0, Success = 1, Failed = 2, DoubleClaim = 3 };

    struct Data {
        std::string playToken;  // the tournament's new play token
        int activeMilestoneId = 0;
        int activeMilestoneKey = 0;
        std::optional<BoxOpeningData> rewardResultChest;
        std::string rewardResultCard;  // "cardId;cardsGained;coinsGained;isNew"

        FIVESHOT_FIELDS(Data, playToken, activeMilestoneId, activeMilestoneKey, rewardResultChest, rewardResultCard)
    };

    // Starts as UnknownError, so a record that was never filled does not look like a success.
    Codes message_code = Codes::UnknownError;
    Data data;

    FIVESHOT_FIELDS(RewardClaimResponse, message_code, data)

    // Read with its message code required (coded_reply.h).
    static engine::JsonResult<RewardClaimResponse> FromReply(std::string_view text, engine::KeyMatch match) {
        return ReadCodedReply<RewardClaimResponse>(text, match);
    }

    static std::string CodeName(Codes code);
};
