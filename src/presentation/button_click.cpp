/*
 * Gives a button its press animation and click sound by adding up to two click listeners in Awake.
 * ScaleOnClick and PlaySound are read only there, so changing them later has no effect.
 */
#include "presentation/button_click.h"

#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "presentation/press_animation.h"
#include "presentation/sound_manager.h"

void ButtonClick::Awake() {
    button = GetComponent<engine::Button>();
    engine::Button* b = button.Get();
    if (!b) return;
    if (ScaleOnClick) b->onClick.AddListener(this, [this] { ButtonPressAnim(); });
    if (PlaySound) b->onClick.AddListener(this, [this] { ButtonPressSound(); });
}

void ButtonClick::ButtonPressAnim() {
    // The completion callback holds a handle, not this, so it does nothing if the component is
    // gone when the animation ends.
    engine::Handle<ButtonClick> self(this);
    PressAnimation::Start(*this, ObjectTransform, ButtonPressSequence, OriginalPivot, ScaleBy, Duration, [self] {
        if (ButtonClick* c = self.Get()) c->OnAnimationComplete.Invoke();
    });
}

void ButtonClick::ButtonPressSound() {
    if (SoundManager* sounds = SoundManager::instance.Get()) sounds->PlaySound(sound);
}
