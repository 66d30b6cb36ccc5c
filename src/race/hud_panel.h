#pragma once

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "engine/signal.h"
#include "race/race_hud_hooks.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class CanvasGroup;
class Label;
class Slider;
}  // namespace engine

namespace race {

class HeartBeat;
class MagnetText;
struct PlayerData;
struct PlayerStats;

// The race screen's numbers of the local skier: time, distance, heart rate, stamina, boost
// energy and speed, each as a text and (heart rate, stamina, boost) a bar. The boost and speed
// groups fade out at the stand and back in when the skier leaves the range area.
class HudPanel : public engine::Component, public RaceHudHooks {
public:
    engine::Handle<engine::Slider> heartRateSlider;
    engine::Handle<engine::Slider> staminaSlider;
    engine::Handle<engine::Slider> boostSlider;
    engine::Handle<engine::Label> distance;
    engine::Handle<engine::Label> heartRate;
    engine::Handle<engine::Label> timeText;
    engine::Handle<engine::Label> speedText;
    engine::Handle<engine::Label> staminaText;
    engine::Handle<engine::Label> boostText;
    // The local skier's place in the field, and the banner shown at its finish.
    engine::Handle<engine::Label> placeText;
    engine::Handle<engine::GameObject> finishBanner;
    engine::Handle<engine::Label> finishText;
    engine::Handle<engine::CanvasGroup> boostGroup;
    engine::Handle<engine::CanvasGroup> speedGroup;
    engine::Handle<MagnetText> magnetText;
    engine::Handle<HeartBeat> heartBeat;
    float gameTime = 0;
    float maxHearthRate = 0;
    float maxBoostCapacity = 0;
    float timeAddition = 0;

    void Init(const PlayerData& data);
    void DisplayHudData(const PlayerStats& stats);
    void DisplayTime();
    void DisplayDistance(float skierDistance);
    void DisplayHeartRate(float hearthRate);
    void DisplayStamina(float currentStamina);
    void DisplayBoost(float boostStatus);
    // The speed in kilometres an hour of the race clock, as the distance counter covers them.
    void DisplaySpeed(float kmh);
    // "3rd / 10"; nothing while the place is not known (0) or means nothing yet (an
    // Individual race, whose places come from the times at the finish).
    void DisplayPlace(int place, int field);
    // The finish banner with the place and the time the skier finished in.
    void ShowFinish(int place, int field, float time);
    // The flying text of a collected boost pick-up, from its place on the screen.
    void AttractBoost(const engine::Vector3& fromPosition) override;
    void AddPenalty(int penalty);
    void HideNonShootingElements();
    void ShowUi(bool isClose);

    // The texts as shown, in the C locale.
    static std::string DistanceText(float skierDistance);
    static std::string HeartRateText(float hearthRate);
    static std::string StaminaText(float currentStamina);
    static std::string BoostText(float boostStatus);
    static std::string SpeedText(float kmh);
    static std::string PlaceText(int place, int field);
    // Kilometres an hour from distance units covered (100 to the kilometre, as the distance text
    // counts them) in race seconds (the clock's); 0 when no race time passed.
    static float TrackSpeed(float distanceCovered, float raceSeconds);
    // The stretch of race time the speed is measured over.
    static constexpr float kSpeedSampleSeconds = 0.25f;

    void OnEnable() override;
    void OnDisable() override;

private:
    bool IsIndividual() const;
    void SampleSpeed(float distanceTraveled);
    // The values shown last; a value that did not change is not formatted again, nor one that
    // changed below the text's precision (the counts each text is written from).
    struct Shown {
        float distance = -1, heartRate = -1, stamina = -1, boost = -1;
        bool timeSet = false;
        std::optional<std::int64_t> time;
        std::string timeText;
        std::optional<long long> distanceHundredths, beats;
        std::optional<std::uint32_t> speedBits;
        int place = -1;
    } shown_;
    struct SpeedSample {
        bool taken = false;
        float clock = 0, distance = 0;
    } speedSample_;
    engine::ScopedSubscriptions events_;
};

}  // namespace race
