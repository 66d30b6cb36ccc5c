/*
 * Runs an endless punch or tilt on the chosen object, its own when `hand` is empty. Start builds
 * the loop and keeps it in loop_; OnDestroy must kill it, because a loop count of -1 has no end of
 * its own.
 */
#include "tutorial/tutorial_hand.h"

#include "engine/game_object.h"

void TutorialHand::Start() {
    engine::GameObject* object = hand ? hand.Get() : &gameObject();
    if (object == nullptr) return;
    if (ChosenEffect != Effect::Bounce && ChosenEffect != Effect::Click) return;
    // Each pass starts after the pause, so the pause comes again with every loop.
    engine::Sequence sequence = engine::Sequence::Create();
    sequence.AppendInterval(clickInterval);
    switch (ChosenEffect) {
    case Effect::Bounce:
        sequence.Append(engine::Tweens::PunchPosition(*object, engine::Vector3(0.0f, 20.0f, 0.0f), 1.0f, 10, 1.0f)
                            .SetEase(engine::Ease::OutBounce));
        break;
    case Effect::Click: {
        const engine::Handle<engine::GameObject> target(object);
        const float back = originalRotationZ;
        const float time = duration;
        sequence.Append(engine::Tweens::Rotate(
            *object, engine::Vector3(clickStrengthX, 0.0f, originalRotationZ + clickStrengthZ), duration));
        // The turn back starts as its own tween outside the sequence, so it plays during the next
        // pause: with the defaults, 0.3 of the 1.0 seconds.
        sequence.AppendCallback([target, back, time] {
            if (engine::GameObject* o = target.Get())
                engine::Tweens::Rotate(*o, engine::Vector3(0.0f, 0.0f, back), time).SetTarget(o);
        });
        break;
    }
    case Effect::Shake: return;
    }
    sequence.SetLoops(-1, engine::LoopType::Restart).SetTarget(object);
    loop_ = sequence;
}

void TutorialHand::OnDestroy() { loop_.Kill(); }
