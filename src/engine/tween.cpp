/*
 * Turns calls on a Tween handle into reads and writes of the TweenCore that the registry holds
 * under the handle's id. Each call looks the id up afresh, so a handle whose tween has been
 * dropped finds nothing and changes nothing. Pausing and playing act on the outermost sequence,
 * while rewinding, restarting and jumping to the end take effect only on tweens without a parent.
 */
#include "engine/tween.h"

#include <algorithm>

#include "engine/tween_core.h"

namespace engine {

using namespace tween_detail;

TweenCore* Tween::Core() const {
    if (id_ == 0) return nullptr;
    const auto& m = Reg().byId;
    const auto it = m.find(id_);
    return it == m.end() ? nullptr : it->second;
}

bool Tween::IsActive() const {
    TweenCore* c = Core();
    if (!c || c->killed) return false;
    TweenCore* root = Root(c);
    return !root->killed;
}

bool Tween::IsPlaying() const {
    if (!IsActive()) return false;
    TweenCore* c = Core();
    TweenCore* root = Root(c);
    return !root->paused && !root->complete && !c->complete;
}

bool Tween::IsComplete() const {
    TweenCore* c = Core();
    return c && c->complete;
}

void Tween::Kill(bool complete) {
    TweenCore* c = Core();
    if (!c || c->killed) return;
    // The complete flag is not looked at for an item, so its end state is not applied and its
    // callback does not run.
    if (c->parent) {
        // An item inside a sequence: it simply stops taking part.
        c->killed = true;
        return;
    }
    if (complete && !c->complete && !c->TargetGone()) {
        if (!c->started) {
            c->started = true;
            c->Begin();
        }
        // A yoyo with an even loop count finishes on a backward loop: 2 loops give lastLoop 1, so
        // evaluating the full duration backwards lands on progress 0, the start values. With 3
        // loops it ends forwards. Endless tweens count as being in loop 0.
        const int lastLoop = c->loops < 0 ? 0 : std::max(0, c->loops - 1);
        const bool backwards = c->loopType == LoopType::Yoyo && (lastLoop % 2 == 1);
        c->Evaluate(c->duration, !backwards);
        c->complete = true;
        c->elapsed = c->duration;
        auto cb = c->onComplete;
        // Set before the callback runs, so a Kill of the same tween from inside it returns at the
        // top.
        c->killed = true;
        if (cb) cb();
    }
    c->killed = true;
    Reg().sweepDue = true;
    Compact();
}

void Tween::Pause() {
    if (TweenCore* c = Core()) Root(c)->paused = true;
}

void Tween::Play() {
    if (TweenCore* c = Core()) Root(c)->paused = false;
}

namespace {

// The started flag stays as it was, so SetDelay and SetRelative remain without effect on a tween
// that had already begun.
void RewindCore(TweenCore& c) {
    // Relative tweens take back what they added; the others return to the start
    // values of their current loop.
    if (c.started && !c.TargetGone()) c.Rewind();
    c.elapsed = 0.0f;
    c.completedLoops = 0;
    c.complete = false;
    c.delayElapsed = 0.0f;
}

}  // namespace

void Tween::Restart() {
    TweenCore* c = Core();
    if (!c || c->killed || c->parent) return;
    RewindCore(*c);
    c->paused = false;
}

int Tweens::RewindAll() {
    std::vector<uint64_t> ids;
    // Ids are gathered first because Rewind can run caller-supplied setters, which may add or drop
    // tweens and would upset a walk over the list itself.
    for (const auto& c : Reg().list)
        if (c && !c->killed) ids.push_back(c->id);
    for (uint64_t id : ids) Tween(id).Rewind();
    return static_cast<int>(ids.size());
}

void Tween::Rewind() {
    TweenCore* c = Core();
    if (!c || c->killed || c->parent) return;
    RewindCore(*c);
    c->paused = true;
}

Tween& Tween::SetEase(Ease ease) {
    if (TweenCore* c = Core()) c->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (TweenCore* c = Core(); c && !c->started) c->delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (TweenCore* c = Core()) {
        // Zero becomes 1, and -5 becomes -1, the one value stored for endless.
        c->loops = loops < 0 ? -1 : std::max(1, loops);
        c->loopType = type;
    }
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (TweenCore* c = Core(); c && !c->started) c->relative = relative;
    return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
    if (TweenCore* c = Core()) c->unscaled = unscaledTime;
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    if (TweenCore* c = Core()) c->autoKill = autoKill;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (TweenCore* c = Core()) c->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (TweenCore* c = Core()) c->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::SetTarget(const Object* target) {
    if (TweenCore* c = Core()) c->target = target ? target->Id() : ObjectId{};
    return *this;
}

float Tween::Duration() const {
    TweenCore* c = Core();
    return c ? c->duration : 0.0f;
}

float Tween::Elapsed() const {
    TweenCore* c = Core();
    return c ? c->elapsed : 0.0f;
}

int Tween::CompletedLoops() const {
    TweenCore* c = Core();
    return c ? c->completedLoops : 0;
}

}  // namespace engine
