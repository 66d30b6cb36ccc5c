#pragma once

#include "engine/animator.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "race/game_state.h"

#include <optional>

namespace race {

class Player;

// Drives a skier's animation state machine and hears the two events placed in its clips: the
// enter-range clip hands the stop to the camera, the leave-range clip lets the skier ski on.
class CharacterAnimation : public engine::Component, public engine::AnimationEventReceiver {
public:
    float shootingAnimationStartDistance = 2.0f;
    engine::Handle<engine::Animator> animator;
    engine::Handle<Player> player;
    bool isLocalPlayer = false;

    // Builds the skier's states with the authored delays of its two clip events.
    static void BuildStates(engine::Animator& animator, float enterRangeEventDelay, float leaveRangeEventDelay);

    void Init(Player* p, bool localPlayer);
    void SetMovementAnim(float currentVelocity, GroundType groundType, bool isSteepHill);
    void StartIdle();
    void StartRace();
    void FinishRace(bool hasWon);
    void StartShootingSequence(StageType type);
    void LeaveShootingSequence();
    void EnableAnimator();
    void DisableAnimator();
    void TriggerCameraToZoomIn();
    void ContinueAfterShooting();

    void OnAnimationEvent(const std::string& function) override;
    void Start() override;

private:
    void SetBoolOnChange(const char* name, bool value, std::optional<bool>& last);
    std::optional<bool> down_, up_, flat_, steep_;
};

}  // namespace race
