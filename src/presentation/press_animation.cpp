/*
 * Plays a squash on a UI rectangle as two relative scale tweens in one sequence, whose last step
 * puts the pivot back. The caller owns the sequence, the transform handle and the saved pivot, and
 * `running` is what keeps presses from overlapping.
 */
#include "presentation/press_animation.h"

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/ui/rect_transform.h"

bool PressAnimation::Start(engine::Component& owner, engine::Handle<engine::RectTransform>& objectTransform,
                           engine::Sequence& running, engine::Vector2& originalPivot, float scaleBy, float duration,
                           std::function<void()> onComplete) {
    if (!objectTransform) objectTransform = &engine::RectTransform::Of(owner.gameObject());
    if (running.IsPlaying()) return false;
    engine::RectTransform& rect = *objectTransform.Get();
    // Read only after the playing check: during a press the pivot is the temporary centre.
    originalPivot = rect.pivot;
    rect.pivot = {0.5f, 0.5f};
    engine::GameObject& object = rect.gameObject();
    engine::Handle<engine::RectTransform> handle(&rect);
    const engine::Vector2 pivot = originalPivot;
    // With scaleBy 0.1, a scale of (1, 1) goes to (1.1, 0.9) and back, taking twice `duration`.
    running = engine::Sequence::Create();
    // Relative steps add to the scale as it is, so other scale tweens of the object still combine.
    running.Append(engine::Tweens::Scale(object, engine::Vector3(scaleBy, -scaleBy, 0.0f), duration).SetRelative())
        .Append(engine::Tweens::Scale(object, engine::Vector3(-scaleBy, scaleBy, 0.0f), duration).SetRelative())
        .AppendCallback([handle, pivot] {
            if (engine::RectTransform* r = handle.Get()) r->pivot = pivot;
        });
    running.SetTarget(&object);
    if (onComplete) running.OnComplete(std::move(onComplete));
    return true;
}
