#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>

namespace Modules::GraphQL {

// JSON string escapes for texts put into GraphQL queries by hand.
class StringUtils {
public:
    // Each character and its two-character escape.
    static constexpr std::array<std::pair<char, std::string_view>, 8> escapeMapping{{
        {'"', "\\\""},
        {'/', "\\/"},
        {'\\', "\\\\"},
        {'\b', "\\b"},
        {'\f', "\\f"},
        {'\n', "\\n"},
        {'\r', "\\r"},
        {'\t', "\\t"},
    }};

    static std::string EscapeString(std::string_view str);
    // One pass from left to right: an escaped backslash followed by "n" stays a backslash and
    // "n". A backslash that starts no known escape is kept as it stands.
    static std::string UnescapeString(std::string_view str);
};

}  // namespace Modules::GraphQL
