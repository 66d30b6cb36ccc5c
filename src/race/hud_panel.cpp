#include "race/hud_panel.h"

#include "engine/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "profile/extension_methods.h"
#include "race/game_events.h"
#include "race/gameplay_manager.h"
#include "race/heart_beat.h"
#include "race/magnet_text.h"
#include "race/match_info.h"
#include "race/player_data.h"
#include "race/player_stats.h"

#include <cfenv>
#include <cmath>
#include <cstdio>

namespace race {

namespace {

// Rounds to `decimals` places with halves going to the even neighbour, as the HUD's numbers do.
double RoundHalfEven(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    const int mode = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(value * scale) / scale;
    std::fesetround(mode);
    return r;
}

void SetText(const engine::Handle<engine::Label>& label, std::string text) {
    if (engine::Label* l = label.Get()) l->SetText(std::move(text));
}

void SetBar(const engine::Handle<engine::Slider>& bar, float value) {
    if (engine::Slider* s = bar.Get()) s->SetValue(value);
}

}  // namespace

std::string HudPanel::DistanceText(float skierDistance) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2fkm", static_cast<double>(skierDistance / 100.0f));
    return buffer;
}

std::string HudPanel::HeartRateText(float hearthRate) {
    const double rounded = RoundHalfEven(static_cast<double>(hearthRate), 2);
    return std::to_string(static_cast<long long>(std::trunc(rounded))) + " Bpm";
}

std::string HudPanel::StaminaText(float currentStamina) {
    return std::to_string(static_cast<long long>(std::trunc(currentStamina * 100.0f))) + "%";
}

std::string HudPanel::BoostText(float boostStatus) {
    return std::to_string(static_cast<long long>(std::trunc(boostStatus)));
}

std::string HudPanel::SpeedText(float speed) {
    const float rounded = static_cast<float>(RoundHalfEven(static_cast<double>(speed), 1));
    const float k = ExtensionMethods::Remap(rounded, 0.0f, 11.0f, 0.0f, 35.0f);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%05.2fkm/h", static_cast<double>(k));
    return buffer;
}

void HudPanel::Init(const PlayerData& data) {
    const float minHr = data.attributes ? data.attributes->minHeartRate : 0.0f;
    const float startBoost = data.attributes ? static_cast<float>(data.attributes->startingBoostCapacity) : 0.0f;
    maxHearthRate = data.attributes ? data.attributes->maxHeartRate : 0.0f;
    maxBoostCapacity = data.attributes ? static_cast<float>(data.attributes->maxBoostCapacity) : 0.0f;
    DisplayTime();
    DisplayDistance(0.0f);
    DisplayHeartRate(minHr);
    DisplayStamina(1.0f);
    DisplayBoost(startBoost);
    DisplaySpeed(0.0f);
}

void HudPanel::DisplayHudData(const PlayerStats& stats) {
    DisplayTime();
    if (stats.distanceTraveled != shown_.distance) DisplayDistance(stats.distanceTraveled);
    if (stats.hearthRate != shown_.heartRate) DisplayHeartRate(stats.hearthRate);
    if (HeartBeat* heart = heartBeat.Get()) heart->SetCurrentHr(stats.hearthRate);
    if (stats.stamina != shown_.stamina) DisplayStamina(stats.stamina);
    if (stats.boostStatus != shown_.boost) DisplayBoost(stats.boostStatus);
    if (stats.speed != shown_.speed) DisplaySpeed(stats.speed);
}

bool HudPanel::IsIndividual() const {
    const GameplayManager* manager = GameplayManager::instance();
    return manager && manager->disciplineData.disciplineType == DisciplineType::Individual;
}

void HudPanel::DisplayTime() {
    const GameplayManager* manager = GameplayManager::instance();
    if (manager && IsIndividual()) {
        const auto& local = manager->localPlayerData;
        const int misses = local && local->opponentInfo ? local->opponentInfo->missedTargets : 0;
        timeAddition = static_cast<float>(manager->disciplineData.timePenaltyValue) * static_cast<float>(misses);
    }
    gameTime = (manager ? manager->CurrentRaceTime() : 0.0f) + timeAddition;
    SetText(timeText, ExtensionMethods::TimeToString(gameTime, false));
}

void HudPanel::DisplayDistance(float skierDistance) {
    shown_.distance = skierDistance;
    SetText(distance, DistanceText(skierDistance));
}

void HudPanel::DisplayHeartRate(float hearthRate) {
    shown_.heartRate = hearthRate;
    // A bar over a zero maximum would divide by nothing: it then stays empty.
    SetBar(heartRateSlider, maxHearthRate > 0.0f ? hearthRate / maxHearthRate : 0.0f);
    SetText(heartRate, HeartRateText(hearthRate));
}

void HudPanel::DisplayStamina(float currentStamina) {
    shown_.stamina = currentStamina;
    SetBar(staminaSlider, currentStamina);
    SetText(staminaText, StaminaText(currentStamina));
}

void HudPanel::DisplayBoost(float boostStatus) {
    shown_.boost = boostStatus;
    SetBar(boostSlider, maxBoostCapacity > 0.0f ? boostStatus / maxBoostCapacity : 0.0f);
    SetText(boostText, BoostText(boostStatus));
}

void HudPanel::DisplaySpeed(float speed) {
    shown_.speed = speed;
    SetText(speedText, SpeedText(speed));
}

void HudPanel::AttractBoost(const engine::Vector3& fromPosition) {
    if (MagnetText* text = magnetText.Get()) text->StarMoving(fromPosition);
}

void HudPanel::AddPenalty(int /*penalty*/) {
    const GameplayManager* manager = GameplayManager::instance();
    if (manager) timeAddition += static_cast<float>(manager->disciplineData.timePenaltyValue);
}

void HudPanel::HideNonShootingElements() {
    if (engine::CanvasGroup* g = boostGroup.Get()) engine::Tweens::Fade(*g, 0.0f, 1.0f).SetTarget(this);
    if (engine::CanvasGroup* g = speedGroup.Get()) engine::Tweens::Fade(*g, 0.0f, 1.0f).SetTarget(this);
}

void HudPanel::ShowUi(bool isClose) {
    if (isClose) return;
    if (engine::CanvasGroup* g = boostGroup.Get()) engine::Tweens::Fade(*g, 1.0f, 1.0f).SetTarget(this);
    if (engine::CanvasGroup* g = speedGroup.Get()) engine::Tweens::Fade(*g, 1.0f, 1.0f).SetTarget(this);
}

void HudPanel::OnEnable() {
    RaceHudLink::Register(*this, *this);
    events_.Add(GameEvents::OnStopPoint, this, [this] { HideNonShootingElements(); });
    events_.Add(GameEvents::OnShootingRangeProximity, this, [this](bool c) { ShowUi(c); });
    // The discipline is known only once the race is set up, after this panel is enabled; the
    // time penalty therefore asks for it when a penalty arrives.
    events_.Add(GameEvents::OnPenalty, this, [this](int p) {
        if (IsIndividual()) AddPenalty(p);
    });
}

void HudPanel::OnDisable() {
    RaceHudLink::Unregister(*this);
    events_.Clear();
}

}  // namespace race
