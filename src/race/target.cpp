/*
 * Shows a target's hit zone while it is aimed at and tips its cap over when it is hidden. Start
 * and DisableTarget only switch the zone off; HideTarget also starts TurnCap, which turns the cap
 * over the following half second.
 */
#include "race/target.h"

#include "engine/routine.h"
#include "engine/runtime.h"
#include "engine/transform.h"

namespace race {

namespace {
engine::Routine TurnCap(engine::Handle<engine::GameObject> cap, engine::Quaternion from, engine::Quaternion to,
                        float duration) {
    float t = 0;
    while (t < duration) {
        co_await engine::NextFrame{};
        t += engine::Time::deltaTime();
        // The cap can be destroyed during a wait, so the handle is tested after each one.
        if (!cap) co_return;
        // The clamp makes the last step land exactly on `to`.
        cap->transform().SetLocalRotation(glm::slerp(from, to, std::min(1.0f, t / duration)));
    }
}
}  // namespace

void Target::Start() { DisableTarget(); }

void Target::SetCurrentAim(const engine::Vector3& aim) {
    if (engine::GameObject* zone = target.Get()) zone->SetActive(true);
    aimingTarget = aim;
}

void Target::HideTarget() {
    if (engine::GameObject* zone = target.Get()) zone->SetActive(false);
    engine::GameObject* c = cap.Get();
    if (!c) return;
    const engine::Quaternion from = c->transform().localRotation();
    const engine::Quaternion to = from * engine::EulerDegrees(engine::Vector3(-84.0f, 0.0f, 0.0f));
    engine::StartCoroutine(*this, TurnCap(cap, from, to, 0.5f));
}

void Target::DisableTarget() {
    if (engine::GameObject* zone = target.Get()) zone->SetActive(false);
}

}  // namespace race
