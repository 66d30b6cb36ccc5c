/*
 * Shows or hides the heart rate overlay as the race event reports it, listening only while
 * enabled. One looping tween is paused and resumed across warnings.
 */
#include "race/effects_control.h"

#include "engine/ui/canvas_group.h"
#include "race/game_events.h"

namespace race {

void EffectsControl::OnEnable() {
    events_.Add(GameEvents::OnHightHr, this, [this](bool high) { PlayHighHrEffect(high); });
}

void EffectsControl::OnDisable() { events_.Clear(); }

void EffectsControl::PlayHighHrEffect(bool isHighHr) {
    engine::GameObject* effect = highHrEffect.Get();
    isHighHrActive = isHighHr;
    if (!effect) return;
    if (isHighHr) {
        effect->SetActive(true);
        // A tween that is still active is reused, so repeated warnings do not stack several fades
        // on one group.
        if (!pulse_.IsActive()) {
            if (engine::CanvasGroup* group = effect->GetComponent<engine::CanvasGroup>()) {
                group->alpha = 0.2f;
                pulse_ =
                    engine::Tweens::Fade(*group, 0.8f, 0.5f).SetLoops(-1, engine::LoopType::Yoyo).SetTarget(effect);
            }
        }
        pulse_.Play();
        return;
    }
    pulse_.Pause();
    effect->SetActive(false);
}

}  // namespace race
