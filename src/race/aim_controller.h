#pragma once

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/signal.h"
#include "race/game_state.h"

#include <memory>

namespace race {

class Blur;
struct PlayerAttributes;

// The sway of the local skier's aim while shooting. Each physics step it places its own object
// (which carries the camera that casts the shot) at its parent's position plus a horizontal
// figure of eight whose size moves smoothly toward a desired amplitude: wide after the zoom and
// after every shot, resting at a share of the range's shooting attribute, and narrow while the
// breath is held.
class AimController : public engine::Component {
public:
    bool debugMode = false;
    std::shared_ptr<PlayerAttributes> _playerAttributes;
    bool moveDuringSliding = false;
    float xCurrentMovement = 1.0f;
    float yCurrentMovement = 1.0f;
    float xDesiredMovement = 0.0f;
    float yDesiredMovement = 0.0f;
    float aimingSpeed = 1.0f;
    engine::Handle<Blur> blur;
    bool isHoldingBreath = false;
    StageType stageType = StageType::STAND;
    float currentAttribute = 0.0f;
    float currentMidCameraShake = 0.0f;
    float currentShakeSpeed = 0.0f;
    bool usePerlinMode1 = false;
    float frequency = 1.0f;
    float amplitude = 1.0f;
    float perlinImpact = 0.0f;

    void StartShooting();
    void HoldingBreath(bool holdBreath);
    void OnShotFired();
    void OutOfBreath(bool isOut);
    void Reset();

    // One physics step of `dt` seconds at `t` seconds since the race scene was loaded.
    void Sway(float dt, float t);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void FixedUpdate() override;

private:
    engine::ScopedSubscriptions events_;
    double loadTime_ = 0.0;
};

}  // namespace race
