/*
 * Integrates the skier's heart rate over time: Update picks a rate of change from the race state
 * and ground, applies it for the frame and announces crossings of the shooting limit. Writes go
 * through SetCurrentHeartRate, which clamps them. The out-of-breath event, subscribed in the
 * constructor, can move the rate between frames.
 */
#include "race/heart_rate_handler.h"

#include "race/game_events.h"
#include "race/player_attributes.h"

#include <algorithm>
#include <stdexcept>

namespace race {

HeartRateHandler::HeartRateHandler(std::shared_ptr<PlayerAttributes> attributes)
    : playerAttributes(std::move(attributes)) {
    // Null attributes are replaced by defaults, since the other methods dereference the pointer
    // without a check.
    if (!playerAttributes) playerAttributes = std::make_shared<PlayerAttributes>();
    SetCurrentHeartRate(playerAttributes->minHeartRate);
    events_.Add(GameEvents::OutOfBreath, [this](bool spike) { HeartRateSpike(spike); });
    subscribed_ = true;
}

HeartRateHandler::~HeartRateHandler() { Unsubscribe(); }

void HeartRateHandler::Unsubscribe() {
    // Can run twice: LocalPlayer calls it on disable and the destructor calls it again.
    if (!subscribed_) return;
    events_.Clear();
    subscribed_ = false;
}

void HeartRateHandler::SetCurrentHeartRate(float value) {
    const float lo = playerAttributes->minHeartRate;
    // std::clamp needs lo <= hi; a maximum below the minimum therefore pins the rate to the
    // minimum.
    const float hi = std::max(lo, playerAttributes->maxHeartRate);
    currentHeartRate_ = std::clamp(value, lo, hi);
}

void HeartRateHandler::HeartRateSpike(bool onSpike) {
    if (onSpike) SetCurrentHeartRate(playerAttributes->shootingHrThreshold);
}

void HeartRateHandler::Update(GameState state, bool boosted, GroundType ground, float dt) {
    const PlayerAttributes& a = *playerAttributes;
    switch (state) {
    case GameState::SHOOTING:
    case GameState::WAITINGFORCAMERA: deltaHR = -a.hearthRateSlowdown; break;
    case GameState::SLIDING:
        switch (ground) {
        case GroundType::DOWNHILL: deltaHR = -a.downHillHeartRateRising; break;
        case GroundType::UPHILL: deltaHR = a.upHillHeartRateRising * (boosted ? a.boostedHeartRateRising : 1.0f); break;
        case GroundType::FLAT: deltaHR = a.flatHeartRateRising * (boosted ? a.boostedHeartRateRising : 1.0f); break;
        default: throw std::out_of_range("groundType");
        }
        break;
    default: break;  // before the start, on a penalty and after the finish the last rate goes on
    }
    SetCurrentHeartRate(currentHeartRate_ + dt * deltaHR);
    // The flag limits this to one event per crossing: with a limit of 150, 149 to 151 sends true,
    // staying above sends nothing, and falling to 149 sends false.
    if (currentHeartRate_ >= a.shootingHrThreshold && !highHrNotified) {
        highHrNotified = true;
        GameEvents::OnHightHr.Invoke(true);
    } else if (currentHeartRate_ < a.shootingHrThreshold && highHrNotified) {
        highHrNotified = false;
        GameEvents::OnHightHr.Invoke(false);
    }
}

}  // namespace race
