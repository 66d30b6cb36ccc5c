#pragma once

#include "engine/signal.h"
#include "race/game_state.h"

#include <memory>

namespace race {

struct PlayerAttributes;

// The local skier's heart rate: it rises on the flat and uphill (faster with the boost on),
// falls downhill and while standing at a range, and jumps to the shooting limit when a held
// breath runs out. Every write is kept within the skier's [minHeartRate, maxHeartRate].
class HeartRateHandler {
public:
    explicit HeartRateHandler(std::shared_ptr<PlayerAttributes> attributes);
    ~HeartRateHandler();
    HeartRateHandler(const HeartRateHandler&) = delete;
    HeartRateHandler& operator=(const HeartRateHandler&) = delete;

    // One frame of `dt` real seconds. A ground value outside the three kinds throws
    // std::out_of_range naming "groundType".
    void Update(GameState state, bool boosted, GroundType ground, float dt);
    // Out of breath: the rate jumps to the shooting limit; false does nothing.
    void HeartRateSpike(bool onSpike);
    void Unsubscribe();

    float CurrentHeartRate() const { return currentHeartRate_; }
    void SetCurrentHeartRate(float value);

    std::shared_ptr<PlayerAttributes> playerAttributes;
    // Beats per minute per second; kept from frame to frame (1 before the start).
    float deltaHR = 1.0f;
    bool highHrNotified = false;

private:
    float currentHeartRate_ = 0.0f;
    engine::ScopedSubscriptions events_;
    bool subscribed_ = false;
};

}  // namespace race
