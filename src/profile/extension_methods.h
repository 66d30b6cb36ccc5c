#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/json_fields.h"
#include "presentation/time_formatter.h"
#include "race/game_state.h"
#include "race/time_data.h"

namespace engine {
class Image;
}

// Small shared functions: range remapping, the race's time scaling, race time texts
// and tests on server times given as unix timestamps (whole seconds since
// 1970-01-01 UTC). Server times are compared with the device clock in UTC, so a
// daylight-saving change never shifts a countdown. The overloads taking `nowUnix`
// let callers and tests fix "now".
class ExtensionMethods {
public:
    ExtensionMethods() = delete;

    // Linear remap clamped into [from2, to2]. An empty source range gives from2. Inline: the
    // race screen's heart icon remaps twice a frame.
    static float Remap(float value, float from1, float to1, float from2, float to2) {
        if (from1 == to1) {
            return from2;
        }
        const float r = (value - from1) / (to1 - from1) * (to2 - from2) + from2;
        if (r < from2) {
            return from2;
        }
        if (r > to2) {
            return to2;
        }
        return r;
    }
    // The same without clamping. An empty source range gives from2.
    static float Remap(int value, float from1, float to1, float from2, float to2);

    // Race time passing in this frame for the local skier's state; a state outside 0..5 throws
    // std::out_of_range.
    static float CalculateFakeTime(const race::TimeData& value, race::GameState gameState);
    static float CalculateFakeTime(const race::TimeData& value, race::GameState gameState, float frameSeconds);
    // A span of race time in real seconds, by the race's skiing scale.
    static float FakeToNormalTime(float fakeValue, const race::TimeData& timeData);

    // "h:mm:ss.ff" (forced, or with hours), else "mm:ss.ff" (with minutes), else "ss.ff";
    // hundredths cut, whole days dropped.
    static std::string TimeToString(float value, bool forceDefaultFormat);
    // The count of hundredths TimeToString shows (whole days included); none for "N/A". Two
    // times with the same count have the same text, so a clock can skip an unchanged one.
    // Whole milliseconds first, then hundredths cut off: 1.13 (stored as 1.12999...) is 1130 ms
    // and shows 01.13, while 59.999 stays 59.99. A time with no millisecond count (infinite,
    // NaN, beyond any race) has no text; every part is a magnitude.
    static std::optional<std::int64_t> TimeHundredths(float value) {
        const std::optional<std::int64_t> ms = TimeFormatter::ToMilliseconds(static_cast<double>(value));
        if (!ms) {
            return std::nullopt;
        }
        return (*ms < 0 ? -*ms : *ms) / 10;
    }
    // TimeToString's text of a count from TimeHundredths.
    static std::string HundredthsToString(std::optional<std::int64_t> hundredthsTotal, bool forceDefaultFormat);

    static std::int64_t NowUnix();
    // |now - timestamp| in seconds.
    static std::int64_t GetTimeDifference(std::int32_t timestamp);
    static std::int64_t GetTimeDifference(std::int32_t timestamp, std::int64_t nowUnix);
    // The timestamp lies strictly before now.
    static bool HasPassed(std::int32_t timestamp);
    static bool HasPassed(std::int32_t timestamp, std::int64_t nowUnix);
    static std::int64_t DateTimeFromUnix(std::int32_t timestamp) { return timestamp; }
    // Seconds since midnight (UTC) of the timestamp.
    static std::int64_t TimeFromUnixTimestamp(std::int64_t timestamp);
    // Now is strictly later than the timestamp plus 2 hours.
    static bool HasExpired(std::int64_t timestamp, std::int64_t nowUnix);
    static bool HasExpired(std::int64_t timestamp) { return HasExpired(timestamp, NowUnix()); }
    // Now is strictly later than the timestamp.
    static bool UnixTimePassed(std::int64_t timestamp, std::int64_t nowUnix);
    static bool UnixTimePassed(std::int64_t timestamp) { return UnixTimePassed(timestamp, NowUnix()); }
    // The clock distance from now to the timestamp's time of day: "3h 1m" (a minute of 0 shows as 1).
    static std::string TimeLeftFormated(std::int64_t timestamp, std::int64_t nowUnix);
    static std::string TimeLeftFormated(std::int64_t timestamp) { return TimeLeftFormated(timestamp, NowUnix()); }

    static engine::Image& SetAlpha(engine::Image& image, float value);

    // Swaps the first element for which the predicate holds with element 0. False for a
    // missing or empty list, or when nothing matches (the list is then unchanged).
    template <class T>
    static bool MoveToFrontOfListWhere(std::vector<T>* collection, const std::function<bool(const T&)>& predicate) {
        if (collection == nullptr || collection->empty()) {
            return false;
        }
        for (std::size_t i = 0; i < collection->size(); ++i) {
            if (predicate((*collection)[i])) {
                std::swap((*collection)[0], (*collection)[i]);
                return true;
            }
        }
        return false;
    }

    // The record as indented JSON, one member per line.
    template <class T>
    static std::string ToJson(const T& value) {
        return engine::JsonFields::WriteIndented(value);
    }
    template <class T>
    static std::string DebugJson(const T& value) {
        return engine::JsonFields::WriteIndented(value);
    }
};
