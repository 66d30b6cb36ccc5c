#pragma once

#include <cstdint>
#include <string>

// The custom digit patterns "### ### ###" (amounts and prices) and "### ###" (card
// counts). Digits fill the places from the right; a place without a digit writes
// nothing, but the blanks between the groups are always written, so small numbers
// carry leading blanks that line amounts up on screen:
//   1500000 -> "1 500 000", 1500 -> " 1 500", 50 -> "  50"; with two groups 12 -> " 12".
// The output never depends on the device's number settings.
//
// Cases the pattern itself leaves open, decided here because prices, balances and
// results reach it:
// - 0 writes the single digit "0" in the last place ("  0"), so a price or balance
//   of nothing never shows as an empty label.
// - A negative value writes its minus sign directly before its first digit and keeps
//   the blanks of the empty groups: -1500 -> " -1 500", -5 -> "  -5".
// - More digits than places: the extra digits join the leftmost group, as a
//   placeholder pattern does: 1234567890 -> "1234 567 890".
class DigitPattern {
public:
    // groups is the number of "###" groups of the pattern (3 or 2 in the game).
    static std::string Format(int64_t value, int groups);

    // "### ### ###"
    static std::string Amount(int64_t value) { return Format(value, 3); }
    // "### ###"
    static std::string CardCount(int64_t value) { return Format(value, 2); }
};
