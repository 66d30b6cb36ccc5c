#pragma once

#include <string>
#include <string_view>

#include "engine/json_fields.h"
#include "profile/coded_reply.h"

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

    // Read with its message code required (coded_reply.h).
    static engine::JsonResult<ResetTournamentResponse> FromReply(std::string_view text, engine::KeyMatch match) {
        return ReadCodedReply<ResetTournamentResponse>(text, match);
    }

    static std::string CodeName(Codes code);
};
