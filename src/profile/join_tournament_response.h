#pragma once

#include <optional>
#include <string>

#include "engine/json_fields.h"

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

    // The member's name, or its number when the code has no member.
    static std::string CodeName(JoinCodes code);
};
