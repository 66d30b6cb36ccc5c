#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/json_fields.h"
#include "race/match_info.h"

// The reply of "tournamentPlayStart.php": the outcome and the match record of the race to
// run. It is read by exact key names only.
struct PlayTournamentResponse {
    enum class Codes : int {
        UnknownError = 0,
        Success = 1,
        NotSignedInTournament = 2,
        MustReset = 3,
        NotValidToken = 4
    };

    Codes message_code = Codes::UnknownError;
    std::shared_ptr<race::MatchInfo> data;
    // The reply's match record as it came, for the log dump.
    nlohmann::ordered_json dataJson;

    // The top level must be an object; keys fill the fields whose names they equal exactly.
    static engine::JsonResult<PlayTournamentResponse> FromReply(std::string_view text, engine::KeyMatch match);

    static std::string CodeName(Codes code);
};
