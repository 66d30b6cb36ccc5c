/*
 * Turns durations into display text by splitting a whole millisecond count with integer division
 * and remainder, so smaller digits are cut off at this stage. FormatRaceTime first converts float
 * seconds through ToMilliseconds, while FormatRemainingTime takes milliseconds directly.
 * FirstCharacter takes a leading UTF-8 sequence from a word, short enough to serve as a unit mark.
 */
#include "presentation/time_formatter.h"

#include <cmath>
#include <cstdio>
#include <limits>

std::string TimeFormatter::FormatRaceTime(float timeInSeconds) {
    // The negated comparison also catches NaN, for which `>` is false.
    if (timeInSeconds == 0.0f || !(timeInSeconds > 0.0f)) return "N/A";
    const auto ms = ToMilliseconds(static_cast<double>(timeInSeconds));
    // Infinity passes the test above and is turned away here, as is a time too long to convert.
    if (!ms || *ms < 0) return "N/A";
    const int64_t total = *ms;
    const int64_t hours = (total / 3'600'000) % 24;
    const int64_t minutes = (total / 60'000) % 60;
    const int64_t secs = (total / 1000) % 60;
    // 83.456 seconds are 83456 ms, so 456 / 10 leaves 45 and the text reads "00:01:23.45".
    const int64_t hundredths = (total % 1000) / 10;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02lld:%02lld:%02lld.%02lld", static_cast<long long>(hours),
                  static_cast<long long>(minutes), static_cast<long long>(secs), static_cast<long long>(hundredths));
    return buffer;
}

std::string TimeFormatter::FormatRemainingTime(std::chrono::milliseconds span, bool showMS, const UnitMarks& marks) {
    const int64_t total = span.count();
    // Below a second only the milliseconds are left to show; without them the span reads as over.
    if (total < 0 || (total < 1000 && !showMS)) return "";
    const int64_t days = total / 86'400'000;
    const int64_t hours = (total / 3'600'000) % 24;
    const int64_t minutes = (total / 60'000) % 60;
    const int64_t secs = (total / 1000) % 60;
    const int64_t millis = total % 1000;
    auto n = [](int64_t v) { return std::to_string(v); };
    // The first unit of at least 1, from the largest down, picks the pair: 93,600,000 ms are 26
    // hours, written "1d 2h" with the default marks.
    if (days >= 1) return n(days) + marks.days + " " + n(hours) + marks.hours;
    if (hours >= 1) return n(hours) + marks.hours + " " + n(minutes) + marks.minutes;
    if (minutes >= 1) return n(minutes) + marks.minutes + " " + n(secs) + marks.seconds;
    if (showMS) return n(secs) + marks.seconds + " " + n(millis) + marks.milliseconds;
    return "0" + marks.minutes + " " + n(secs) + marks.seconds;
}

std::string TimeFormatter::FirstCharacter(const std::string& word) {
    if (word.empty()) return "";
    const auto lead = static_cast<unsigned char>(word[0]);
    size_t length = 1;
    // The lead byte tells the length: 0xD0, which opens many Cyrillic letters, means 2 bytes.
    if (lead >= 0xF0) length = 4;
    else if (lead >= 0xE0) length = 3;
    else if (lead >= 0xC0) length = 2;
    if (length > word.size()) length = 1;
    // A broken sequence gives its first byte alone rather than swallowing ASCII after it.
    for (size_t i = 1; i < length; ++i) {
        if ((static_cast<unsigned char>(word[i]) & 0xC0) != 0x80) return word.substr(0, 1);
    }
    return word.substr(0, length);
}
