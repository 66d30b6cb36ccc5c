/*
 * Turns the code of a claim reply into log text, using the decimal number where no name fits.
 */
#include "profile/reward_claim_response.h"

namespace {

template <class E>
std::string NameOr(E code, const char* name) {
    return name != nullptr ? std::string(name) : std::to_string(static_cast<int>(code));
}

}  // namespace

std::string RewardClaimResponse::CodeName(Codes code) {
    const char* name = nullptr;
    // A value outside 0 to 3 keeps name null, so 7 gives "7".
    switch (code) {
    case Codes::UnknownError: name = "UnknownError"; break;
    case Codes::Success: name = "Success"; break;
    case Codes::Failed: name = "Failed"; break;
    case Codes::DoubleClaim: name = "DoubleClaim"; break;
    }
    return NameOr(code, name);
}
