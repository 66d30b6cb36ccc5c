#include "race/time_data.h"

#include "race/json_reader.h"

#include <nlohmann/json.hpp>

namespace race {

TimeData TimeData::FromJson(const nlohmann::json& json) {
    TimeData t;
    JsonReader r(json);
    r.Read("skiingTimeScale", t.skiingTimeScale);
    r.Read("shootingTimeScale", t.shootingTimeScale);
    r.Read("penaltyTimeScale", t.penaltyTimeScale);
    r.Read("staminaLossFrequency", t.staminaLossFrequency);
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
    return 0.0f;
}

float TimeData::FakeToNormalTime(float fakeValue) const {
    if (!(skiingTimeScale > 0.0f)) return fakeValue;
    return fakeValue / skiingTimeScale;
}

}  // namespace race
