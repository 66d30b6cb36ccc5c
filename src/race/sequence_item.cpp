/*
 * Runs the object's tweens one after another while a coroutine waits for them to finish.
 * Completion runs Call, which sets the flag the coroutine waits for and restarts the tweens. Awake
 * has to fill the list before Init reads it.
 */
#include "race/sequence_item.h"

#include "engine/game_object.h"
#include "race/tween_animation.h"

namespace race {

void SequenceItem::Awake() {
    tweens.clear();
    for (TweenAnimation* t : gameObject().GetComponents<TweenAnimation>()) tweens.emplace_back(t);
}

engine::Routine SequenceItem::Init() {
    // A handle rather than `this`, because the item can be destroyed during the wait, which then
    // ends too.
    engine::Handle<SequenceItem> self = this;
    playing = true;
    sequence = engine::Sequence::Create();
    sequence.OnComplete([self] {
        if (SequenceItem* item = self.Get()) item->Call();
    });
    for (auto& h : tweens)
        if (TweenAnimation* t = h.Get()) {
            // The group's copy of each tween; the animation's own stays for the replay in Call.
            if (t->make) sequence.Append(t->make(t->gameObject()));
        }
    sequence.SetTarget(&gameObject());
    sequence.Play();
    co_await engine::WaitUntil{[self] { return !self || self->done; }};
    if (SequenceItem* item = self.Get()) {
        // Cleared so that the next Init waits again.
        item->done = false;
        item->playing = false;
    }
}

void SequenceItem::Call() {
    done = true;
    for (auto& h : tweens)
        if (TweenAnimation* t = h.Get()) {
            t->Rewind();
            t->Restart();
        }
}

}  // namespace race
