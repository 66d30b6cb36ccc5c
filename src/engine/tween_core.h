#pragma once

// Inside the tweens: the state every tween kind shares and the registry that runs
// them. Only the tween files include this; game code uses tween.h.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/tween.h"

namespace engine {

struct TweenCore {
    uint64_t id = 0;
    ObjectId target;
    float duration = 0.0f;
    float delay = 0.0f;
    float delayElapsed = 0.0f;
    Ease ease = kDefaultEase;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool relative = false;
    bool unscaled = false;
    bool autoKill = true;
    bool paused = false;
    bool fresh = true;     // made since the last update: starts counting next update
    bool started = false;  // start values read
    bool complete = false;
    bool killed = false;
    float elapsed = 0.0f;  // time inside the current loop
    int completedLoops = 0;
    std::function<void()> onComplete;
    std::function<void()> onUpdate;
    TweenCore* parent = nullptr;  // the sequence that owns it

    virtual ~TweenCore() = default;
    virtual void Begin() {}
    virtual void Apply(float /*progress*/) {}
    virtual void Rewind() {}
    virtual void NextIncrement() {}
    virtual bool IsSequence() const { return false; }
    // Progress uses the ease unless the tween has a fixed curve of its own.
    virtual bool UsesEase() const { return true; }

    bool TargetGone() const { return !target.IsNone() && ObjectRegistry::Find(target) == nullptr; }

    virtual void Evaluate(float loopTime, bool forward) {
        float t = duration > 0.0f ? std::min(loopTime / duration, 1.0f) : 1.0f;
        if (!forward) t = 1.0f - t;
        Apply(UsesEase() ? EaseValue(ease, t) : t);
    }
};

namespace tween_detail {

struct Registry {
    std::vector<std::unique_ptr<TweenCore>> list;   // tweens running by themselves
    std::unordered_map<uint64_t, TweenCore*> byId;  // also the items of sequences
    uint64_t nextId = 1;
    bool updating = false;
    // Set when a tween of the list was killed or its slot emptied; the list is swept only then.
    bool sweepDue = false;
};

Registry& Reg();
// Takes ownership of a new tween; returns its id.
uint64_t Register(std::unique_ptr<TweenCore> core);
// Advances a tween by dt; true when it completed just now.
bool Advance(TweenCore& c, float dt);
void Finish(TweenCore& c);
// Drops killed tweens, unless an update is running.
void Compact();
// The outermost sequence that holds the tween, or the tween itself.
TweenCore* Root(TweenCore* c);

}  // namespace tween_detail

}  // namespace engine
