/*
 * Turns the code of a reset reply into text for the log: its name, or its decimal digits when it
 * has none.
 */
#include "profile/reset_tournament_response.h"

namespace {

template <class E>
std::string NameOr(E code, const char* name) {
    return name != nullptr ? std::string(name) : std::to_string(static_cast<int>(code));
}

}  // namespace

std::string ResetTournamentResponse::CodeName(Codes code) {
    const char* name = nullptr;
    // A value outside 0 to 5 matches no case and leaves name null, so 9 gives "9".
    switch (code) {
    case Codes::UnknownError: name = "UnknownError"; break;
    case Codes::Success: name = "Success"; break;
    case Codes::NotEnoughGems: name = "NotEnoughGems"; break;
    case Codes::NoValidSeasonPass: name = "NoValidSeasonPass"; break;
    case Codes::NotEnoughCoins: name = "NotEnoughCoins"; break;
    case Codes::NotValidToken: name = "NotValidToken"; break;
    }
    return NameOr(code, name);
}
