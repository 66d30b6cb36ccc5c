#pragma once

#include "engine/animator.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "race/game_state.h"

#include <cstdint>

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
    // Called every frame; a skier mostly stays on its ground, so the unchanged case is one compare.
    void SetMovementAnim(float /*currentVelocity*/, GroundType groundType, bool isSteepHill) {
        const uint8_t flags = static_cast<uint8_t>((groundType == GroundType::DOWNHILL ? kDown : 0) |
                                                   (groundType == GroundType::UPHILL ? kUp : 0) |
                                                   (groundType == GroundType::FLAT ? kFlat : 0) |
                                                   (isSteepHill ? kSteep : 0));
        if (flags != movementFlags_) SetMovementFlags(flags);
    }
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
    static constexpr uint8_t kDown = 1, kUp = 2, kFlat = 4, kSteep = 8, kUnknown = 0xFF;
    void SetMovementFlags(uint8_t flags);
    uint8_t movementFlags_ = kUnknown;  // none written yet
};

}  // namespace race
