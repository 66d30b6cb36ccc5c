/*
 * Turns a skier's attribute points into the speeds, boost, shooting and stamina values that a race
 * runs on. Template values read from JSON are copied in by one step, and a parse fills the fields
 * that copy leaves alone, mapping points linearly into ranges held by the match record and the
 * parser. Both parses finish the three ground speeds alike: map, clamp to the record's bounds,
 * then replace a speed that could not carry a skier forward. The stamina getters compute from
 * fields already set, so they belong after the template copy and the parse.
 */
#include "race/player_attributes.h"

#include "race/match_info.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace race {

namespace {

// Numbers beyond a field's range saturate, so that the record's own checks see (and report) them.
constexpr engine::OutOfRange kRange = engine::OutOfRange::Saturate;

// NaN fails both comparisons and comes back unchanged, which is why Guard has to run afterwards.
// Reversed bounds are tolerated: a value below min gives min before max is looked at.
float Clamp(float value, float min, float max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

// Toward zero, clamped to the int range (a range of huge attributes must not overflow).
int TruncToInt(float value) {
    // NaN would pass both limit checks below, and converting it to int is undefined, so it becomes
    // 0 here.
    if (std::isnan(value)) return 0;
    const double v = std::trunc(static_cast<double>(value));
    // The comparison is done in double because a float cannot hold the largest int exactly; it
    // would round up to 2147483648.
    if (v >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (v <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

// Replaces a zero, negative, infinite or NaN speed with kMinimumGroundSpeed. A positive finite
// speed passes as it is, and a null findings list only drops the message.
void Guard(float& speed, const char* which, std::vector<std::string>* findings) {
    if (std::isfinite(speed) && speed > 0.0f) return;
    if (findings) findings->push_back(std::string("Unusable ") + which + " speed in MatchInfo, using the minimum");
    speed = PlayerAttributes::kMinimumGroundSpeed;
}

}  // namespace

// The range may also run downward: 25 of 100 points over a = 8, b = 4 gives 0.25 × (−4) + 8 = 7.
// Points above the maximum extrapolate past b, so callers that need a bound clamp the result
// themselves.
float PlayerAttributes::Map(int x, int maxAttributePower, float a, float b) {
    if (maxAttributePower <= 0) return a;
    return static_cast<float>(x) / static_cast<float>(maxAttributePower) * (b - a) + a;
}

// The fraction is dropped, not rounded: 37 of 100 points over 0 to 10 maps to 3.7 and gives 3.
int PlayerAttributes::MapInt(int x, int maxAttributePower, int a, int b) {
    const float v = Map(x, maxAttributePower, static_cast<float>(a), static_cast<float>(b));
    return TruncToInt(v);
}

// JSON that is not an object yields the default record instead of an error.
PlayerAttributes PlayerAttributes::FromJson(const nlohmann::json& json) {
    PlayerAttributes p;
    if (json.is_object()) engine::JsonFields::OverwriteFromJson(p, json, engine::KeyMatch::Exact, kRange);
    return p;
}

// Leaves out the fields the parses compute (ground speeds, boost, shooting, stamina and the like),
// so copying a template does not wipe a parse's results. A new fixed field has to be added here by
// hand, or the target keeps its old value.
void PlayerAttributes::Populate(const PlayerAttributes& t, PlayerAttributes& target) {
    target.acceleration = t.acceleration;
    target.deceleration = t.deceleration;
    target.maxBoostCapacity = t.maxBoostCapacity;
    target.boostEffectivity = t.boostEffectivity;
    target.boostDecreaseSpeed = t.boostDecreaseSpeed;
    target.breathHoldingHrGain = t.breathHoldingHrGain;
    target.aimSpeedProne = t.aimSpeedProne;
    target.aimSpeedStand = t.aimSpeedStand;
    target.stabilizationSpeed = t.stabilizationSpeed;
    target.minCameraShake = t.minCameraShake;
    target.midCameraShake = t.midCameraShake;
    target.minHeartRate = t.minHeartRate;
    target.maxHeartRate = t.maxHeartRate;
    target.flatHeartRateRising = t.flatHeartRateRising;
    target.downHillHeartRateRising = t.downHillHeartRateRising;
    target.upHillHeartRateRising = t.upHillHeartRateRising;
    target.boostedHeartRateRising = t.boostedHeartRateRising;
    target.holdBreathThreshold = t.holdBreathThreshold;
    target.shootingHrThreshold = t.shootingHrThreshold;
    target.maxStaminaValue = t.maxStaminaValue;
    target.minStaminaLimit = t.minStaminaLimit;
}

void PlayerAttributes::ParsePlayerAttributes(const BaseAttributes& base, TimeData& timeData,
                                             const AttributeParser& parser, const MatchInfo& match,
                                             std::vector<std::string>* findings) {
    const int top = match.maxAttributePower;
    if (top <= 0 && findings) findings->push_back("maxAttributePower in MatchInfo is " + std::to_string(top));
    plainSpeed = Map(base.Speed, top, match.minPlayerPlainSpeed, match.maxPlayerPlainSpeed);
    // Strength and aerodynamics map through the parser's ranges, but the clamp further down uses
    // the match record's speed bounds. A mapped 9 with a record maximum of 8 therefore ends as 8.
    uphillSpeed = Map(base.Strenght, top, parser.minStrength, parser.maxStrength);
    downhillSpeed = Map(base.Aerodynamics, top, parser.minAerodynamics, parser.maxAerodynamics);
    stamina = Map(base.Stamina, top, parser.minStamina, parser.maxStamina);
    maxBoostSpeed = Map(base.maxBoostSpeed, top, parser.minBoostSpeed, parser.maxBoostSpeed);
    startingBoostCapacity =
        MapInt(base.BoostStartingCapacity, top, parser.minStartingBoostCapacity, parser.maxStartingBoostCapacity);
    boostPickUp = MapInt(base.BoostPickUp, top, parser.minBoostPickUp, parser.maxBoostPickUp);
    shootingStand = Map(base.ShootingStand, top, parser.minShootingStand, parser.maxShootingStand);
    shootingProne = Map(base.ShootingProne, top, parser.minShootingProne, parser.maxShootingProne);
    cameraShakeSpeedProne =
        Map(base.ShootingProne, top, parser.minCameraShakeSpeedProne, parser.maxCameraShakeSpeedProne);
    cameraShakeSpeedStand =
        Map(base.ShootingStand, top, parser.minCameraShakeSpeedStand, parser.maxCameraShakeSpeedStand);
    hearthRateSlowdown = Map(base.HearthRateSlowdown, top, parser.minHearthRateSlowdown, parser.maxHearthRateSlowdown);
    holdBreathMaxTime = Map(base.HoldBreath, top, parser.minHoldBreath, parser.maxHoldBreath);

    // The time scales use the fixed kPowerScaleTop, not the record's maxAttributePower. A power of
    // 55000 gives 0.5, so a track range of 0.8 to 1.2 yields 1.0; power beyond the top runs past
    // the range, as nothing clamps it.
    const float power = static_cast<float>(base.AttributePower) / static_cast<float>(kPowerScaleTop);
    timeData.penaltyTimeScale = power * (parser.maxPenaltyTime - parser.minPenaltyTime) + parser.minPenaltyTime;
    timeData.skiingTimeScale = power * (parser.maxTrackTime - parser.minTrackTime) + parser.minTrackTime;
    timeData.shootingTimeScale = power * (parser.maxShootingTime - parser.minShootingTime) + parser.minShootingTime;

    plainSpeed = Clamp(plainSpeed, match.minPlayerPlainSpeed, match.maxPlayerPlainSpeed);
    uphillSpeed = Clamp(uphillSpeed, match.minPlayerUphillSpeed, match.maxPlayerUphillSpeed);
    downhillSpeed = Clamp(downhillSpeed, match.minPlayerDownHillSpeed, match.maxPlayerDownHillSpeed);
    // Guarding comes after clamping because the record's own bounds may be zero or negative;
    // clamping last could pull the minimum speed back down to such a bound.
    Guard(plainSpeed, "plain", findings);
    Guard(uphillSpeed, "uphill", findings);
    Guard(downhillSpeed, "downhill", findings);
}

// Ground speeds start from the local skier's mapped, still unclamped speeds and move by the
// difference in points. The remaining values come from the computer skier's own points. The
// stamina field is not written, and the time scales are left to the local skier's parse.
void PlayerAttributes::ParseNpcAttributes(const BaseAttributes& npc, const BaseAttributes& user,
                                          const AttributeParser& parser, const MatchInfo& match,
                                          std::vector<std::string>* findings) {
    const int top = match.maxAttributePower;
    const float plain = Map(user.Speed, top, match.minPlayerPlainSpeed, match.maxPlayerPlainSpeed);
    const float up = Map(user.Strenght, top, parser.minStrength, parser.maxStrength);
    const float down = Map(user.Aerodynamics, top, parser.minAerodynamics, parser.maxAerodynamics);
    // A divisor of zero has no scale: the computer skier then keeps the local skier's speeds.
    const float d = static_cast<float>(match.maxNpcPowerDifference);
    if (match.maxNpcPowerDifference == 0 && findings) findings->push_back("maxNpcPowerDifference in MatchInfo is 0");
    // Points are subtracted in long long so that distant ints cannot overflow. With 60 against 50
    // points and a divisor of 20 the speed shifts by +0.5; a weaker computer skier gets a negative
    // shift.
    auto shift = [d](int a, int b) { return d == 0.0f ? 0.0f : static_cast<float>(static_cast<long long>(a) - b) / d; };
    plainSpeed = plain + shift(npc.Speed, user.Speed);
    uphillSpeed = up + shift(npc.Strenght, user.Strenght);
    downhillSpeed = down + shift(npc.Aerodynamics, user.Aerodynamics);
    // In a tournament a large negative shift cannot take a speed below the parser's lower ends.
    // The clamp to the NPC bounds still follows and has the last word.
    if (match.isTournament) {
        plainSpeed = std::max(plainSpeed, parser.minSpeed);
        uphillSpeed = std::max(uphillSpeed, parser.minStrength);
        downhillSpeed = std::max(downhillSpeed, parser.minAerodynamics);
    }
    maxBoostSpeed = Map(npc.maxBoostSpeed, top, parser.minBoostSpeed, parser.maxBoostSpeed);
    startingBoostCapacity =
        MapInt(npc.BoostStartingCapacity, top, parser.minStartingBoostCapacity, parser.maxStartingBoostCapacity);
    boostPickUp = MapInt(npc.BoostPickUp, top, parser.minBoostPickUp, parser.maxBoostPickUp);
    shootingStand = Map(npc.ShootingStand, top, parser.minShootingStand, parser.maxShootingStand);
    shootingProne = Map(npc.ShootingProne, top, parser.minShootingProne, parser.maxShootingProne);
    cameraShakeSpeedProne =
        Map(npc.ShootingProne, top, parser.minCameraShakeSpeedProne, parser.maxCameraShakeSpeedProne);
    cameraShakeSpeedStand =
        Map(npc.ShootingStand, top, parser.minCameraShakeSpeedStand, parser.maxCameraShakeSpeedStand);
    hearthRateSlowdown = Map(npc.HearthRateSlowdown, top, parser.minHearthRateSlowdown, parser.maxHearthRateSlowdown);
    holdBreathMaxTime = Map(npc.HoldBreath, top, parser.minHoldBreath, parser.maxHoldBreath);
    plainSpeed = Clamp(plainSpeed, match.minNPCPlainSpeed, match.maxNPCPlainSpeed);
    uphillSpeed = Clamp(uphillSpeed, match.minNPCUphillSpeed, match.maxNPCUphillSpeed);
    downhillSpeed = Clamp(downhillSpeed, match.minNPCDownHillSpeed, match.maxNPCDownHillSpeed);
    Guard(plainSpeed, "plain", findings);
    Guard(uphillSpeed, "uphill", findings);
    Guard(downhillSpeed, "downhill", findings);
}

// Spreads stamina over the span from minStaminaLimit to 100. With a limit of 45, a maximum of
// 15000 and a stamina of 7500 the floor is 45 + 27.5 = 72.5. It also stores the result in
// minPlayerStamina, which stays stale after a stamina change until the next call.
float PlayerAttributes::GetCalculatedMinStaminaLimit() {
    // A stamina scale of zero would divide by zero; the floor then stays at minStaminaLimit.
    const float perUnit = maxStaminaValue != 0.0f ? (100.0f - minStaminaLimit) / maxStaminaValue : 0.0f;
    minPlayerStamina = minStaminaLimit + perUnit * stamina;
    return minPlayerStamina;
}

// The share of the full 100 that can be lost before the floor is reached: a floor of 72.5 gives
// 0.275. It recomputes the floor, so it changes minPlayerStamina too and cannot be const.
float PlayerAttributes::GetStaminaLossValue() {
    const float floor = GetCalculatedMinStaminaLimit();
    return (100.0f - floor) / 100.0f;
}

float PlayerAttributes::GetMaxSpeed(GroundType groundType) const {
    switch (groundType) {
    case GroundType::FLAT: return plainSpeed;
    case GroundType::UPHILL: return uphillSpeed;
    case GroundType::DOWNHILL: return downhillSpeed;
    }
    // Reached only by a value that none of the cases names; a new ground type needs its own case,
    // or asking for its speed throws.
    throw std::out_of_range("groundType");
}

}  // namespace race
