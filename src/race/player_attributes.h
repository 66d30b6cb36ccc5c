#pragma once

#include "engine/json_fields.h"
#include "race/attribute_parser.h"
#include "race/base_attributes.h"
#include "race/game_state.h"
#include "race/time_data.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

namespace race {

struct MatchInfo;

// The run-time parameters of one skier for one race.
struct PlayerAttributes {
    float acceleration = 10;
    float deceleration = 3;
    int maxBoostCapacity = 0;
    float boostEffectivity = 0;
    float boostDecreaseSpeed = 0;
    float plainSpeed = 0;
    float uphillSpeed = 0;
    float downhillSpeed = 0;
    float maxBoostSpeed = 15;
    int startingBoostCapacity = 0;
    int boostPickUp = 0;
    float breathHoldingHrGain = 0;
    float aimSpeedProne = 0;
    float aimSpeedStand = 0;
    float stabilizationSpeed = 0;
    float minCameraShake = 0;
    float shootingStand = 0;
    float shootingProne = 0;
    float cameraShakeSpeedProne = 0;
    float cameraShakeSpeedStand = 0;
    float midCameraShake = 0;
    float minHeartRate = 85;
    float maxHeartRate = 130;
    float flatHeartRateRising = 1;
    float downHillHeartRateRising = 3;
    float upHillHeartRateRising = 3;
    float boostedHeartRateRising = 5;
    float holdBreathThreshold = 0;
    float shootingHrThreshold = 0;
    float hearthRateSlowdown = 1;
    float holdBreathMaxTime = 0;
    float maxStaminaValue = 15000;
    float minStaminaLimit = 45;
    float stamina = 0;
    float minPlayerStamina = 0;

    // The lowest target speed a parse leaves on any ground. A record whose ranges or divisors
    // would give a speed of zero, below zero or not a number would leave a skier standing for
    // ever; such a speed is raised to this and reported, so every race reaches its finish.
    static constexpr float kMinimumGroundSpeed = 0.5f;
    // The loadout power that maps to the top of the time scales.
    static constexpr int kPowerScaleTop = 110000;

    // The template asset (its keys are the field names); missing keys keep the initial values.
    static PlayerAttributes FromJson(const nlohmann::json& json);

    // Copies the template's fixed fields into `target`.
    static void Populate(const PlayerAttributes& from, PlayerAttributes& target);

    // The local skier's parse; it also sets the race's three time scales. Findings about an
    // unusable record (a divisor of zero, a speed guarded as above) are appended to `findings`.
    void ParsePlayerAttributes(const BaseAttributes& base, TimeData& timeData, const AttributeParser& parser,
                               const MatchInfo& match, std::vector<std::string>* findings = nullptr);
    // A computer skier's parse, relative to the local skier's attributes `user`.
    void ParseNpcAttributes(const BaseAttributes& npc, const BaseAttributes& user, const AttributeParser& parser,
                            const MatchInfo& match, std::vector<std::string>* findings = nullptr);

    float GetCalculatedMinStaminaLimit();
    float GetStaminaLossValue();
    float GetMaxSpeed(GroundType groundType) const;

    // x / maxAttributePower × (b − a) + a in 32-bit floats, unclamped. A maxAttributePower of
    // zero or below has no scale to map from: every value then maps to the lower end a.
    static float Map(int x, int maxAttributePower, float a, float b);
    static int MapInt(int x, int maxAttributePower, int a, int b);

    FIVESHOT_FIELDS(PlayerAttributes, acceleration, deceleration, maxBoostCapacity, boostEffectivity,
                    boostDecreaseSpeed, plainSpeed, uphillSpeed, downhillSpeed, maxBoostSpeed, startingBoostCapacity,
                    boostPickUp, breathHoldingHrGain, aimSpeedProne, aimSpeedStand, stabilizationSpeed, minCameraShake,
                    shootingStand, shootingProne, cameraShakeSpeedProne, cameraShakeSpeedStand, midCameraShake,
                    minHeartRate, maxHeartRate, flatHeartRateRising, downHillHeartRateRising, upHillHeartRateRising,
                    boostedHeartRateRising, holdBreathThreshold, shootingHrThreshold, hearthRateSlowdown,
                    holdBreathMaxTime, maxStaminaValue, minStaminaLimit, stamina, minPlayerStamina)
};

}  // namespace race
