#include "presentation/digit_pattern.h"

#include <string>

std::string DigitPattern::Format(int64_t value, int groups)
{
    if (groups < 1) groups = 1;
    const bool negative = value < 0;
    // Work on the magnitude as unsigned so that the lowest 64-bit value is safe.
    uint64_t magnitude = negative ? uint64_t(0) - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    std::string digits = std::to_string(magnitude);
    if (magnitude == 0) digits = "0";

    const size_t places = static_cast<size_t>(groups) * 3;
    std::string out;
    if (digits.size() >= places) {
        // Extra digits widen the leftmost group.
        const size_t lead = digits.size() - (places - 3);
        if (negative) out += '-';
        out += digits.substr(0, lead);
        for (size_t i = lead; i < digits.size(); i += 3) {
            out += ' ';
            out += digits.substr(i, 3);
        }
        return out;
    }

    // Pad to the full width with markers for the empty places, then write group by group.
    const std::string padded = std::string(places - digits.size(), '\0') + digits;
    bool signWritten = !negative;
    for (size_t g = 0; g < static_cast<size_t>(groups); ++g) {
        if (g > 0) out += ' ';
        for (size_t i = g * 3; i < g * 3 + 3; ++i) {
            if (padded[i] == '\0') continue;
            if (!signWritten) {
                out += '-';
                signWritten = true;
            }
            out += padded[i];
        }
    }
    return out;
}
