#include "profile/extension_methods.h"

#include <chrono>
#include <cstdlib>
#include <stdexcept>

#include "engine/runtime.h"
#include "engine/saturating.h"
#include "engine/ui/image.h"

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

namespace {

// Two digits, as "%02d" writes a value of 0..99.
char* WriteTwoDigits(char* out, unsigned value) {
    out[0] = static_cast<char>('0' + value / 10);
    out[1] = static_cast<char>('0' + value % 10);
    return out + 2;
}

}  // namespace

std::string ExtensionMethods::TimeToString(float value, bool forceDefaultFormat) {
    return HundredthsToString(TimeHundredths(value), forceDefaultFormat);
}

std::string ExtensionMethods::HundredthsToString(std::optional<std::int64_t> hundredthsTotal, bool forceDefaultFormat) {
    if (!hundredthsTotal) {
        return "N/A";
    }
    // The race clock runs every frame, so the digits are written by hand rather than through
    // printf; the patterns are "%d:%02d:%02d.%02d", "%02d:%02d.%02d" and "%02d.%02d". Whole
    // days are dropped first, so the rest is small.
    const auto total = static_cast<std::uint64_t>(*hundredthsTotal);
    const auto hundredths = static_cast<unsigned>(total % 100);
    const auto daySeconds = static_cast<unsigned>((total / 100) % 86400);
    const unsigned seconds = daySeconds % 60;
    const unsigned minutes = daySeconds / 60 % 60;
    const unsigned hours = daySeconds / 3600;
    char buffer[16];
    char* out = buffer;
    if (forceDefaultFormat || hours > 0) {
        if (hours >= 10) {
            out = WriteTwoDigits(out, hours);
        } else {
            *out++ = static_cast<char>('0' + hours);
        }
        *out++ = ':';
        out = WriteTwoDigits(out, minutes);
        *out++ = ':';
    } else if (minutes > 0) {
        out = WriteTwoDigits(out, minutes);
        *out++ = ':';
    }
    out = WriteTwoDigits(out, seconds);
    *out++ = '.';
    out = WriteTwoDigits(out, hundredths);
    return std::string(buffer, out);
}

std::int64_t ExtensionMethods::NowUnix() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

std::int64_t ExtensionMethods::GetTimeDifference(std::int32_t timestamp) {
    return GetTimeDifference(timestamp, NowUnix());
}

std::int64_t ExtensionMethods::GetTimeDifference(std::int32_t timestamp, std::int64_t nowUnix) {
    // A clock near the end of the range saturates rather than wrapping into a small distance.
    const std::int64_t difference = engine::SaturatingSub(nowUnix, timestamp);
    return difference < 0 ? engine::SaturatingSub(0, difference) : difference;
}

bool ExtensionMethods::HasPassed(std::int32_t timestamp) { return HasPassed(timestamp, NowUnix()); }

bool ExtensionMethods::HasPassed(std::int32_t timestamp, std::int64_t nowUnix) { return timestamp < nowUnix; }

std::int64_t ExtensionMethods::TimeFromUnixTimestamp(std::int64_t timestamp) {
    const std::int64_t second = timestamp % 86400;
    return second < 0 ? second + 86400 : second;
}

bool ExtensionMethods::HasExpired(std::int64_t timestamp, std::int64_t nowUnix) { return nowUnix > engine::SaturatingAdd(timestamp, 7200); }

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
