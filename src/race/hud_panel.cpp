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

#include <algorithm>
#include <bit>
#include <cfenv>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string_view>

namespace race {

namespace {

// Rounds to tenths or hundredths (`scale` 10 or 100) with halves going to the even neighbour,
// as the HUD's numbers do.
double RoundHalfEven(double value, double scale) {
    const int mode = std::fegetround();
    if (mode == FE_TONEAREST) return std::nearbyint(value * scale) / scale;
    std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(value * scale) / scale;
    std::fesetround(mode);
    return r;
}

// The hundredths printf's "%.2f" shows of a float. A float has 24 significant bits and 100
// needs 5, so the product is exact in a double, and rounding it to a whole number in the
// current mode is the rounding printf does on the exact value (halves to even). None for a
// value printf writes another way (a sign, "nan", "inf") or one too large for the count.
std::optional<long long> PrintedHundredths(float value) {
    if (!(value >= 0.0f) || std::signbit(value) || value > 1.0e12f) return std::nullopt;
    return static_cast<long long>(std::nearbyint(static_cast<double>(value) * 100.0));
}

// "%.2f" (`width` 0) or "%05.2f" (`width` 5) of a count from PrintedHundredths, then `unit`.
std::string FixedText(long long hundredths, int width, std::string_view unit) {
    char buffer[48];
    char digits[24];
    const auto whole = std::to_chars(digits, digits + sizeof digits, hundredths / 100);
    const int length = static_cast<int>(whole.ptr - digits) + 3;
    char* out = buffer;
    for (int pad = width - length; pad > 0; --pad) *out++ = '0';
    out = std::copy(digits, whole.ptr, out);
    const int cents = static_cast<int>(hundredths % 100);
    *out++ = '.';
    *out++ = static_cast<char>('0' + cents / 10);
    *out++ = static_cast<char>('0' + cents % 10);
    out = std::copy(unit.begin(), unit.end(), out);
    return std::string(buffer, out);
}

// The whole beats the heart rate text shows.
long long HeartRateBeats(float hearthRate) {
    return static_cast<long long>(std::trunc(RoundHalfEven(static_cast<double>(hearthRate), 100.0)));
}

std::string BeatsText(long long beats) { return std::to_string(beats) + " Bpm"; }

void SetText(const engine::Handle<engine::Label>& label, std::string&& text) {
    if (engine::Label* l = label.Get()) l->SetText(std::move(text));
}

void SetBar(const engine::Handle<engine::Slider>& bar, float value) {
    if (engine::Slider* s = bar.Get()) s->SetValue(value);
}

}  // namespace

std::string HudPanel::DistanceText(float skierDistance) {
    const float km = skierDistance / 100.0f;
    if (const std::optional<long long> hundredths = PrintedHundredths(km)) return FixedText(*hundredths, 0, "km");
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2fkm", static_cast<double>(km));
    return buffer;
}

std::string HudPanel::HeartRateText(float hearthRate) { return BeatsText(HeartRateBeats(hearthRate)); }

std::string HudPanel::StaminaText(float currentStamina) {
    return std::to_string(static_cast<long long>(std::trunc(currentStamina * 100.0f))) + "%";
}

std::string HudPanel::BoostText(float boostStatus) {
    return std::to_string(static_cast<long long>(std::trunc(boostStatus)));
}

std::string HudPanel::SpeedText(float kmh) {
    // Standing still or sliding back a little reads as standing still.
    if (kmh < 0.0f) kmh = 0.0f;
    if (const std::optional<long long> hundredths = PrintedHundredths(kmh)) return FixedText(*hundredths, 5, "km/h");
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%05.2fkm/h", static_cast<double>(kmh));
    return buffer;
}

std::string HudPanel::PlaceText(int place, int field) {
    if (place <= 0) return "";
    const int lastTwo = place % 100;
    const char* suffix = "th";
    if (lastTwo < 11 || lastTwo > 13) {
        if (place % 10 == 1) suffix = "st";
        else if (place % 10 == 2) suffix = "nd";
        else if (place % 10 == 3) suffix = "rd";
    }
    std::string text = std::to_string(place) + suffix;
    if (field > 0) text += " / " + std::to_string(field);
    return text;
}

float HudPanel::TrackSpeed(float distanceCovered, float raceSeconds) {
    if (!(raceSeconds > 0.0f)) return 0.0f;
    // Distance units of a hundredth of a kilometre over race seconds, in kilometres an hour.
    return distanceCovered * 36.0f / raceSeconds;
}

void HudPanel::Init(const PlayerData& data) {
    const float minHr = data.attributes ? data.attributes->minHeartRate : 0.0f;
    const float startBoost = data.attributes ? static_cast<float>(data.attributes->startingBoostCapacity) : 0.0f;
    maxHearthRate = data.attributes ? data.attributes->maxHeartRate : 0.0f;
    maxBoostCapacity = data.attributes ? static_cast<float>(data.attributes->maxBoostCapacity) : 0.0f;
    shown_ = Shown{};
    speedSample_ = SpeedSample{};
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
    SampleSpeed(stats.distanceTraveled);
}

void HudPanel::SampleSpeed(float distanceTraveled) {
    // The speed a player reads beside the clock and the distance is the one those two make:
    // the distance counter's growth over the race clock's seconds, taken over a short stretch
    // so that a frame's rounding does not show. A clock that stands (the countdown, a paused
    // game) keeps the last speed.
    const GameplayManager* manager = GameplayManager::instance();
    const float clock = manager ? manager->CurrentRaceTime() : 0.0f;
    if (!speedSample_.taken || clock < speedSample_.clock || distanceTraveled < speedSample_.distance) {
        speedSample_ = SpeedSample{true, clock, distanceTraveled};
        return;
    }
    const float elapsed = clock - speedSample_.clock;
    if (elapsed < kSpeedSampleSeconds) return;
    DisplaySpeed(TrackSpeed(distanceTraveled - speedSample_.distance, elapsed));
    speedSample_ = SpeedSample{true, clock, distanceTraveled};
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
    const std::optional<std::int64_t> hundredths = ExtensionMethods::TimeHundredths(gameTime);
    if (shown_.timeSet && hundredths == shown_.time) return;
    // Everything before the last two digits follows from the whole seconds alone, so within
    // one second the kept text only has its hundredths rewritten.
    if (shown_.timeSet && hundredths && shown_.time && *hundredths / 100 == *shown_.time / 100) {
        const auto cents = static_cast<int>(*hundredths % 100);
        std::string& text = shown_.timeText;
        text[text.size() - 2] = static_cast<char>('0' + cents / 10);
        text[text.size() - 1] = static_cast<char>('0' + cents % 10);
    } else {
        shown_.timeText = ExtensionMethods::HundredthsToString(hundredths, false);
    }
    shown_.timeSet = true;
    shown_.time = hundredths;
    if (engine::Label* l = timeText.Get()) l->SetText(shown_.timeText);
}

void HudPanel::DisplayDistance(float skierDistance) {
    shown_.distance = skierDistance;
    const std::optional<long long> hundredths = PrintedHundredths(skierDistance / 100.0f);
    if (hundredths && hundredths == shown_.distanceHundredths) return;
    shown_.distanceHundredths = hundredths;
    SetText(distance, DistanceText(skierDistance));
}

void HudPanel::DisplayHeartRate(float hearthRate) {
    shown_.heartRate = hearthRate;
    // A bar over a zero maximum would divide by nothing: it then stays empty.
    SetBar(heartRateSlider, maxHearthRate > 0.0f ? hearthRate / maxHearthRate : 0.0f);
    const long long beats = HeartRateBeats(hearthRate);
    if (beats == shown_.beats) return;
    shown_.beats = beats;
    SetText(heartRate, BeatsText(beats));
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

void HudPanel::DisplaySpeed(float kmh) {
    // Compared bit for bit: equal bits give equal texts, a NaN included.
    const auto bits = std::bit_cast<std::uint32_t>(kmh);
    if (bits == shown_.speedBits) return;
    shown_.speedBits = bits;
    SetText(speedText, SpeedText(kmh));
}

void HudPanel::DisplayPlace(int place, int field) {
    if (IsIndividual()) place = 0;
    if (place == shown_.place) return;
    shown_.place = place;
    SetText(placeText, PlaceText(place, field));
}

void HudPanel::ShowFinish(int place, int field, float time) {
    shown_.place = place;
    SetText(placeText, PlaceText(place, field));
    SetText(finishText, PlaceText(place, field) + "   " + ExtensionMethods::TimeToString(time, false));
    if (engine::GameObject* banner = finishBanner.Get()) banner->SetActive(true);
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
    // Off the mat the skier skis again, a penalty loop first perhaps: speed and boost come back.
    events_.Add(GameEvents::OnShootingEnded, this, [this] { ShowUi(false); });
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
