/*
 * Turns the message code of a race-end reply into its enumerator's name, or into its decimal
 * number when no enumerator matches, so a code of 3 gives "3".
 */
#include "profile/race_end_response.h"

namespace {

template <class E>
std::string NameOr(E code, const char* name) {
    return name != nullptr ? std::string(name) : std::to_string(static_cast<int>(code));
}

}  // namespace

std::string RaceEndResponse::CodeName(Codes code) {
    const char* name = nullptr;
    switch (code) {
    case Codes::UnknownError: name = "UnknownError"; break;
    case Codes::Success: name = "Success"; break;
    case Codes::Failed: name = "Failed"; break;
    case Codes::NotValidResultToken: name = "NotValidResultToken"; break;
    }
    return NameOr(code, name);
}
