/*
 * A click on the button starts the shared press animation with this component's own scale,
 * duration, pivot and sequence; Awake makes the connection.
 */
#include "presentation/test_script.h"

#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "presentation/press_animation.h"

void testScript::Awake() {
    button = GetComponent<engine::Button>();
    if (engine::Button* b = button.Get()) b->onClick.AddListener(this, [this] { ButtonPressAnim(); });
}

void testScript::ButtonPressAnim() {
    PressAnimation::Start(*this, ObjectTransform, ButtonPressSequence, OriginalPivot, ScaleBy, Duration, nullptr);
}
