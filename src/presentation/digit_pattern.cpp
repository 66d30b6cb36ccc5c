#include "presentation/digit_pattern.h"

#include <string>

std::string DigitPattern::Format(int64_t value, int groups) {
    if (groups < 1) groups = 1;
    const bool negative = value < 0;
    // The magnitude as unsigned, so that the lowest 64-bit value is safe too.
    uint64_t magnitude = negative ? uint64_t(0) - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);

    // Digits from the right; a zero value still writes its one digit.
    char digits[24];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);

    const int places = groups * 3;
    // Place p (0 = leftmost) of the pattern holds digit index places-1-p from the right,
    // if the number has that many digits. Extra digits widen the leftmost group.
    std::string out;
    out.reserve(static_cast<size_t>(places + groups + count + 1));
    bool signWritten = !negative;
    const int extra = count > places ? count - places : 0;
    for (int p = -extra; p < places; ++p) {
        if (p > 0 && p % 3 == 0) out.push_back(' ');
        const int fromRight = places - 1 - p;
        if (fromRight >= count) continue;
        if (!signWritten) {
            out.push_back('-');
            signWritten = true;
        }
        out.push_back(digits[fromRight]);
    }
    return out;
}
