/*
 * Checks the number and time formatters through tables of input and exact expected text, with no
 * engine or fixture behind them. The cases sit mainly at the edges: zero, negative values, missing
 * digit groups, cut-off fractions and broken UTF-8.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "presentation/digit_pattern.h"
#include "presentation/time_formatter.h"

namespace {

// The group count is a minimum: 1234567 in two groups keeps its surplus digits in front as "1234
// 567". A minus sign stays with the first digit, after the blanks.
TEST(DigitPattern, FillsPlacesFromTheRightWithFixedBlanks) {
    struct Case {
        int64_t value;
        int groups;
        const char* text;
    };
    const Case cases[] = {
        {1500000, 3, "1 500 000"},
        {1500, 3, " 1 500"},
        {50, 3, "  50"},
        {1200, 3, " 1 200"},
        {12, 2, " 12"},
        {1500, 2, "1 500"},
        {0, 3, "  0"},
        {0, 2, " 0"},
        {-1500, 3, " -1 500"},
        {-5, 3, "  -5"},
        {1234567890, 3, "1234 567 890"},
        {1234567, 2, "1234 567"},
        {999999999, 3, "999 999 999"},
    };
    for (const Case& c : cases) EXPECT_EQ(DigitPattern::Format(c.value, c.groups), c.text) << c.value;
    // INT64_MIN has no positive counterpart in int64_t, so simply negating it would overflow.
    EXPECT_EQ(DigitPattern::Amount(INT64_MIN).substr(0, 2), "-9");
}

// Fractions are cut, not rounded (59.999 gives 59.99), and hours wrap at 24, so 90000 seconds, 25
// hours, read 01:00:00.00.
TEST(TimeFormatter, RaceTimes) {
    struct Case {
        float seconds;
        const char* text;
    };
    const Case cases[] = {
        {0.0f, "N/A"},
        {0.004f, "00:00:00.00"},
        {83.456f, "00:01:23.45"},
        {3725.5f, "01:02:05.50"},
        {90000.0f, "01:00:00.00"},
        {-12.5f, "N/A"},
        {59.999f, "00:00:59.99"},
    };
    for (const Case& c : cases) EXPECT_EQ(TimeFormatter::FormatRaceTime(c.seconds), c.text) << c.seconds;
}

// Smaller units are dropped: 192'600'000 ms is 2 days 5.5 hours and gives "2d 5h".
TEST(TimeFormatter, RemainingTimesKeepTheTwoLargestUnits) {
    using std::chrono::milliseconds;
    const TimeFormatter::UnitMarks en;
    struct Case {
        int64_t ms;
        bool showMS;
        const char* text;
    };
    const Case cases[] = {
        {86'400'000, false, "1d 0h"},
        {59'900, false, "0m 59s"},
        {900, false, ""},
        {3'661'000, false, "1h 1m"},
        {192'600'000, false, "2d 5h"},
        {725'000, false, "12m 5s"},
        {45'250, true, "45s 250m"},
        {900, true, "0s 900m"},
        {0, true, "0s 0m"},
        {-1, true, ""},
        {-5000, false, ""},
        {10'800'000, false, "3h 0m"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TimeFormatter::FormatRemainingTime(milliseconds(c.ms), c.showMS, en), c.text) << c.ms;
}

TEST(TimeFormatter, UnitMarksAreWholeFirstCharacters) {
    EXPECT_EQ(TimeFormatter::FirstCharacter("Tage"), "T");
    EXPECT_EQ(TimeFormatter::FirstCharacter("дней"), "д");
    EXPECT_EQ(TimeFormatter::FirstCharacter(""), "");
    EXPECT_EQ(TimeFormatter::FirstCharacter("\xD0"), "\xD0") << "a cut sequence does not read past the end";
    // 0.0625 is exact in binary, so 62.5 is a true tie.
    EXPECT_EQ(TimeFormatter::ToMilliseconds(0.0625), 63) << "halves away from zero";
    EXPECT_EQ(TimeFormatter::ToMilliseconds(-0.0625), -63);
}

}  // namespace
