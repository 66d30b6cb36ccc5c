/*
 * Moves the camera rig between following the skier and looking at the shooting targets, driven by
 * game events. A stop starts the zoom in, which saves the rig's pose, flies to the current target
 * and then switches the player state to SHOOTING. While shooting, target and aim changes slide the
 * rig and each shot shakes the camera. The end of shooting starts the zoom out, which flies back
 * to the saved pose and turns following on again, so a zoom in has to come before it.
 */
#include "race/biathlon_camera.h"

#include "engine/routine.h"
#include "engine/runtime.h"
#include "engine/transform.h"
#include "race/game_events.h"
#include "race/gameplay_manager.h"
#include "race/local_player.h"
#include "race/shooting_stage.h"
#include "race/stages_controller.h"
#include "race/target.h"

#include <algorithm>

namespace race {

namespace {

// Blends position, rotation and view from their values at the start, so the path depends only on
// the elapsed share of timeToZoomIn. The pose saved here is what ZoomOutAnimation returns to.
engine::Routine ZoomInAnimation(BiathlonCamera* cam) {
    engine::Transform& rig = cam->transform();
    cam->cachedPosition = rig.position();
    cam->cachedRotation = rig.rotation();
    float progress = 0.0f, time = 0.0f;
    const float startView = cam->fieldOfView;
    // Without a current target the goal stays the rig's own position, so the camera only turns and
    // narrows its view.
    engine::Vector3 goal = cam->cachedPosition;
    GameplayManager* manager = GameplayManager::instance();
    StagesController* stages = manager ? manager->stagesControl.Get() : nullptr;
    ShootingStage* stand = stages ? stages->currentPlayerStage.Get() : nullptr;
    Target* current = stand ? stand->currentTarget.Get() : nullptr;
    if (current && current->centerTarget()) {
        goal = current->centerTarget()->transform().position();
        // The rig stops on the plane z = 0, the same plane that ChangeTarget and NewAimTarget keep
        // it on.
        goal.z = 0.0f;
    }
    const engine::Quaternion identity(1, 0, 0, 0);
    // Following has to stop before the flight, or LateUpdate would put the rig back behind the
    // skier each frame.
    cam->followPlayer = false;
    while (progress < 1.0f) {
        const float b = std::clamp(cam->ZoomCurve(progress), 0.0f, 1.0f);
        rig.SetPosition(cam->cachedPosition + (goal - cam->cachedPosition) * b);
        rig.SetRotation(glm::slerp(cam->cachedRotation, identity, b));
        cam->fieldOfView = startView + (cam->shootingZoom - startView) * b;
        time += engine::Time::deltaTime();
        // A duration of zero or less counts as finished after one pass and avoids dividing by
        // zero.
        progress = cam->timeToZoomIn > 0.0f ? time / cam->timeToZoomIn : 1.0f;
        co_await engine::EndOfFrame{};
    }
    // The loop ends as soon as progress reaches 1, without drawing that step, so the exact final
    // pose is set here.
    rig.SetRotation(identity);
    cam->fieldOfView = cam->shootingZoom;
    rig.SetPosition(goal);
    GameEvents::OnCameraZoomed.Invoke();
    // Sent last, so that shooting starts only with the camera in place.
    GameEvents::SetPlayerState.Invoke(GameState::SHOOTING);
}

// Each frame moves the rig from where it is now by the blend factor, not from a stored start, so
// the steps add up and it closes in faster than the curve alone would. Only the field of view is
// blended from a fixed start.
engine::Routine ZoomOutAnimation(BiathlonCamera* cam) {
    engine::Transform& rig = cam->transform();
    float progress = 0.0f, time = 0.0f;
    const float startView = cam->fieldOfView;
    while (progress < 1.0f) {
        const float b = std::clamp(cam->ZoomCurve(progress), 0.0f, 1.0f);
        rig.SetPosition(rig.position() + (cam->cachedPosition - rig.position()) * b);
        rig.SetRotation(glm::slerp(rig.rotation(), cam->cachedRotation, b));
        cam->fieldOfView = startView + (cam->normalZoom - startView) * b;
        time += engine::Time::deltaTime();
        // The way back takes timeToZoomIn as well; there is no separate duration.
        progress = cam->timeToZoomIn > 0.0f ? time / cam->timeToZoomIn : 1.0f;
        co_await engine::NextFrame{};
    }
    cam->fieldOfView = cam->normalZoom;
    // Turned on only after the flight, since LateUpdate would otherwise overwrite its position.
    cam->followPlayer = true;
    GameEvents::OnCameraUnzoomed.Invoke();
}

Target* CurrentTarget() {
    GameplayManager* manager = GameplayManager::instance();
    StagesController* stages = manager ? manager->stagesControl.Get() : nullptr;
    ShootingStage* stand = stages ? stages->currentPlayerStage.Get() : nullptr;
    return stand ? stand->currentTarget.Get() : nullptr;
}

// Slides the rig to the aim point read once at the start; a later change of aimingTarget does not
// bend a slide under way.
engine::Routine NewAimTarget(BiathlonCamera* cam) {
    engine::Transform& rig = cam->transform();
    Target* current = CurrentTarget();
    if (!current) co_return;
    const engine::Vector3 goal(current->aimingTarget.x, current->aimingTarget.y, 0.0f);
    float time = 0.0f, progress = 0.0f;
    // At least one step; the last one lands on the goal because its factor is held at 1.
    do {
        time += engine::Time::deltaTime();
        progress = cam->timeToChangeTarget > 0.0f ? time / cam->timeToChangeTarget : 1.0f;
        // The factor applies to the distance still left. With 0.3 s and frames of 0.1 s it is
        // about 1/3, 2/3 and 1, which leaves 2/3, then 2/9, then nothing of the way.
        rig.SetPosition(rig.position() + (goal - rig.position()) * std::clamp(progress, 0.0f, 1.0f));
        co_await engine::EndOfFrame{};
    } while (progress < 1.0f);
}

}  // namespace

// Does nothing without a current target or its centre, and then a slide already running goes on.
void BiathlonCamera::ChangeTarget() {
    Target* current = CurrentTarget();
    if (!current || !current->centerTarget()) return;
    const engine::Vector3 centre = current->centerTarget()->transform().position();
    // A quick second shot starts the next slide from where the last one had got to.
    slide_.Kill();
    slide_ = engine::Tweens::Move(gameObject(), {centre.x, centre.y, 0.0f}, timeToChangeTarget)
                 .SetEase(tweenType)
                 .SetTarget(this);
}

void BiathlonCamera::ChangeAimTarget() { engine::StartCoroutine(*this, NewAimTarget(this)); }

void BiathlonCamera::ShakeCamera() {
    engine::GameObject* view = _camera.Get();
    if (!view) return;
    // A shake ends where it started, so the camera settles back on the aim. The shot's ray starts
    // at the shaken camera, so the jolts must be the same in every run of a race: each shot of
    // the race has its own seed, its number, never anything of the object or the process.
    engine::ShakeOptions options;
    options.vibrato = vibratio;
    options.randomness = randomness;
    options.fadeOut = smooth;
    // Counted up before use, so the first shot has seed 1. A call without a camera returns earlier
    // and uses up no number.
    options.seed = ++shakesStarted_;
    // The z strength is 0, so the jolts go sideways and up or down but not along the view.
    engine::Tweens::ShakePosition(*view, duration, {streghtX, streghtY, 0.0f}, options).SetTarget(this);
}

void BiathlonCamera::OnEnable() {
    // A null skier clears the target, and LateUpdate then leaves the rig where it is.
    events_.Add(GameEvents::OnLocalPlayerExits, this,
                [this](LocalPlayer* p) { target = p ? &p->gameObject() : nullptr; });
    events_.Add(GameEvents::OnStopPoint, this, [this] { ZoomIn(); });
    events_.Add(GameEvents::OnShootingEnded, this, [this] { ZoomOut(); });
    events_.Add(GameEvents::OnTargetChange, this, [this] { ChangeTarget(); });
    events_.Add(GameEvents::OnNewAim, this, [this] { ChangeAimTarget(); });
    events_.Add(GameEvents::OnShoot, this, [this] { ShakeCamera(); });
}

// OnEnable adds the subscriptions anew each time, so they are dropped here; otherwise a rig
// enabled again would answer each event twice.
void BiathlonCamera::OnDisable() { events_.Clear(); }

void BiathlonCamera::Start() {
    // Following waits for OnStartAnimationEnd; until then the rig is only placed at its offset
    // once.
    followPlayer = false;
    if (target) transform().SetPosition(target->transform().position() + cameraOffset);
    // Takes the view the scene starts with as the one to return to, replacing whatever normalZoom
    // held before.
    normalZoom = fieldOfView;
    // The rig's camera sits under its aim view unless the scene names it.
    if (!_camera) _camera = gameObject().FindChild("AimView/MainCamera");
}

void BiathlonCamera::LateUpdate() {
    if (followPlayer && target) transform().SetPosition(target->transform().position() + cameraOffset);
}

void BiathlonCamera::ZoomIn() { engine::StartCoroutine(*this, ZoomInAnimation(this)); }
void BiathlonCamera::ZoomOut() { engine::StartCoroutine(*this, ZoomOutAnimation(this)); }

// Hands the rig from the intro clip to LateUpdate, and switches off the animator, if there is one,
// at the same moment.
void BiathlonCamera::OnStartAnimationEnd() {
    followPlayer = true;
    if (auto* a = GetComponent<engine::Animator>()) a->SetEnabled(false);
}

// Clip events arrive by name; names other than this one are ignored.
void BiathlonCamera::OnAnimationEvent(const std::string& function) {
    if (function == "OnStartAnimationEnd") OnStartAnimationEnd();
}

}  // namespace race
