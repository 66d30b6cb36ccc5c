/*
 * GetTween builds the tween paused when none is active and a maker is set; Restart goes through
 * it, while Rewind never builds one.
 */
#include "race/tween_animation.h"

#include "engine/game_object.h"

namespace race {

engine::Tween TweenAnimation::GetTween() {
    if (!tween_.IsActive() && make) {
        tween_ = make(gameObject());
        tween_.SetAutoKill(false).SetTarget(&gameObject());
        tween_.Pause();
    }
    return tween_;
}

void TweenAnimation::Rewind() {
    if (tween_.IsActive()) tween_.Rewind();
}

void TweenAnimation::Restart() { GetTween().Restart(); }

}  // namespace race
