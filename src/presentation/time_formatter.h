#pragma once

#include <chrono>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

// The two shared time texts: a race time with hundredths ("00:01:23.45") and a
// remaining time written as its two largest units with one-letter unit marks
// ("2d 5h", "0m 45s"). The unit marks are handed in by the caller, so the formatter
// itself stays free of any store and can run every frame.
class TimeFormatter {
public:
    struct UnitMarks {
        std::string days = "d";
        std::string hours = "h";
        std::string minutes = "m";
        std::string seconds = "s";
        std::string milliseconds = "m";
    };

    // Seconds to whole milliseconds, halves away from zero. None for a value that is
    // not finite or does not fit a millisecond count. Inline: the race clock asks every frame.
    static std::optional<int64_t> ToMilliseconds(double seconds) {
        if (!std::isfinite(seconds)) return std::nullopt;
        const double ms = std::round(seconds * 1000.0);  // std::round rounds halves away from zero
        // Keep well inside the 64-bit range so the conversion below is defined.
        if (std::fabs(ms) > 9.0e15) return std::nullopt;
        return static_cast<int64_t>(ms);
    }

    // "N/A" for exactly 0. Results of 0 or less (and values that are not finite) mean
    // a skier without a result, so negative times are written "N/A" as well rather
    // than as a time. Whole days are not written: 25 hours read "01:00:00.00".
    static std::string FormatRaceTime(float timeInSeconds);

    // The two largest units of the span; smaller units are dropped, never carried.
    // Under one whole second, and for negative spans, the text is empty.
    static std::string FormatRemainingTime(std::chrono::milliseconds span, bool showMS, const UnitMarks& marks);

    // The first character of a word, taken as one whole UTF-8 sequence so that the
    // Cyrillic unit words give a valid mark; "" for an empty word.
    static std::string FirstCharacter(const std::string& word);
};
