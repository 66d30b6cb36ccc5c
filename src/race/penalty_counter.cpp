/*
 * Shows a penalty as a repeating fill and a falling number. StartCountdown builds one looping
 * tween whose update handler moves the fill and steps the label, and whose completion handler
 * blanks the label, fades the counter out and reports back. The handlers reach the counter through
 * a handle, so they can outlive it.
 */
#include "race/penalty_counter.h"

#include "engine/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

#include <memory>

namespace race {

void PenaltyCounter::SetCounter(int segment) {
    // The text is kept even without a label object, so counterValue() can still be read.
    counterValue_ = segment == -1 ? std::string() : std::to_string(segment);
    if (engine::Label* label = counterText.Get()) label->SetText(counterValue_);
}

void PenaltyCounter::SetFill(float value) {
    fill_ = value;
    if (engine::Image* image = counterImage.Get()) image->SetFillAmount(value);
}

void PenaltyCounter::Fade(float alpha) {
    // StartCountdown sets hideEverything before the first fade, so showing and hiding act on the
    // same group.
    engine::CanvasGroup* group = hideEverything ? all.Get() : canvasGroup.Get();
    if (!group) return;
    fadeTween = engine::Tweens::Fade(*group, alpha, 1.0f).SetTarget(group);
}

void PenaltyCounter::ShowCounter() { Fade(1.0f); }
void PenaltyCounter::HideCounter() { Fade(0.0f); }

void PenaltyCounter::StartCountdown(int loops, std::function<void()> onFinished, bool hide) {
    hideEverything = hide;
    index = loops;
    SetCounter(loops);
    // A countdown already running is dropped without any of its handlers.
    if (timerTween.IsPlaying()) timerTween.Kill(false);
    SetFill(0.0f);
    if (loops <= 0) {
        SetCounter(-1);
        // With nothing to count, the callback runs inside this call and the counter is not faded
        // in; callers must be ready for that.
        if (onFinished) onFinished();
        return;
    }
    loopsSeen_ = 0;
    engine::Handle<PenaltyCounter> self(this);
    // Shared, so that copies of the completion handler refer to one callback.
    auto finished = std::make_shared<std::function<void()>>(std::move(onFinished));
    // One pass from 0 to 1 is one penalty loop: 3 loops of 20 seconds run for 60 seconds.
    timerTween = engine::Tweens::Value(0.0f, 1.0f, segmentDuration,
                                       [self](float v) {
                                           if (PenaltyCounter* c = self.Get()) c->SetFill(v);
                                       })
                     .SetEase(engine::Ease::Linear)
                     .SetLoops(loops)
                     .SetAutoKill(false)
                     .SetTarget(this);
    // Attached after the assignment, because the handler reads the loop count from timerTween
    // itself.
    timerTween.OnUpdate([self] {
        PenaltyCounter* c = self.Get();
        if (!c) return;
        // Each finished segment: the label punches and counts down.
        while (c->loopsSeen_ < c->timerTween.CompletedLoops()) {
            // A long frame can finish several loops at once: going from 0 to 2 completed out of 3
            // runs this twice and takes the label from 3 to 1.
            ++c->loopsSeen_;
            if (engine::Label* label = c->counterText.Get())
                engine::Tweens::PunchScale(label->gameObject(), engine::Vector3(0.7f), 0.25f, 5, 1.0f).SetTarget(label);
            --c->index;
            c->SetCounter(c->index);
        }
    });
    timerTween.OnComplete([self, finished] {
        if (PenaltyCounter* c = self.Get()) {
            c->SetCounter(-1);
            c->HideCounter();
        }
        // Outside the check above, so the penalty still ends for the caller when the counter is
        // gone.
        if (*finished) (*finished)();
    });
    SetFill(0.0f);
    ShowCounter();
}

}  // namespace race
