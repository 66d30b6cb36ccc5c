#include "race/character_animation.h"

#include "engine/random.h"
#include "race/game_events.h"
#include "race/gameplay_manager.h"
#include "race/player.h"

namespace race {

void CharacterAnimation::BuildStates(engine::Animator& a, float enterDelay, float leaveDelay) {
    a.AddState({"Idle", 1.0f, true, {}, ""});
    a.AddState({"Skiing", 1.0f, true, {}, ""});
    a.AddState({"EnterShootingRange", enterDelay + 0.2f, false, {{enterDelay, "TriggerCameraToZoomIn"}}, "Aiming"});
    a.AddState({"Aiming", 1.0f, true, {}, ""});
    a.AddState({"LeaveShootingRange", leaveDelay + 0.2f, false, {{leaveDelay, "ContinueAfterShooting"}}, "Skiing"});
    a.AddState({"RaceEnd", 1.0f, true, {}, ""});
    a.AddTransition("", "RaceStart", "Skiing");
    a.AddTransition("", "EnterRange", "EnterShootingRange");
    a.AddTransition("Aiming", "LeaveRange", "LeaveShootingRange");
    a.AddTransition("", "RaceEnd", "RaceEnd");
}

void CharacterAnimation::Start() { StartIdle(); }

void CharacterAnimation::Init(Player* p, bool localPlayer) {
    player = p;
    isLocalPlayer = localPlayer;
}

void CharacterAnimation::SetBoolOnChange(const char* name, bool value, std::optional<bool>& last) {
    // The state machine only needs changes; writing the same value every frame would grow the
    // recorded history by the frame.
    if (last && *last == value) return;
    last = value;
    if (engine::Animator* a = animator.Get()) a->SetBool(name, value);
}

void CharacterAnimation::SetMovementAnim(float /*currentVelocity*/, GroundType groundType, bool isSteepHill) {
    SetBoolOnChange("Down", groundType == GroundType::DOWNHILL, down_);
    SetBoolOnChange("Up", groundType == GroundType::UPHILL, up_);
    SetBoolOnChange("Flat", groundType == GroundType::FLAT, flat_);
    SetBoolOnChange("IsSteepHill", isSteepHill, steep_);
}

void CharacterAnimation::StartIdle() {
    if (engine::Animator* a = animator.Get()) a->SetInteger("IdleAnim", engine::Random::Range(0, 3));
}

void CharacterAnimation::StartRace() {
    if (engine::Animator* a = animator.Get()) a->SetTrigger("RaceStart");
}

void CharacterAnimation::FinishRace(bool hasWon) {
    engine::Animator* a = animator.Get();
    if (!a) return;
    GameplayManager* manager = GameplayManager::instance();
    const int poses = manager ? manager->disciplineData.maxPositionWinAnimation : 0;
    a->SetInteger("WinningPose", poses > 0 ? engine::Random::Range(0, poses) : 0);
    a->SetBool("HasWon", hasWon);
    a->SetTrigger("RaceEnd");
}

void CharacterAnimation::StartShootingSequence(StageType type) {
    engine::Animator* a = animator.Get();
    if (!a) return;
    a->SetTrigger("EnterRange");
    a->SetBool("IsStandStance", type == StageType::STAND);
}

void CharacterAnimation::LeaveShootingSequence() {
    if (engine::Animator* a = animator.Get()) a->SetTrigger("LeaveRange");
}

void CharacterAnimation::EnableAnimator() {
    if (engine::Animator* a = animator.Get()) a->SetEnabled(true);
}

void CharacterAnimation::DisableAnimator() {
    if (engine::Animator* a = animator.Get()) a->SetEnabled(false);
}

void CharacterAnimation::TriggerCameraToZoomIn() {
    if (isLocalPlayer) GameEvents::OnStopPoint.Invoke();
}

void CharacterAnimation::ContinueAfterShooting() {
    if (Player* p = player.Get()) p->ContinueAfterShooting();
}

void CharacterAnimation::OnAnimationEvent(const std::string& function) {
    if (function == "TriggerCameraToZoomIn") TriggerCameraToZoomIn();
    else if (function == "ContinueAfterShooting") ContinueAfterShooting();
}

}  // namespace race
