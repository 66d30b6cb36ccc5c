#include "profile/play_tournament_response.h"

#include <optional>

namespace {

template <class E>
std::string NameOr(E code, const char* name) {
    return name != nullptr ? std::string(name) : std::to_string(static_cast<int>(code));
}

}  // namespace

std::string PlayTournamentResponse::CodeName(Codes code) {
    const char* name = nullptr;
    switch (code) {
    case Codes::UnknownError: name = "UnknownError"; break;
    case Codes::Success: name = "Success"; break;
    case Codes::NotSignedInTournament: name = "NotSignedInTournament"; break;
    case Codes::MustReset: name = "MustReset"; break;
    case Codes::NotValidToken: name = "NotValidToken"; break;
    }
    return NameOr(code, name);
}

namespace {

// The reply as it travels; the match record is kept as a tree for the race's own reader and the log.
struct PlayStartReply {
    // Required: every reaction follows from it (coded_reply.h).
    std::optional<PlayTournamentResponse::Codes> message_code;
    nlohmann::json data;
    FIVESHOT_FIELDS(PlayStartReply, message_code, data)
};

}  // namespace

engine::JsonResult<PlayTournamentResponse> PlayTournamentResponse::FromReply(std::string_view text,
                                                                             engine::KeyMatch match) {
    engine::JsonResult<PlayStartReply> reply = engine::JsonFields::Read<PlayStartReply>(text, match);
    if (reply.Failed()) {
        return {std::nullopt, std::move(reply.error)};
    }
    if (!reply.HasValue()) {
        return {};
    }
    if (!reply.value->message_code) {
        return {std::nullopt, "the reply carries no message code"};
    }
    PlayTournamentResponse response;
    response.message_code = *reply.value->message_code;
    const nlohmann::json& data = reply.value->data;
    if (!data.is_null()) {
        std::string error;
        response.data = race::MatchInfo::FromJson(data.dump(), &error);
        if (!error.empty()) {
            return {std::nullopt, "data: " + error};
        }
        // The entries are the match itself: a record whose entries are not a list cannot be raced, so
        // the play start fails as unreadable rather than starting a race with nobody in it.
        const auto opponents = data.find("Opponents");
        if (opponents != data.end() && !opponents->is_array()) {
            return {std::nullopt, "data: Opponents is not a list"};
        }
        response.dataJson = nlohmann::ordered_json(data);
    }
    return {std::move(response), std::string(), reply.passedOver};
}
