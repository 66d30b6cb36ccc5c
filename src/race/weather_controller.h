#pragma once

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/handle.h"

#include <vector>

namespace race {

// Shows one of the race scene's weather effects, chosen by the match record's weather number.
class WeatherController : public engine::Component {
public:
    engine::Handle<engine::GameObject> effectHolder;
    std::vector<engine::Prefab> weatherEffects;
    engine::Handle<engine::GameObject> currentWeather;
    int index = 0;

    void PlayEffect(const engine::Prefab& effect);
    void PlayNextEffect();
    void TurnOff();

    // The race's weather, once before the first frame.
    void Start() override;
    // The effect number of a record's weather: numbers the scene has no effect for show 0.
    static int EffectFor(int weather, int effectCount);
};

}  // namespace race
