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

engine::Routine ZoomInAnimation(BiathlonCamera* cam) {
    engine::Transform& rig = cam->transform();
    cam->cachedPosition = rig.position();
    cam->cachedRotation = rig.rotation();
    float progress = 0.0f, time = 0.0f;
    const float startView = cam->fieldOfView;
    engine::Vector3 goal = cam->cachedPosition;
    GameplayManager* manager = GameplayManager::instance();
    StagesController* stages = manager ? manager->stagesControl.Get() : nullptr;
    ShootingStage* stand = stages ? stages->currentPlayerStage.Get() : nullptr;
    Target* current = stand ? stand->currentTarget.Get() : nullptr;
    if (current && current->centerTarget()) {
        goal = current->centerTarget()->transform().position();
        goal.z = 0.0f;
    }
    const engine::Quaternion identity(1, 0, 0, 0);
    cam->followPlayer = false;
    while (progress < 1.0f) {
        const float b = std::clamp(cam->ZoomCurve(progress), 0.0f, 1.0f);
        rig.SetPosition(cam->cachedPosition + (goal - cam->cachedPosition) * b);
        rig.SetRotation(glm::slerp(cam->cachedRotation, identity, b));
        cam->fieldOfView = startView + (cam->shootingZoom - startView) * b;
        time += engine::Time::deltaTime();
        progress = cam->timeToZoomIn > 0.0f ? time / cam->timeToZoomIn : 1.0f;
        co_await engine::EndOfFrame{};
    }
    rig.SetRotation(identity);
    cam->fieldOfView = cam->shootingZoom;
    rig.SetPosition(goal);
    GameEvents::OnCameraZoomed.Invoke();
    GameEvents::SetPlayerState.Invoke(GameState::SHOOTING);
}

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
        progress = cam->timeToZoomIn > 0.0f ? time / cam->timeToZoomIn : 1.0f;
        co_await engine::NextFrame{};
    }
    cam->fieldOfView = cam->normalZoom;
    cam->followPlayer = true;
    GameEvents::OnCameraUnzoomed.Invoke();
}

}  // namespace

void BiathlonCamera::OnEnable() {
    tokens_ = {
        GameEvents::OnLocalPlayerExits.AddListener(this, [this](LocalPlayer* p) { target = p ? &p->gameObject() : nullptr; }),
        GameEvents::OnStopPoint.AddListener(this, [this] { ZoomIn(); }),
        GameEvents::OnShootingEnded.AddListener(this, [this] { ZoomOut(); }),
    };
}

void BiathlonCamera::OnDisable() {
    if (tokens_.size() == 3) {
        GameEvents::OnLocalPlayerExits.RemoveListener(tokens_[0]);
        GameEvents::OnStopPoint.RemoveListener(tokens_[1]);
        GameEvents::OnShootingEnded.RemoveListener(tokens_[2]);
    }
    tokens_.clear();
}

void BiathlonCamera::Start() {
    followPlayer = false;
    if (target) transform().SetPosition(target->transform().position() + cameraOffset);
    normalZoom = fieldOfView;
}

void BiathlonCamera::LateUpdate() {
    if (followPlayer && target) transform().SetPosition(target->transform().position() + cameraOffset);
}

void BiathlonCamera::ZoomIn() { engine::StartCoroutine(*this, ZoomInAnimation(this)); }
void BiathlonCamera::ZoomOut() { engine::StartCoroutine(*this, ZoomOutAnimation(this)); }

void BiathlonCamera::OnStartAnimationEnd() {
    followPlayer = true;
    if (auto* a = GetComponent<engine::Animator>()) a->SetEnabled(false);
}

void BiathlonCamera::OnAnimationEvent(const std::string& function) {
    if (function == "OnStartAnimationEnd") OnStartAnimationEnd();
}

}  // namespace race
