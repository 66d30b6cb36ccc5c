/*
 * Translates race moments into animator parameters and clip events back into race actions.
 * BuildStates lays out the states, the race calls set triggers and flags on them, and
 * OnAnimationEvent receives the names placed in the two range clips. A method that finds no
 * animator leaves the animation alone.
 */
#include "race/character_animation.h"

#include <utility>

#include "engine/random.h"
#include "race/game_events.h"
#include "race/gameplay_manager.h"
#include "race/player.h"

namespace race {

// Each range clip lasts 0.2 s longer than its event delay, so the event falls inside the clip: a
// delay of 1.5 gives a clip of 1.7. The event names must match the strings compared in
// OnAnimationEvent, or the event is ignored.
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

void CharacterAnimation::SetMovementFlags(uint8_t flags) {
    // The state machine only needs changes; writing the same value every frame would grow the
    // recorded history by the frame. The first call writes all four.
    const uint8_t changed = movementFlags_ == kUnknown ? kUnknown : flags ^ movementFlags_;
    movementFlags_ = flags;
    engine::Animator* a = animator.Get();
    if (!a) return;
    for (const auto& [bit, name] : {std::pair<uint8_t, const char*>{kDown, "Down"},
                                    {kUp, "Up"},
                                    {kFlat, "Flat"},
                                    {kSteep, "IsSteepHill"}})
        if (changed & bit) a->SetBool(name, (flags & bit) != 0);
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
    // A pose is drawn only from a positive count; with no manager or a count of zero the pose is
    // 0.
    a->SetInteger("WinningPose", poses > 0 ? engine::Random::Range(0, poses) : 0);
    a->SetBool("HasWon", hasWon);
    // The trigger comes last, so the pose and the win flag are already set when the end state is
    // requested.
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
    // Computer skiers play the same clip, but only the local one may raise the stop event, which
    // has no argument to tell skiers apart.
    if (isLocalPlayer) GameEvents::OnStopPoint.Invoke();
}

void CharacterAnimation::ContinueAfterShooting() {
    // Unlike the camera event, this applies to every skier, as each must be released from its own
    // stop.
    if (Player* p = player.Get()) p->ContinueAfterShooting();
}

void CharacterAnimation::OnAnimationEvent(const std::string& function) {
    if (function == "TriggerCameraToZoomIn") TriggerCameraToZoomIn();
    else if (function == "ContinueAfterShooting") ContinueAfterShooting();
}

}  // namespace race
