#include "race/sequencer.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/tween.h"
#include "race/sequence_item.h"

namespace race {

void Sequencer::Start() {
    if (autoStart) PlaySequence();
}

void Sequencer::PlaySequence() {
    itemsDone = 0;
    finished = false;
    engine::StartCoroutine(*this, PlayThrough());
}

engine::Routine Sequencer::PlayThrough() {
    engine::Handle<Sequencer> self = this;
    for (size_t i = 0; self && i < sequences.size(); ++i) {
        if (SequenceItem* item = sequences[i].Get()) {
            engine::Handle<SequenceItem> itemHandle = item;
            engine::StartCoroutine(*item, item->Init());
            co_await engine::WaitUntil{[itemHandle] { return !itemHandle || !itemHandle->playing; }};
        }
        engine::Log::Error("Done");
        if (!self) co_return;
        ++itemsDone;
        co_await engine::NextFrame{};
    }
    if (!self) co_return;
    // Every tween of the game goes back to its start, delays included, not only the staged
    // tweens of this scene.
    engine::Tweens::RewindAll();
    co_await engine::NextFrame{};
    if (self) finished = true;
}

}  // namespace race
