#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/json_fields.h"
#include "profile/coded_reply.h"

// The reply of "tournamentJoin.php".
struct JoinTournamentResponse {
    enum class JoinCodes : int {
        UnknownError = 0,
        Joined = 1,
        NotEnoughGems = 2,
        NoValidSeasonPass = 3,
        NotEnoughCoins = 4,
        NotValidToken = 5,
        NoTournamentData = 6,
        OutOfDateStartAndDateEnd = 7,
        WrongUserStage = 8,
        AdminError = 9,
        DuplicateJoin = 10,
    };

    struct Data {
        std::string playToken;
        int activeMiletone = 0;  // the server's spelling
        int coins = 0;
        int diamonds = 0;

        FIVESHOT_FIELDS(Data, playToken, activeMiletone, coins, diamonds)
    };

    JoinCodes message_code = JoinCodes::UnknownError;
    std::optional<Data> data;

    FIVESHOT_FIELDS(JoinTournamentResponse, message_code, data)

    // Read with its message code required (coded_reply.h).
    static engine::JsonResult<JoinTournamentResponse> FromReply(std::string_view text, engine::KeyMatch match) {
        return ReadCodedReply<JoinTournamentResponse>(text, match);
    }

    // The member's name, or its number when the code has no member.
    static std::string CodeName(JoinCodes code);
};
