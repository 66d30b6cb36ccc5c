#pragma once

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "engine/physics.h"
#include "engine/signal.h"

#include <array>
#include <memory>

namespace engine {
class Button;
class CanvasGroup;
class Image;
}  // namespace engine

namespace race {

class HeartRateHandler;
class LocalPlayer;
class ShootingStage;
struct PlayerAttributes;

// The local skier's shooting: the heart-rate gates that allow breath holding and the shoot
// control, the breath gauge, the automatic shot, and the shot itself (a ray from the main
// camera along its view), with the advance to the next target and the end of the range.
class ShootingHandler : public engine::Component {
public:
    static constexpr float kShotRange = 100.0f;
    static constexpr float kPauseAfterLastShot = 0.5f;

    // Gauge colours: [0] breath holding possible, [1] shooting but no breath holding,
    // [2] heart rate too high to shoot.
    std::array<engine::Color, 3> statusColors{engine::Color(0.2f, 0.8f, 0.2f, 1.0f),
                                              engine::Color(1.0f, 0.8f, 0.1f, 1.0f),
                                              engine::Color(0.9f, 0.1f, 0.1f, 1.0f)};
    float automaticShootTime = 2.0f;
    float autoShootTimer = 0.0f;
    std::shared_ptr<PlayerAttributes> playerAttributes;
    engine::Handle<LocalPlayer> player;
    // The camera whose position and view direction carry the shot.
    engine::Handle<engine::GameObject> mainCamera;
    engine::Handle<engine::GameObject> maskObject;
    engine::Handle<engine::CanvasGroup> uiHider;
    engine::Handle<engine::CanvasGroup> controlHider;
    engine::Handle<engine::Button> holdBreathButton;
    engine::Handle<engine::CanvasGroup> holdBreathHider;
    engine::Handle<engine::Button> shootingButton;
    engine::Handle<engine::Image> hrLimitIndicator;
    engine::Handle<engine::Image> statusIndicator;
    engine::Handle<engine::GameObject> missedShotIndicator;
    engine::Handle<ShootingStage> currentStage;
    bool holdingBreath = false;
    bool canHoldBreath = true;
    bool canShoot = true;
    float currentHeartRate = 0.0f;
    float holdingBreathTime = 0.0f;
    int missedShots = 0;
    int index = 0;
    int shootingRangeIndex = 0;

    void Init(LocalPlayer* localPlayer);
    void SetPanel();
    void UpdateShooting(float heartRate);
    // As UpdateShooting, with an explicit frame time.
    void UpdateShooting(float heartRate, float dt);

    void Shoot(bool forceHit);
    void OnHoldBreathPress(bool isHoldingBreath);
    void ChangeTarget(int buttonIndex);

    void ShowAll();
    void ShowControl();
    void HideControl();
    void ShowUi();
    void HideUi();
    void ShowBreathButton();
    void FadeBreathButton(float value);
    void ResetShooting();
    void CoolDown2();
    void HandleBreathHolding(float dt);
    void HandleShootingHr(float dt);

    // Where the tutorial's hints point: the shoot and the hold-breath controls.
    engine::GameObject* GetShootingButtonPosition() const;
    engine::GameObject* GetBreathButtonPosition() const;

    // The shot's ray as the next shot would cast it: what it hits within range (no collider
    // when nothing). For the aiming aids of tests and automation.
    engine::RaycastHit AimRay() const;
    // The current target's hit zone lies on the shot's ray.
    bool IsAimOnTarget() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool IsIndividual() const;
    void MissSteps();
    void SetStatusColor(int which);
    void SetInteractable(engine::Handle<engine::Button>& button, bool value);
    engine::ScopedSubscriptions events_;
};

}  // namespace race
