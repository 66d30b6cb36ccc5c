#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "boxes_shop/boxes_gained.h"
#include "engine/json_fields.h"
#include "profile/coded_reply.h"

// The reply of "tournamentPlayEnd.php".
struct RaceEndResponse {
    // There is no member 3.
    enum class Codes : int { UnknownError = 0, Success = 1, Failed = 2, NotValidResultToken = 4 };

    struct Data {
        std::string trophies;  // amounts gained, as the server writes them
        std::string coins;
        std::string stars;
        std::optional<BoxesGained> boxes;
        int wins = 0;
        int loses = 0;

        FIVESHOT_FIELDS(Data, trophies, coins, stars, boxes, wins, loses)
    };

    Codes message_code = Codes::UnknownError;
    Data data;  // present with empty fields when the reply has none

    FIVESHOT_FIELDS(RaceEndResponse, message_code, data)

    // Read with its message code required (coded_reply.h).
    static engine::JsonResult<RaceEndResponse> FromReply(std::string_view text, engine::KeyMatch match) {
        return ReadCodedReply<RaceEndResponse>(text, match);
    }

    static std::string CodeName(Codes code);
};
