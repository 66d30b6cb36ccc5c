/*
 * Splits the text at its semicolons: "Spain;12;x" gives country "Spain" and index 12, and later
 * parts are ignored.
 */
#include "profile/location_reply.h"

#include <exception>

LocationReply LocationReply::Read(const std::string& text) {
    LocationReply reply;
    const std::size_t split = text.find(';');
    reply.country = text.substr(0, split);
    if (split == std::string::npos) return reply;
    reply.hasIndex = true;
    std::string rest = text.substr(split + 1);
    rest = rest.substr(0, rest.find(';'));
    try {
        std::size_t used = 0;
        // stoi stops at the first non-digit, so "12abc" reads as 12.
        const int index = std::stoi(rest, &used);
        if (used > 0) reply.nationality = index;
    } catch (const std::exception&) {
        // Not a number, or out of an int's range: no index.
    }
    return reply;
}
