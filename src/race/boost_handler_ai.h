#pragma once

#include "engine/component.h"
#include "engine/handle.h"

namespace engine {
class Image;
}

namespace race {

class NpcPlayer;

// A computer skier's boost energy and its random boost decisions on the timing plan the
// server sent: at each decision a boost starts with 49 chances in 100 and lasts a drawn time.
class BoostHandlerAi : public engine::Component {
public:
    static constexpr float kDrainPerSecond = 50.0f;

    engine::Handle<engine::Image> boostIndicator;
    engine::Handle<NpcPlayer> player;
    bool boostDisabled = false;
    float maxCapacity = 0.0f;
    bool isBoosted = false;
    float frequency = 0.0f;
    float timer = 0.0f;

    void Init(NpcPlayer* skier);
    void OnEnergyPickUp();
    void DisplayCapacity();
    void BoostDecision(float dt);
    // The boost setter: on only while there is energy; the skier follows.
    void SetBoosted(bool value);
    float currentCapacity() const { return currentCapacity_; }
    void SetCurrentCapacity(float value);

    // One frame of `dt` seconds after all updates.
    void Tick(float dt);
    void LateUpdate() override;

private:
    float currentCapacity_ = 0.0f;
};

}  // namespace race
