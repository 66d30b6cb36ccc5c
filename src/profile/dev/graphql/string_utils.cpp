/*
 * Translates between plain characters and their two-character escapes, both ways from the one
 * table escapeMapping, so a new entry there serves both methods.
 */
#include "profile/dev/graphql/string_utils.h"

namespace Modules::GraphQL {

// Each input character is looked up once and the output is not scanned again, so added backslashes
// are not escaped a second time.
std::string StringUtils::EscapeString(std::string_view str) {
    std::string out;
    out.reserve(str.size());
    for (const char c : str) {
        bool escaped = false;
        for (const auto& [plain, escape] : escapeMapping) {
            if (c == plain) {
                out += escape;
                escaped = true;
                break;
            }
        }
        if (!escaped) {
            out += c;
        }
    }
    return out;
}

std::string StringUtils::UnescapeString(std::string_view str) {
    std::string out;
    out.reserve(str.size());
    for (std::size_t i = 0; i < str.size(); ++i) {
        // A backslash at the very end has no partner and is copied as it stands.
        if (str[i] == '\\' && i + 1 < str.size()) {
            bool matched = false;
            for (const auto& [plain, escape] : escapeMapping) {
                // Only the character after the backslash is compared, since each escape in the
                // table starts with one.
                if (str[i + 1] == escape[1]) {
                    out += plain;
                    matched = true;
                    break;
                }
            }
            if (matched) {
                // Steps over the escape's second character; the loop's own increment passes the
                // backslash.
                ++i;
                continue;
            }
        }
        out += str[i];
    }
    return out;
}

}  // namespace Modules::GraphQL
