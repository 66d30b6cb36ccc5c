#include "engine/routine.h"
#include "engine/routine_scheduler.h"

#include <cassert>
#include <iterator>

#include "engine/component.h"
#include "engine/log.h"
#include "engine/runtime.h"

namespace engine {

bool RoutineHandle::IsRunning() const {
    Runtime* rt = Runtime::Current();
    return id != 0 && rt && rt->routines().IsRunning(id);
}

void RoutineHandle::await_suspend(std::coroutine_handle<> h) const {
    const uint64_t waitedFor = id;
    detail::Suspend(h,
                    WaitSpec{WaitKind::Condition, 0.0, [waitedFor] { return !RoutineHandle{waitedFor}.IsRunning(); }});
}

void detail::Suspend(std::coroutine_handle<> h, WaitSpec&& spec) {
    Runtime::Get().routines().Register(h, std::move(spec));
}

RoutineScheduler::RoutineScheduler() = default;

RoutineScheduler::~RoutineScheduler() { StopAll(); }

RoutineHandle RoutineScheduler::Start(Routine routine, Component* owner) {
    auto root = routine.Release();
    if (!root) return {};
    const uint64_t id = nextId_++;
    records_[id] = Record{root, owner ? owner->Id() : ObjectId{}};
    if (owner) owner->routines_.push_back(id);
    Resume(id, root);
    return RoutineHandle{id};
}

void RoutineScheduler::Resume(uint64_t id, std::coroutine_handle<> leaf) {
    auto it = records_.find(id);
    if (it == records_.end() || it->second.stopped) return;
    // The record stays where it is: routines started inside may rehash the map, which moves no
    // element, and a running routine's record is only marked when stopped, never erased.
    Record& r = it->second;
    const uint64_t outer = current_;
    current_ = id;
    r.running = true;
    leaf.resume();
    current_ = outer;
    r.running = false;
    if (r.stopped || r.root.done()) {
        if (!r.stopped && r.root.promise().exception) {
            try {
                std::rethrow_exception(r.root.promise().exception);
            } catch (const std::exception& e) {
                Log::Exception(std::string("Routine ended by an exception: ") + e.what());
            } catch (...) {
                Log::Exception("Routine ended by an unknown exception");
            }
        }
        Finish(id);
    }
}

void RoutineScheduler::Finish(uint64_t id) {
    auto it = records_.find(id);
    if (it == records_.end()) return;
    auto root = it->second.root;
    records_.erase(it);
    root.destroy();  // also destroys every task frame the routine was awaiting
}

void RoutineScheduler::Register(std::coroutine_handle<> leaf, WaitSpec&& spec) {
    assert(current_ != 0 && "a wait was awaited outside a routine");
    Runtime& rt = Runtime::Get();
    double until = 0.0;
    if (spec.kind == WaitKind::ScaledSeconds) until = rt.time() + spec.seconds;
    if (spec.kind == WaitKind::RealSeconds) until = rt.realtimeSinceStartup() + spec.seconds;
    // An end-of-frame wait asked during the end-of-frame phase waits for the next
    // frame's end: that phase only resumes the waits it found when it began.
    auto& list = spec.kind == WaitKind::EndOfFrame ? endOfFrame_ : waiting_;
    list.push_back(Waiting{current_, leaf, std::move(spec), rt.frameCount(), until});
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    auto it = records_.find(handle.id);
    if (it == records_.end()) return;
    it->second.stopped = true;
    if (!it->second.running) Finish(handle.id);
}

void RoutineScheduler::StopAllOwnedBy(Component& owner) {
    auto ids = std::move(owner.routines_);
    owner.routines_.clear();
    for (uint64_t id : ids) Stop(RoutineHandle{id});
}

void RoutineScheduler::StopAll() {
    std::vector<uint64_t> ids;
    ids.reserve(records_.size());
    for (auto& [id, r] : records_) ids.push_back(id);
    for (uint64_t id : ids) Stop(RoutineHandle{id});
}

bool RoutineScheduler::IsRunning(uint64_t id) const {
    auto it = records_.find(id);
    return it != records_.end() && !it->second.stopped;
}

void RoutineScheduler::ResumeFramePhase(uint64_t frame, double time, double realtime) {
    if (waiting_.empty()) return;
    // The waits found when the phase began; those asked while resuming go to waiting_, which
    // takes the storage of the last frame's emptied list.
    std::vector<Waiting> current;
    current.swap(waiting_);
    waiting_.swap(spareWaiting_);
    size_t kept = 0;
    for (size_t i = 0; i < current.size(); ++i) {
        Waiting& w = current[i];
        // Only a condition needs its routine known to be running before it is tested (its
        // captures may be gone with it); Resume skips a routine that was stopped or ended, and
        // a timed wait of a stopped routine is dropped when it falls due.
        bool ready = false;
        if (w.spec.kind == WaitKind::Condition && !IsRunning(w.id)) continue;
        if (w.frame < frame) {
            switch (w.spec.kind) {
            case WaitKind::NextFrame: ready = true; break;
            case WaitKind::ScaledSeconds: ready = time >= w.until; break;
            case WaitKind::RealSeconds: ready = realtime >= w.until; break;
            case WaitKind::Condition: ready = w.spec.condition(); break;
            case WaitKind::EndOfFrame: ready = false; break;
            }
        }
        if (ready) Resume(w.id, w.leaf);
        else if (kept++ != i) current[kept - 1] = std::move(w);
    }
    // The older waits first, then those registered while resuming.
    current.erase(current.begin() + static_cast<std::ptrdiff_t>(kept), current.end());
    std::move(waiting_.begin(), waiting_.end(), std::back_inserter(current));
    waiting_.clear();
    spareWaiting_.swap(waiting_);
    waiting_.swap(current);
}

void RoutineScheduler::ResumeEndOfFrame(uint64_t /*frame*/) {
    if (endOfFrame_.empty()) return;
    std::vector<Waiting> current;
    current.swap(endOfFrame_);
    endOfFrame_.swap(spareEndOfFrame_);
    for (auto& w : current) Resume(w.id, w.leaf);  // skips a routine that was stopped or ended
    current.clear();
    if (spareEndOfFrame_.capacity() < current.capacity()) spareEndOfFrame_.swap(current);
}

RoutineHandle StartRoutine(Routine routine) { return Runtime::Get().routines().Start(std::move(routine), nullptr); }

RoutineHandle StartCoroutine(Component& owner, Routine routine) {
    if (!owner.IsAlive() || !owner.isActiveAndEnabled()) {
        // A routine cannot start on an inactive or destroyed component; it would
        // never be ended by its owner's disable.
        Log::Warning("Coroutine couldn't be started because the component is inactive or destroyed");
        return {};
    }
    return Runtime::Get().routines().Start(std::move(routine), &owner);
}

void StopCoroutine(RoutineHandle handle) {
    if (Runtime* rt = Runtime::Current()) rt->routines().Stop(handle);
}

}  // namespace engine
