/*
 * Keeps at most one weather effect alive in the scene. Start picks it from the match record or by
 * chance, and every change goes through PlayEffect, which removes the old effect before it creates
 * the new one.
 */
#include "race/weather_controller.h"

#include "engine/random.h"
#include "race/gameplay_manager.h"
#include "race/match_info.h"

namespace race {

namespace {
// The manager's record wins; the shared instance is the fallback and may itself be null.
std::shared_ptr<MatchInfo> Record() {
    const GameplayManager* manager = GameplayManager::instance();
    if (manager && manager->matchInfo) return manager->matchInfo;
    return MatchInfo::instance;
}
}  // namespace

// With 4 effects, weather 3 gives 3, while 4 and -1 both give 0.
int WeatherController::EffectFor(int weather, int effectCount) {
    // Below 0 is no weather the server can mean either; it shows the first effect too.
    return weather >= 0 && weather < effectCount ? weather : 0;
}

void WeatherController::Start() {
    const int count = static_cast<int>(weatherEffects.size());
    if (count == 0) return;
    const std::shared_ptr<MatchInfo> record = Record();
    // Without a record the last effect is never drawn by chance.
    const int number = record ? record->Weather : engine::Random::Range(0, std::max(count - 1, 1));
    PlayEffect(weatherEffects[static_cast<size_t>(EffectFor(number, count))]);
}

void WeatherController::PlayEffect(const engine::Prefab& effect) {
    if (engine::GameObject* shown = currentWeather.Get()) engine::GameObject::Destroy(shown);
    // The handle is cleared before the early return, so an empty prefab simply leaves no weather
    // showing.
    currentWeather.Reset();
    if (!effect) return;
    engine::GameObject* holder = effectHolder.Get();
    currentWeather = &engine::GameObject::Instantiate(effect, holder ? holder : &gameObject());
}

void WeatherController::PlayNextEffect() {
    if (weatherEffects.empty()) return;
    ++index;
    if (index >= static_cast<int>(weatherEffects.size())) index = 0;
    PlayEffect(weatherEffects[static_cast<size_t>(index)]);
}

// Works as a toggle: a shown effect is removed, and with none shown the effect at index is played.
void WeatherController::TurnOff() {
    if (engine::GameObject* shown = currentWeather.Get()) {
        engine::GameObject::Destroy(shown);
        currentWeather.Reset();
        return;
    }
    if (index >= 0 && static_cast<size_t>(index) < weatherEffects.size())
        PlayEffect(weatherEffects[static_cast<size_t>(index)]);
}

}  // namespace race
