#include "profile/join_tournament_response.h"

namespace {

template <class E>
std::string NameOr(E code, const char* name) {
    return name != nullptr ? std::string(name) : std::to_string(static_cast<int>(code));
}

}  // namespace

std::string JoinTournamentResponse::CodeName(JoinCodes code) {
    const char* name = nullptr;
    switch (code) {
    case JoinCodes::UnknownError: name = "UnknownError"; break;
    case JoinCodes::Joined: name = "Joined"; break;
    case JoinCodes::NotEnoughGems: name = "NotEnoughGems"; break;
    case JoinCodes::NoValidSeasonPass: name = "NoValidSeasonPass"; break;
    case JoinCodes::NotEnoughCoins: name = "NotEnoughCoins"; break;
    case JoinCodes::NotValidToken: name = "NotValidToken"; break;
    case JoinCodes::NoTournamentData: name = "NoTournamentData"; break;
    case JoinCodes::OutOfDateStartAndDateEnd: name = "OutOfDateStartAndDateEnd"; break;
    case JoinCodes::WrongUserStage: name = "WrongUserStage"; break;
    case JoinCodes::AdminError: name = "AdminError"; break;
    case JoinCodes::DuplicateJoin: name = "DuplicateJoin"; break;
    }
    return NameOr(code, name);
}
