/*
 * Owns the free-running tweens and moves them on in Tweens::Update. The list holds the cores,
 * while byId finds them by id without owning them. Update runs Advance on a core, then its
 * onUpdate, then Finish if it completed. A finished or orphaned core is only marked killed and
 * sweepDue set; Compact erases it once no update is running, so the indexes and pointers of the
 * loop stay valid.
 */
#include <algorithm>
#include <memory>
#include <vector>

#include "engine/tween.h"
#include "engine/tween_core.h"
#include "engine/tween_sequence.h"

namespace engine {

namespace tween_detail {

Registry& Reg() {
    static Registry r;
    return r;
}

uint64_t Register(std::unique_ptr<TweenCore> core) {
    Registry& r = Reg();
    core->id = r.nextId++;
    // Made during an update (by a callback): that update has passed it already,
    // so it simply counts from the next one.
    core->fresh = !r.updating;
    const uint64_t id = core->id;
    r.byId[id] = core.get();
    r.list.push_back(std::move(core));
    return id;
}

namespace {

// Nested tweens die with their sequence, so their ids must go too, at any depth; otherwise byId
// would keep dangling pointers.
void RemoveIds(TweenCore& c) {
    Registry& r = Reg();
    r.byId.erase(c.id);
    if (c.IsSequence())
        for (auto& item : static_cast<SequenceCore&>(c).items)
            if (item.tween) RemoveIds(*item.tween);
}

}  // namespace

// Advances a tween by dt; true when it completed just now.
bool Advance(TweenCore& c, float dt) {
    if (!c.started) {
        c.delayElapsed += dt;
        if (c.delayElapsed < c.delay) return false;
        // Time beyond the delay goes into the tween: with a delay of 0.5, 0.4 already waited and a
        // dt of 0.2, it starts 0.1 in.
        dt = c.delayElapsed - c.delay;
        c.started = true;
        c.Begin();
    }
    c.elapsed += dt;
    while (!c.killed) {
        const bool backwards = c.loopType == LoopType::Yoyo && (c.completedLoops % 2 == 1);
        if (c.elapsed < c.duration) {
            c.Evaluate(c.elapsed, !backwards);
            return false;
        }
        // Each finished loop is evaluated at its exact end before the next begins. With a duration
        // of 1, three loops and a first dt of 2.5, two loops end here and the third is evaluated
        // at 0.5.
        c.Evaluate(c.duration, !backwards);
        // Evaluate can run user code that kills this tween; it then must not count as completed.
        if (c.killed) return false;
        ++c.completedLoops;
        if (c.loops >= 0 && c.completedLoops >= c.loops) {
            c.elapsed = c.duration;
            c.complete = true;
            return true;
        }
        if (c.duration > 0.0f) c.elapsed -= c.duration;
        else c.elapsed = 0.0f;
        if (c.loopType == LoopType::Restart) c.Rewind();
        else if (c.loopType == LoopType::Incremental) c.NextIncrement();
        // An endless loop of zero length runs one loop per update.
        if (c.duration <= 0.0f && c.loops < 0) return false;
    }
    return false;
}

void Finish(TweenCore& c) {
    // The copy keeps the callable alive if the callback replaces onComplete. The kill mark is set
    // first, so the callback already sees the tween as dead.
    auto cb = c.onComplete;
    if (c.autoKill) {
        c.killed = true;
        Reg().sweepDue = true;
    }
    if (cb) cb();
}

void Compact() {
    Registry& r = Reg();
    if (r.updating || !r.sweepDue) return;
    r.sweepDue = false;
    std::erase_if(r.list, [](const std::unique_ptr<TweenCore>& c) {
        // Empty slots are left by Detach when a sequence takes a tween during an update.
        if (!c) return true;
        if (!c->killed) return false;
        RemoveIds(*c);
        return true;
    });
}

TweenCore* Root(TweenCore* c) {
    while (c && c->parent) c = c->parent;
    return c;
}

}  // namespace tween_detail

using namespace tween_detail;

void Tweens::Update(float scaledDelta, float unscaledDelta) {
    Registry& r = Reg();
    r.updating = true;
    // Tweens registered by callbacks land beyond n and wait for the next update. The list is
    // indexed rather than iterated because such a push may reallocate it.
    const size_t n = r.list.size();
    for (size_t i = 0; i < n; ++i) {
        TweenCore* c = r.list[i].get();
        if (!c || c->killed || c->complete || c->paused) continue;
        if (c->fresh) {
            c->fresh = false;
            continue;
        }
        if (c->TargetGone()) {
            c->killed = true;  // its object is gone: dropped without callbacks
            r.sweepDue = true;
            continue;
        }
        const bool done = Advance(*c, c->unscaled ? unscaledDelta : scaledDelta);
        // Advance may have run callbacks that killed the tween, so this is checked again, and once
        // more after onUpdate.
        if (c->killed) continue;
        if (c->onUpdate) {
            auto cb = c->onUpdate;
            cb();
        }
        if (done && !c->killed) Finish(*c);
    }
    r.updating = false;
    if (r.sweepDue) Compact();
}

int Tweens::Kill(const Object& target, bool complete) {
    // Ids are gathered first, so the list is not being iterated while the kills run. Tweens inside
    // a sequence are not in the list and are not matched here.
    std::vector<uint64_t> ids;
    for (const auto& c : Reg().list)
        if (c && !c->killed && c->target == target.Id()) ids.push_back(c->id);
    for (uint64_t id : ids) Tween(id).Kill(complete);
    return static_cast<int>(ids.size());
}

int Tweens::KillAll() {
    std::vector<uint64_t> ids;
    for (const auto& c : Reg().list)
        if (c && !c->killed) ids.push_back(c->id);
    for (uint64_t id : ids) Tween(id).Kill(false);
    return static_cast<int>(ids.size());
}

size_t Tweens::ActiveCount() {
    size_t n = 0;
    // A sequence counts as one, whatever it contains; a completed tween still counts until it is
    // killed.
    for (const auto& c : Reg().list)
        if (c && !c->killed) ++n;
    return n;
}

void Tweens::Reset() {
    Registry& r = Reg();
    // nextId is left alone, so an id handed out earlier cannot come to name a tween made later.
    r.list.clear();
    r.byId.clear();
}

}  // namespace engine
