/*
 * Drives the game one frame at a time and owns the scene manager, the routine scheduler and the
 * lists of live components. Frame advances the clocks, walks a separate list for each pass, and
 * frees destroyed objects only at its end. A component leaves a list by having its slot set to
 * null, so a pass under way keeps its indexes; CompactLive closes the gaps during the destroy
 * flush. Order matters there too: queued objects are erased before the unloaded scenes that held
 * them are freed.
 */
#include "engine/runtime.h"

#include <cassert>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/log.h"

namespace engine {
namespace {
Runtime* g_current = nullptr;
// A frame that took very long runs at most this many fixed steps, so a stall
// never turns into a spiral of catch-up work.
constexpr int kMaxFixedStepsPerFrame = 8;
}  // namespace

namespace detail {
// Wires the engine's per-frame services into a new runtime (engine_services.cpp).
void InstallEngineServices(Runtime& runtime);
}  // namespace detail

Runtime::Runtime() {
    assert(!g_current && "only one runtime may exist at a time");
    g_current = this;
    scenes_ = std::make_unique<SceneManager>();
    routines_ = std::make_unique<RoutineScheduler>();
    detail::InstallEngineServices(*this);
}

Runtime::~Runtime() {
    // Routines stop first, while the objects they may use still exist. The second StopAll ends
    // those started meanwhile, for instance by an unload listener. Shutdown hooks can still use
    // both managers and Runtime::Get, because these go last.
    routines_->StopAll();
    scenes_->UnloadEverything();
    FlushDestroyed();
    routines_->StopAll();
    for (auto& hook : shutdownHooks_) hook();
    scenes_.reset();
    routines_.reset();
    g_current = nullptr;
}

Runtime& Runtime::Get() {
    assert(g_current && "no engine runtime exists");
    return *g_current;
}

Runtime* Runtime::Current() { return g_current; }

void Runtime::AddPhaseHook(FramePhase phase, std::function<void()> hook) {
    hooks_[static_cast<int>(phase)].push_back(std::move(hook));
}

void Runtime::AddShutdownHook(std::function<void()> hook) { shutdownHooks_.push_back(std::move(hook)); }

void Runtime::RunHooks(FramePhase phase) {
    auto& list = hooks_[static_cast<int>(phase)];
    for (size_t i = 0; i < list.size(); ++i) list[i]();
}

void Runtime::PostToMainThread(std::function<void()> fn) {
    std::lock_guard<std::mutex> lock(mainQueueMutex_);
    mainQueue_.push_back(std::move(fn));
}

void Runtime::RegisterLive(Component* c) {
    c->liveIndex_ = static_cast<int32_t>(live_.size());
    live_.push_back(c);
    // The base-hook flag that tells a pass its component has no hook of its own.
    constexpr uint8_t kBaseHookOfPass[kPassCount] = {0, Component::kBaseFixedUpdate, Component::kBaseUpdate,
                                                     Component::kBaseLateUpdate};
    for (int pass = 0; pass < kPassCount; ++pass) {
        // A component enabled again after its Start skips the start list, and one whose base hook
        // has already run skips that hook's list.
        const bool joins = pass == kStartPass ? !c->started_ : !(c->baseHooksRan_ & kBaseHookOfPass[pass]);
        if (!joins) continue;
        c->passIndex_[pass] = static_cast<int32_t>(passes_[pass].size());
        passes_[pass].push_back(c);
    }
    ++liveCount_;
}

void Runtime::LeavePass(Component* c, int pass) {
    const int32_t i = c->passIndex_[pass];
    if (i < 0) return;
    // The slot is nulled rather than erased because a pass may be walking this list: erasing would
    // shift the next component into a place already visited, and it would miss its turn.
    passes_[pass][static_cast<size_t>(i)] = nullptr;
    c->passIndex_[pass] = -1;
    liveHoles_ = true;
}

void Runtime::UnregisterLive(Component* c) {
    if (c->liveIndex_ < 0) return;
    live_[static_cast<size_t>(c->liveIndex_)] = nullptr;
    c->liveIndex_ = -1;
    for (int pass = 0; pass < kPassCount; ++pass) LeavePass(c, pass);
    --liveCount_;
    liveHoles_ = true;
}

void Runtime::CompactLive() {
    if (!liveHoles_) return;
    size_t out = 0;
    for (size_t i = 0; i < live_.size(); ++i) {
        if (!live_[i]) continue;
        // Survivors keep their order and get new indexes: with [A, null, B], B moves from slot 2
        // to slot 1 and its index follows. A stale index would make a later UnregisterLive clear
        // another component's slot.
        live_[i]->liveIndex_ = static_cast<int32_t>(out);
        live_[out++] = live_[i];
    }
    live_.resize(out);
    for (int pass = 0; pass < kPassCount; ++pass) {
        auto& list = passes_[pass];
        size_t kept = 0;
        for (size_t i = 0; i < list.size(); ++i) {
            if (!list[i]) continue;
            list[i]->passIndex_[pass] = static_cast<int32_t>(kept);
            list[kept++] = list[i];
        }
        list.resize(kept);
    }
    liveHoles_ = false;
}

template <class F>
void Runtime::RunPass(int pass, F&& f) {
    // As in ForEachLive: components that join during the pass wait for the next one.
    auto& list = passes_[pass];
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i)
        if (Component* c = list[i]) f(*c);
}

void Runtime::StartPending() {
    RunPass(kStartPass, [this](Component& c) {
        if (c.started_) return;
        // Both marks are made before Start runs, so a component that disables and enables itself
        // inside Start does not join the start list again.
        c.started_ = true;
        LeavePass(&c, kStartPass);
        c.Start();
    });
}

template <class F>
void Runtime::ForEachLive(F&& f) {
    // Components enabled during the pass join from the next pass on.
    const size_t n = live_.size();
    for (size_t i = 0; i < n; ++i)
        if (Component* c = live_[i]) f(*c);
}

void Runtime::QueueDestroy(GameObject* object) { destroyObjects_.push_back(object); }
void Runtime::QueueDestroy(Component* component) { destroyComponents_.push_back(component); }

void Runtime::Frame(FrameStep step) {
    ++frameCount_;
    // 1. Clock
    unscaledDeltaTime_ = static_cast<float>(step.gameDelta);
    deltaTime_ = static_cast<float>(step.gameDelta * timeScale_);
    time_ += deltaTime_;
    unscaledTime_ += step.gameDelta;
    realtime_ += step.realDelta;
    atomicTime_.store(time_, std::memory_order_relaxed);

    // 2. Poll
    RunHooks(FramePhase::Poll);
    // 3. Scenes
    scenes_->ProcessQueue();

    // 5. Fixed steps
    int steps = 0;
    // With the default 0.02 s step and 60 frames a second, the first frame brings time_ to about
    // 0.0167 and runs no step; the second brings it to 0.0333 and runs one, leaving fixedTime_ at
    // 0.02.
    while (fixedTime_ + fixedDeltaTime_ <= time_ && steps < kMaxFixedStepsPerFrame) {
        fixedTime_ += fixedDeltaTime_;
        ++steps;
        inFixedStep_ = true;
        StartPending();
        RunPass(kFixedPass, [this](Component& c) {
            if (!c.started_) return;
            c.FixedUpdate();
            if (c.baseHooksRan_ & Component::kBaseFixedUpdate) LeavePass(&c, kFixedPass);
        });
        RunHooks(FramePhase::AfterFixedStep);
        inFixedStep_ = false;
    }
    // Drops the backlog left after the eighth step. With the default step, a first frame of 1 s
    // runs steps up to 0.16, then fixedTime_ jumps to 1.0 and the other 0.84 s gets no fixed
    // steps.
    if (steps == kMaxFixedStepsPerFrame && fixedTime_ + fixedDeltaTime_ <= time_) fixedTime_ = time_;

    // 6. Start / Update
    StartPending();
    RunPass(kUpdatePass, [this](Component& c) {
        // A component enabled by another's Start can be in this list before StartPending has
        // reached it; it is passed over until its own Start has run.
        if (!c.started_) return;
        c.Update();
        if (c.baseHooksRan_ & Component::kBaseUpdate) LeavePass(&c, kUpdatePass);
    });
    // 7. Routines
    routines_->ResumeFramePhase(frameCount_, time_, realtime_);
    // 8. LateUpdate
    RunPass(kLatePass, [this](Component& c) {
        if (!c.started_) return;
        c.LateUpdate();
        if (c.baseHooksRan_ & Component::kBaseLateUpdate) LeavePass(&c, kLatePass);
    });
    // 9. Tweens
    RunHooks(FramePhase::Tweens);
    // 10. End of frame
    routines_->ResumeEndOfFrame(frameCount_);
    RunHooks(FramePhase::EndOfFrame);

    // 11. Work handed over from other threads, then the destroy flush
    std::vector<std::function<void()>> posted;
    {
        std::lock_guard<std::mutex> lock(mainQueueMutex_);
        // Swapped out under the lock and run after its release: a function that posts again would
        // otherwise lock the same mutex twice. What it posts runs in the next frame.
        posted.swap(mainQueue_);
    }
    for (auto& fn : posted) fn();
    FlushDestroyed();
}

void Runtime::FlushDestroyed() {
    // Components first: their owners may be freed below.
    std::vector<Component*> comps;
    comps.swap(destroyComponents_);
    for (Component* c : comps) {
        GameObject* owner = c->owner_;
        if (owner->destroyQueued_) continue;  // goes with its object
        auto& list = owner->components_;
        std::erase_if(list, [c](const auto& p) { return p.get() == c; });
    }
    std::vector<GameObject*> objects;
    objects.swap(destroyObjects_);
    // Picks the topmost queued objects before any is freed, as the parent check reads other queued
    // objects. A child queued with its parent is left out, since erasing the parent frees it too.
    std::vector<GameObject*> tops;
    for (GameObject* o : objects)
        if (!o->parent_ || !o->parent_->destroyQueued_) tops.push_back(o);
    for (GameObject* o : tops) {
        auto& list = o->parent_ ? o->parent_->children_ : o->scene_->roots_;
        std::erase_if(list, [o](const auto& p) { return p.get() == o; });
    }
    CompactLive();
    scenes_->FlushUnloaded();
}

void Runtime::SetPaused(bool paused) {
    paused_ = paused;
    ForEachLive([paused](Component& c) { c.OnApplicationPause(paused); });
}

void Runtime::SetFocused(bool focused) {
    ForEachLive([focused](Component& c) { c.OnApplicationFocus(focused); });
}

void Runtime::NotifyQuit() {
    ForEachLive([](Component& c) { c.OnApplicationQuit(); });
}

}  // namespace engine
