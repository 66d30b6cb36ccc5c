#pragma once

#include <string>

#include "engine/json_fields.h"

// The reply of "tournamentReset.php/"; it carries no data.
struct ResetTournamentResponse {
    enum class Codes : int {
        UnknownError = 0,
        Success = 1,
        NotEnoughGems = 2,
        NoValidSeasonPass = 3,
        NotEnoughCoins = 4,
        NotValidToken = 5,
    };

    Codes message_code = Codes::UnknownError;

    FIVESHOT_FIELDS(ResetTournamentResponse, message_code)

    static std::string CodeName(Codes code);
};
