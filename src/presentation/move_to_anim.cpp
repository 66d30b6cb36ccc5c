#include "presentation/move_to_anim.h"

#include "engine/transform.h"
#include "presentation/text_animation1.h"

namespace {

engine::Routine RemoveAfter(engine::Handle<engine::GameObject> icon, double seconds) {
    co_await engine::WaitSeconds{seconds};
    if (engine::GameObject* o = icon.Get()) engine::GameObject::Destroy(o);
}

}  // namespace

void MoveToAnim::FromTo() { engine::StartCoroutine(*this, Flight()); }

void MoveToAnim::FromToWithText() {
    if (TextAnimScript) engine::StartCoroutine(*this, FlightWithText());
    else FromTo();
}

void MoveToAnim::SendIcon(float lifetime) {
    engine::GameObject* from = origin.Get();
    engine::GameObject* to = destination.Get();
    if (!UIvfx || !from) return;
    engine::GameObject& icon = engine::GameObject::Instantiate(UIvfx, from);
    icon.transform().SetPosition(from->transform().position());
    icon.transform().SetRotation(engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    const engine::Vector3 target = (to ? to->transform().position() : from->transform().position()) + offset;
    engine::Tweens::Move(icon, target, AnimationDuration).SetEase(easeType);
    // The removal does not belong to this component: an icon in flight is cleaned up
    // even when the screen that sent it goes first.
    engine::StartRoutine(RemoveAfter(engine::Handle<engine::GameObject>(&icon), lifetime));
}

engine::Routine MoveToAnim::Flight() {
    for (int i = 0; i < repeats; ++i) {
        SendIcon(AnimationDuration + 1.0f);
        co_await engine::WaitSeconds{SpawnRate};
    }
}

engine::Routine MoveToAnim::FlightWithText() {
    // Both clamps stay on the component for later flights.
    if (SpawnRate < TextAnimationDuration) TextAnimationDuration = SpawnRate;
    if (totalAmountAdded <= 0) co_return;
    if (repeats <= 0) repeats = 1;
    while (totalAmountAdded / repeats == 0) --repeats;
    // The number grows by repeats times the whole quotient; a remainder is not added.
    const int step = totalAmountAdded / repeats;
    for (int i = 0; i < repeats; ++i) {
        if (textAnimation1* text = TextAnimScript.Get())
            text->ChangeValue(step, TextAnimationDuration, TextMaxScale, false);
        SendIcon(AnimationDuration + 0.001f);
        co_await engine::WaitSeconds{SpawnRate};
    }
}
