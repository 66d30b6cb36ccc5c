// The shared remapping, race time texts and unix-time tests.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>

#include <stdexcept>
#include <string>
#include <vector>

#include "profile/extension_methods.h"
#include "profile/server_date_time.h"

namespace {

// Filled by position in the tables below, in the order of Remap's arguments with the expected
// result last, so the field order must not change.
struct RemapCase {
    float value, from1, to1, from2, to2, clamped;
};

class RemapTest : public ::testing::TestWithParam<RemapCase> {};

// The value is passed as a float, which picks the clamping overload; the integer one is tested
// separately.
TEST_P(RemapTest, ClampsIntoTheTargetRange) {
    const RemapCase& c = GetParam();
    EXPECT_FLOAT_EQ(ExtensionMethods::Remap(c.value, c.from1, c.to1, c.from2, c.to2), c.clamped);
}

// 15 on 0..10 would map to 150 and is cut to 100, and -5 is raised to 0. An empty source range
// 2..2 gives the start of the target, 7. In the last case the target runs downwards from 100 to 0:
// the plain result 50 lies below from2, which acts as the lower bound, so 100 comes out.
INSTANTIATE_TEST_SUITE_P(ExtensionMethods, RemapTest,
                         ::testing::Values(RemapCase{15, 0, 10, 0, 100, 100}, RemapCase{-5, 0, 10, 0, 100, 0},
                                           RemapCase{5, 0, 10, 0, 100, 50}, RemapCase{3, 2, 2, 7, 9, 7},
                                           RemapCase{5, 0, 10, 100, 0, 100}));

// The literal 15 is an int and so selects the overload without a clamp: 150 on a target of 0..100.
// Writing 15.0f would test the other one. An empty range 4..4 gives the start of the target, 2.
TEST(ExtensionMethods, IntegerRemapIsNotClampedAndSurvivesAnEmptyRange) {
    EXPECT_FLOAT_EQ(ExtensionMethods::Remap(15, 0.0f, 10.0f, 0.0f, 100.0f), 150.0f);
    EXPECT_FLOAT_EQ(ExtensionMethods::Remap(15, 4.0f, 4.0f, 2.0f, 100.0f), 2.0f);
}

// One time in seconds with its expected text; force asks for the hours even when they are 0.
struct TimeTextCase {
    float seconds;
    bool force;
    const char* text;
};

class TimeTextTest : public ::testing::TestWithParam<TimeTextCase> {};

TEST_P(TimeTextTest, PicksThePatternByTheLargestPart) {
    const TimeTextCase& c = GetParam();
    EXPECT_EQ(ExtensionMethods::TimeToString(c.seconds, c.force), c.text) << c.seconds;
}

// 3725 s is 1 h 2 min 5 s. Hours wrap at 24, so 90000 s (25 h) shows 1 hour and 86400 s shows
// zero. The sign is dropped. Rounding to the millisecond first matters for values like 1.13f,
// stored slightly below 1.13: a direct cut would show 01.12. Yet 59.995 is still cut to 59.99,
// while 59.9995 rounds up to a full minute.
INSTANTIATE_TEST_SUITE_P(
    ExtensionMethods, TimeTextTest,
    ::testing::Values(TimeTextCase{75.5f, false, "01:15.50"}, TimeTextCase{9.25f, false, "09.25"},
                      TimeTextCase{3725.0f, false, "1:02:05.00"}, TimeTextCase{59.999f, false, "59.99"},
                      TimeTextCase{60.0f, false, "01:00.00"}, TimeTextCase{0.0f, false, "00.00"},
                      TimeTextCase{5.0f, true, "0:00:05.00"}, TimeTextCase{90000.0f, false, "1:00:00.00"},
                      // Rounded to the millisecond before the cut.
                      TimeTextCase{1.13f, false, "01.13"}, TimeTextCase{83.46f, false, "01:23.46"},
                      TimeTextCase{-5.0f, false, "05.00"}, TimeTextCase{-75.5f, false, "01:15.50"},
                      // Each part at its last value and the next one up.
                      TimeTextCase{59.995f, false, "59.99"}, TimeTextCase{59.9995f, false, "01:00.00"},
                      TimeTextCase{0.005f, false, "00.00"}, TimeTextCase{599.99f, false, "09:59.99"},
                      TimeTextCase{600.0f, false, "10:00.00"}, TimeTextCase{3599.99f, false, "59:59.99"},
                      TimeTextCase{3600.0f, false, "1:00:00.00"}, TimeTextCase{35999.5f, false, "9:59:59.50"},
                      TimeTextCase{36000.0f, false, "10:00:00.00"}, TimeTextCase{86399.99f, true, "23:59:59.99"},
                      TimeTextCase{86400.0f, false, "00.00"}, TimeTextCase{86400.0f, true, "0:00:00.00"},
                      TimeTextCase{1.0e9f, false, "1:46:40.00"},
                      // No time at all: the formatter's text, never undefined behaviour.
                      TimeTextCase{1.0e30f, false, "N/A"},
                      TimeTextCase{std::numeric_limits<float>::infinity(), false, "N/A"},
                      TimeTextCase{-std::numeric_limits<float>::infinity(), true, "N/A"},
                      TimeTextCase{std::numeric_limits<float>::quiet_NaN(), false, "N/A"}));

// The hand-written digits against printf's patterns, over counts spread across two days and
// every count around each minute and hour boundary of the first day.
TEST(ExtensionMethods, TimeTextsMatchPrintfsPatterns) {
    // The reference version, working on a count of hundredths: 6000 to the minute and 360000 to
    // the hour. For 7550 the parts are 50 hundredths, 75 % 60 = 15 seconds and 1 minute, giving
    // 01:15.50. The longest text, such as 23:59:59.99, has 11 characters and fits the buffer
    // easily.
    auto printed = [](std::int64_t total, bool force) {
        const int hundredths = static_cast<int>(total % 100);
        const int seconds = static_cast<int>(total / 100 % 60);
        const int minutes = static_cast<int>(total / 6000 % 60);
        const int hours = static_cast<int>(total / 360000 % 24);
        char buffer[32];
        if (force || hours > 0)
            std::snprintf(buffer, sizeof buffer, "%d:%02d:%02d.%02d", hours, minutes, seconds, hundredths);
        else if (minutes > 0) std::snprintf(buffer, sizeof buffer, "%02d:%02d.%02d", minutes, seconds, hundredths);
        else std::snprintf(buffer, sizeof buffer, "%02d.%02d", seconds, hundredths);
        return std::string(buffer);
    };
    std::vector<std::int64_t> counts;
    // 8640000 hundredths make a day. The step 997 is prime, so successive counts differ in
    // hundredths, seconds and minutes instead of landing on round values.
    for (std::int64_t total = 0; total < 2 * 8640000; total += 997) counts.push_back(total);
    // Five counts around each boundary, from two below to two above, where a carry into the next
    // part would go wrong. At minute 0 the negative ones are raised to 0.
    for (std::int64_t minute = 0; minute <= 24 * 60; ++minute)
        for (std::int64_t near = -2; near <= 2; ++near)
            counts.push_back(std::max<std::int64_t>(0, minute * 6000 + near));
    // ASSERT ends the test at the first mismatch; with tens of thousands of comparisons, one fault
    // could otherwise flood the output.
    for (const std::int64_t total : counts)
        for (const bool force : {false, true})
            ASSERT_EQ(ExtensionMethods::HundredthsToString(total, force), printed(total, force))
                << total << " " << force;
}

// The three scales differ, so a state using the wrong one shows in the result: with a step of 0.1,
// skiing gives 0.2, shooting 0.05 and penalty 0.3. A finished skier still uses the skiing scale,
// one waiting for the camera the shooting scale, and time stands still before the race.
TEST(ExtensionMethods, FakeTimeFollowsTheSkiersState) {
    race::TimeData scales;
    scales.skiingTimeScale = 2.0f;
    scales.shootingTimeScale = 0.5f;
    scales.penaltyTimeScale = 3.0f;
    EXPECT_FLOAT_EQ(ExtensionMethods::CalculateFakeTime(scales, race::GameState::PREPARINGRACE, 0.1f), 0.0f);
    EXPECT_FLOAT_EQ(ExtensionMethods::CalculateFakeTime(scales, race::GameState::FINISHED, 0.1f), 0.2f);
    EXPECT_FLOAT_EQ(ExtensionMethods::CalculateFakeTime(scales, race::GameState::WAITINGFORCAMERA, 0.1f), 0.05f);
    EXPECT_FLOAT_EQ(ExtensionMethods::CalculateFakeTime(scales, race::GameState::ONPENALTY, 0.1f), 0.3f);
    // 6 is cast to a state that has no scale; it must throw instead of picking up some other
    // value.
    EXPECT_THROW(ExtensionMethods::CalculateFakeTime(scales, static_cast<race::GameState>(6), 0.1f), std::out_of_range);
    // The way back divides by the skiing scale: 10 / 2 = 5.
    EXPECT_FLOAT_EQ(ExtensionMethods::FakeToNormalTime(10.0f, scales), 5.0f);
}

// The current time is passed in, so the results do not depend on the machine's clock or zone. The
// checks below sit exactly on the limits and one second past them.
TEST(ExtensionMethods, UnixTestsCompareInUniversalTime) {
    const std::int64_t now = ServerDateTime::FromCivil(2026, 3, 29, 1, 30, 0);  // a daylight-saving night in Europe
    const auto ts = static_cast<std::int32_t>(now);
    // The comparison is strict: a moment equal to now has not passed yet.
    EXPECT_FALSE(ExtensionMethods::HasPassed(ts, now));
    EXPECT_TRUE(ExtensionMethods::HasPassed(ts - 1, now));
    // The difference is a distance, the same 100 for a time ahead and a time behind.
    EXPECT_EQ(ExtensionMethods::GetTimeDifference(ts + 100, now), 100);
    EXPECT_EQ(ExtensionMethods::GetTimeDifference(ts - 100, now), 100);
    // The limit is two hours, 7200 s; expiry starts one second beyond it.
    EXPECT_FALSE(ExtensionMethods::HasExpired(now - 7200, now));
    EXPECT_TRUE(ExtensionMethods::HasExpired(now - 7201, now));
    EXPECT_FALSE(ExtensionMethods::UnixTimePassed(now, now));
    // Zero minutes are shown as 1, so a full 3 h reads 3h 1m, while 25 minutes stay 25. A time one
    // hour in the past wraps around the day: -1 h becomes 23 h.
    EXPECT_EQ(ExtensionMethods::TimeLeftFormated(now + 3 * 3600, now), "3h 1m");
    EXPECT_EQ(ExtensionMethods::TimeLeftFormated(now + 3 * 3600 + 25 * 60, now), "3h 25m");
    EXPECT_EQ(ExtensionMethods::TimeLeftFormated(now - 3600, now), "23h 1m");
}

// Subtracting or adding near the ends of a 64-bit integer would overflow, which is undefined for
// signed types. Distances too large to represent must stop at the maximum instead.
TEST(ExtensionMethods, TimesNearTheEndsOfTheRangeSaturate) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    EXPECT_EQ(ExtensionMethods::GetTimeDifference(INT32_MIN, kMax), kMax);
    EXPECT_EQ(ExtensionMethods::GetTimeDifference(INT32_MAX, kMin), kMax);
    // The distance from -1 to the minimum is exactly the maximum, the largest one that still fits.
    // The negative difference has to be turned round without a wrong sign.
    EXPECT_EQ(ExtensionMethods::GetTimeDifference(-1, kMin), kMax) << "the distance is never negative";
    // Here adding two hours to the timestamp would overflow; in the next check the age itself does
    // not fit. Both must still give the right answer.
    EXPECT_FALSE(ExtensionMethods::HasExpired(kMax, kMax));
    EXPECT_TRUE(ExtensionMethods::HasExpired(kMin, 0));
}

// The match changes places with the first element and the rest stay put: a, b, c becomes c, b, a.
// Shifting the others along would give c, a, b, so callers cannot count on the old order.
TEST(ExtensionMethods, MoveToFrontSwapsTheFirstMatch) {
    std::vector<std::string> list{"a", "b", "c"};
    EXPECT_TRUE(
        ExtensionMethods::MoveToFrontOfListWhere<std::string>(&list, [](const std::string& s) { return s == "c"; }));
    EXPECT_EQ(list, (std::vector<std::string>{"c", "b", "a"}));
    // Without a match the list is left as it was; a null list is accepted and reported as no
    // match, without calling the predicate.
    EXPECT_FALSE(
        ExtensionMethods::MoveToFrontOfListWhere<std::string>(&list, [](const std::string& s) { return s == "z"; }));
    EXPECT_EQ(list, (std::vector<std::string>{"c", "b", "a"}));
    EXPECT_FALSE(
        ExtensionMethods::MoveToFrontOfListWhere<std::string>(nullptr, [](const std::string&) { return true; }));
}

}  // namespace
