/*
 * Converts between real and race seconds with a scale chosen by the skier's state.
 */
#include "race/time_data.h"

#include <nlohmann/json.hpp>

namespace race {

// Numbers beyond a field's range saturate, so that the record's own checks see (and report) them.
constexpr engine::OutOfRange kRange = engine::OutOfRange::Saturate;

TimeData TimeData::FromJson(const nlohmann::json& json) {
    TimeData t;
    // Anything but an object leaves all defaults in place.
    if (json.is_object()) engine::JsonFields::OverwriteFromJson(t, json, engine::KeyMatch::Exact, kRange);
    return t;
}

float TimeData::CalculateFakeTime(float dt, GameState state) const {
    switch (state) {
    case GameState::PREPARINGRACE: return 0.0f;
    case GameState::SLIDING:
    case GameState::FINISHED: return dt * skiingTimeScale;
    case GameState::SHOOTING:
    case GameState::WAITINGFORCAMERA: return dt * shootingTimeScale;
    case GameState::ONPENALTY: return dt * penaltyTimeScale;
    }
    // Reached only by a state outside the listed ones; no race time passes then.
    return 0.0f;
}

float TimeData::FakeToNormalTime(float fakeValue) const {
    // The negated test also catches NaN. With a scale of 4, 10 race seconds give 2.5 real ones.
    if (!(skiingTimeScale > 0.0f)) return fakeValue;
    return fakeValue / skiingTimeScale;
}

}  // namespace race
