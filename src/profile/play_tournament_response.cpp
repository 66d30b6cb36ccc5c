#include "profile/play_tournament_response.h"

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

engine::JsonResult<PlayTournamentResponse> PlayTournamentResponse::FromReply(std::string_view text,
                                                                             engine::KeyMatch match) {
    engine::JsonParse parsed = engine::JsonFields::Parse(text);
    if (parsed.Failed()) {
        return {std::nullopt, std::move(parsed.error)};
    }
    if (parsed.blank) {
        return {};
    }
    if (!parsed.value.is_object()) {
        return {std::nullopt, "JSON parse error: the play-start reply is not an object"};
    }
    PlayTournamentResponse response;
    const nlohmann::json* code = engine::json_detail::FindKey(parsed.value, "message_code", match);
    if (code != nullptr && !code->is_null()) {
        int number = 0;
        std::string error;
        if (!engine::json_detail::ReadInteger(*code, number, engine::json_detail::JsonPath{nullptr, "message_code"},
                                              error)) {
            return {std::nullopt, std::move(error)};
        }
        response.message_code = static_cast<Codes>(number);
    }
    const nlohmann::json* data = engine::json_detail::FindKey(parsed.value, "data", match);
    if (data != nullptr && !data->is_null()) {
        std::string error;
        response.data = race::MatchInfo::FromJson(data->dump(), &error);
        if (!error.empty()) {
            return {std::nullopt, "data: " + error};
        }
        response.dataJson = nlohmann::ordered_json::parse(data->dump(), nullptr, false);
    }
    return {std::move(response), std::string()};
}
