/*
 * Builds sequences out of tweens that have not started. Each building call finds its core by id,
 * takes the given tween from the registry's list with Detach and places it by two marks: duration,
 * where the next appended item goes, and lastStart, where a joined one goes. Once the sequence has
 * started, or if a tween cannot be detached, the call changes nothing and still returns the
 * sequence for chaining.
 */
#include <algorithm>
#include <memory>

#include "engine/tween.h"
#include "engine/tween_core.h"
#include "engine/tween_sequence.h"

namespace engine {

using namespace tween_detail;

namespace {

SequenceCore* SequenceOf(uint64_t id) {
    const auto& m = Reg().byId;
    const auto it = m.find(id);
    if (it == m.end() || !it->second->IsSequence()) return nullptr;
    return static_cast<SequenceCore*>(it->second);
}

// Takes a free-running tween out of the registry's list so a sequence can own it.
std::unique_ptr<TweenCore> Detach(const Tween& tween) {
    Registry& r = Reg();
    for (auto& slot : r.list) {
        // A tween already inside a sequence has left the list, so it cannot be taken twice. Its
        // byId entry stays, and its id still finds the core, which does not move in memory.
        if (slot && slot->id == tween.id() && !slot->killed && !slot->started) {
            std::unique_ptr<TweenCore> out = std::move(slot);
            // During an update the slot stays empty instead, as erasing would shift the indexes
            // Update is walking.
            if (!r.updating) std::erase_if(r.list, [](const std::unique_ptr<TweenCore>& c) { return !c; });
            else r.sweepDue = true;
            return out;
        }
    }
    return nullptr;
}

}  // namespace

Sequence Sequence::Create() {
    auto core = std::make_unique<SequenceCore>();
    core->ease = Ease::Linear;
    return Sequence(Register(std::move(core)));
}

Sequence& Sequence::Append(Tween tween) {
    SequenceCore* s = SequenceOf(id_);
    // The id comparison keeps a sequence from being made its own child.
    if (!s || s->started || tween.id() == id_) return *this;
    auto core = Detach(tween);
    if (!core) return *this;
    // Appending 1 s and then 2 s puts the second tween at 1 and the end at 3; a Join after that
    // also starts at 1.
    const float at = s->duration;
    s->lastStart = at;
    s->Add(std::move(core), at);
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    SequenceCore* s = SequenceOf(id_);
    if (!s || s->started || tween.id() == id_) return *this;
    auto core = Detach(tween);
    if (!core) return *this;
    s->Add(std::move(core), s->lastStart);
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, Tween tween) {
    SequenceCore* s = SequenceOf(id_);
    if (!s || s->started || tween.id() == id_) return *this;
    auto core = Detach(tween);
    if (!core) return *this;
    s->Add(std::move(core), std::max(0.0f, atSeconds));
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    SequenceCore* s = SequenceOf(id_);
    if (!s || s->started) return *this;
    // A Join after this runs alongside the interval, not after it.
    s->lastStart = s->duration;
    s->duration += std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    SequenceCore* s = SequenceOf(id_);
    if (!s || s->started) return *this;
    s->lastStart = s->duration;
    s->items.push_back(SequenceItem{nullptr, std::move(callback), s->duration});
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    SequenceCore* s = SequenceOf(id_);
    if (!s || s->started) return *this;
    const float at = std::max(0.0f, atSeconds);
    // Evaluate never sees a time beyond duration, so a callback at 5 in a 3 s sequence must
    // stretch it to 5 to be reached.
    s->duration = std::max(s->duration, at);
    s->items.push_back(SequenceItem{nullptr, std::move(callback), at});
    return *this;
}

}  // namespace engine
