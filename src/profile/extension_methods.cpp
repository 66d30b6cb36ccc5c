#include "profile/extension_methods.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "engine/runtime.h"
#include "engine/ui/image.h"
#include "presentation/time_formatter.h"

float ExtensionMethods::Remap(float value, float from1, float to1, float from2, float to2) {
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

float ExtensionMethods::Remap(int value, float from1, float to1, float from2, float to2) {
    if (from1 == to1) {
        return from2;
    }
    return (static_cast<float>(value) - from1) / (to1 - from1) * (to2 - from2) + from2;
}

float ExtensionMethods::CalculateFakeTime(const race::TimeData& value, race::GameState gameState) {
    return CalculateFakeTime(value, gameState, engine::Time::deltaTime());
}

float ExtensionMethods::CalculateFakeTime(const race::TimeData& value, race::GameState gameState, float frameSeconds) {
    switch (gameState) {
    case race::GameState::PREPARINGRACE: return 0.0f;
    case race::GameState::SLIDING:
    case race::GameState::FINISHED: return frameSeconds * value.skiingTimeScale;
    case race::GameState::SHOOTING:
    case race::GameState::WAITINGFORCAMERA: return frameSeconds * value.shootingTimeScale;
    case race::GameState::ONPENALTY: return frameSeconds * value.penaltyTimeScale;
    }
    throw std::out_of_range("gameState " + std::to_string(static_cast<int>(gameState)));
}

float ExtensionMethods::FakeToNormalTime(float fakeValue, const race::TimeData& timeData) {
    return timeData.FakeToNormalTime(fakeValue);
}

std::string ExtensionMethods::TimeToString(float value, bool forceDefaultFormat) {
    // Whole milliseconds first, then hundredths cut off: 1.13 (stored as 1.12999...) is
    // 1130 ms and shows 01.13, while 59.999 stays 59.99. A time with no millisecond count
    // (infinite, NaN, beyond any race) has no text; every part is a magnitude.
    const std::optional<std::int64_t> ms = TimeFormatter::ToMilliseconds(static_cast<double>(value));
    if (!ms) {
        return "N/A";
    }
    const std::int64_t total = *ms < 0 ? -*ms : *ms;
    const std::int64_t totalSeconds = total / 1000;
    const int hundredths = static_cast<int>((total % 1000) / 10);
    const int seconds = static_cast<int>(totalSeconds % 60);
    const int minutes = static_cast<int>((totalSeconds / 60) % 60);
    const int hours = static_cast<int>((totalSeconds / 3600) % 24);
    char buffer[32];
    if (forceDefaultFormat || hours > 0) {
        std::snprintf(buffer, sizeof buffer, "%d:%02d:%02d.%02d", hours, minutes, seconds, hundredths);
    } else if (minutes > 0) {
        std::snprintf(buffer, sizeof buffer, "%02d:%02d.%02d", minutes, seconds, hundredths);
    } else {
        std::snprintf(buffer, sizeof buffer, "%02d.%02d", seconds, hundredths);
    }
    return buffer;
}

std::int64_t ExtensionMethods::NowUnix() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

std::int64_t ExtensionMethods::GetTimeDifference(std::int32_t timestamp) {
    return GetTimeDifference(timestamp, NowUnix());
}

std::int64_t ExtensionMethods::GetTimeDifference(std::int32_t timestamp, std::int64_t nowUnix) {
    const std::int64_t difference = nowUnix - timestamp;
    return difference < 0 ? -difference : difference;
}

bool ExtensionMethods::HasPassed(std::int32_t timestamp) { return HasPassed(timestamp, NowUnix()); }

bool ExtensionMethods::HasPassed(std::int32_t timestamp, std::int64_t nowUnix) { return timestamp < nowUnix; }

std::int64_t ExtensionMethods::TimeFromUnixTimestamp(std::int64_t timestamp) {
    const std::int64_t second = timestamp % 86400;
    return second < 0 ? second + 86400 : second;
}

bool ExtensionMethods::HasExpired(std::int64_t timestamp, std::int64_t nowUnix) { return nowUnix > timestamp + 7200; }

bool ExtensionMethods::UnixTimePassed(std::int64_t timestamp, std::int64_t nowUnix) { return nowUnix > timestamp; }

std::string ExtensionMethods::TimeLeftFormated(std::int64_t timestamp, std::int64_t nowUnix) {
    const std::int64_t d = timestamp - TimeFromUnixTimestamp(nowUnix);
    const std::int64_t r = TimeFromUnixTimestamp(d);
    long long minute = (r % 3600) / 60;
    if (minute < 1) {
        minute = 1;
    }
    return std::to_string(r / 3600) + "h " + std::to_string(minute) + "m";
}

engine::Image& ExtensionMethods::SetAlpha(engine::Image& image, float value) {
    image.color.a = value;
    return image;
}
