#include "engine/tween.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <unordered_map>

#include "engine/game_object.h"
#include "engine/handle.h"
#include "engine/transform.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace engine {

// ---------------------------------------------------------------------------
// Eases
// ---------------------------------------------------------------------------

namespace {

constexpr float kPi = 3.14159265358979f;

float OutBounce(float t)
{
    const float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
    if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

}  // namespace

float EaseValue(Ease ease, float t)
{
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    const float c1 = 1.70158f, c2 = c1 * 1.525f, c3 = c1 + 1.0f;
    const float c4 = 2.0f * kPi / 3.0f, c5 = 2.0f * kPi / 4.5f;
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1.0f - std::cos(t * kPi / 2.0f);
    case Ease::OutSine: return std::sin(t * kPi / 2.0f);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1.0f) / 2.0f;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) / 2.0f;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1.0f - std::pow(1.0f - t, 3.0f);
    case Ease::InOutCubic: return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) / 2.0f;
    case Ease::InQuart: return t * t * t * t;
    case Ease::OutQuart: return 1.0f - std::pow(1.0f - t, 4.0f);
    case Ease::InOutQuart: return t < 0.5f ? 8.0f * t * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 4.0f) / 2.0f;
    case Ease::InQuint: return t * t * t * t * t;
    case Ease::OutQuint: return 1.0f - std::pow(1.0f - t, 5.0f);
    case Ease::InOutQuint: return t < 0.5f ? 16.0f * std::pow(t, 5.0f) : 1.0f - std::pow(-2.0f * t + 2.0f, 5.0f) / 2.0f;
    case Ease::InExpo: return t == 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f);
    case Ease::OutExpo: return t == 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
        if (t == 0.0f || t == 1.0f) return t;
        return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
    case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc: return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case Ease::InOutCirc:
        return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                        : (std::sqrt(1.0f - std::pow(-2.0f * t + 2.0f, 2.0f)) + 1.0f) / 2.0f;
    case Ease::InElastic:
        if (t == 0.0f || t == 1.0f) return t;
        return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * c4);
    case Ease::OutElastic:
        if (t == 0.0f || t == 1.0f) return t;
        return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * c4) + 1.0f;
    case Ease::InOutElastic:
        if (t == 0.0f || t == 1.0f) return t;
        return t < 0.5f ? -(std::pow(2.0f, 20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * c5)) / 2.0f
                        : (std::pow(2.0f, -20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * c5)) / 2.0f + 1.0f;
    case Ease::InBack: return c3 * t * t * t - c1 * t * t;
    case Ease::OutBack: return 1.0f + c3 * std::pow(t - 1.0f, 3.0f) + c1 * std::pow(t - 1.0f, 2.0f);
    case Ease::InOutBack:
        return t < 0.5f ? (std::pow(2.0f * t, 2.0f) * ((c2 + 1.0f) * 2.0f * t - c2)) / 2.0f
                        : (std::pow(2.0f * t - 2.0f, 2.0f) * ((c2 + 1.0f) * (t * 2.0f - 2.0f) + c2) + 2.0f) / 2.0f;
    case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce:
        return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    }
    return t;
}

// ---------------------------------------------------------------------------
// Cores
// ---------------------------------------------------------------------------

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
    bool fresh = true;      // made since the last update: starts counting next update
    bool started = false;   // start values read
    bool complete = false;
    bool killed = false;
    float elapsed = 0.0f;   // time inside the current loop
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

    virtual void Evaluate(float loopTime, bool forward)
    {
        float t = duration > 0.0f ? std::min(loopTime / duration, 1.0f) : 1.0f;
        if (!forward) t = 1.0f - t;
        Apply(UsesEase() ? EaseValue(ease, t) : t);
    }
};

namespace {

struct Registry {
    std::vector<std::unique_ptr<TweenCore>> list;  // tweens running by themselves
    std::unordered_map<uint64_t, TweenCore*> byId; // also the items of sequences
    uint64_t nextId = 1;
    bool updating = false;
};

Registry& Reg()
{
    static Registry r;
    return r;
}

uint64_t Register(std::unique_ptr<TweenCore> core)
{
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

template <class T>
struct ValueCore final : TweenCore {
    std::function<T()> get;
    std::function<void(T)> set;
    T endArg{};
    T start{};
    T end{};
    T applied{};

    void Begin() override
    {
        applied = T{};
        if (!relative) {
            start = get();
            end = endArg;
        }
    }
    void Apply(float e) override
    {
        if (relative) {
            const T want = endArg * e;
            set(get() + (want - applied));
            applied = want;
        } else {
            set(start + (end - start) * e);
        }
    }
    void Rewind() override
    {
        if (relative) {
            set(get() - applied);
            applied = T{};
        } else {
            set(start);
        }
    }
    void NextIncrement() override
    {
        if (relative) {
            applied = T{};
        } else {
            const T step = end - start;
            start = end;
            end = end + step;
        }
    }
};

// Offsets that start and end at zero, added to the value on top of whatever else moves it.
struct OffsetCore : TweenCore {
    std::function<Vector3()> get;
    std::function<void(Vector3)> set;
    Vector3 applied{0.0f};

    virtual Vector3 OffsetAt(float t) const = 0;
    bool UsesEase() const override { return false; }
    void Begin() override { applied = Vector3(0.0f); }
    void Apply(float t) override
    {
        const Vector3 want = OffsetAt(t);
        set(get() + (want - applied));
        applied = want;
    }
    void Rewind() override
    {
        set(get() - applied);
        applied = Vector3(0.0f);
    }
    void NextIncrement() override { Rewind(); }
};

struct PunchCore final : OffsetCore {
    Vector3 punch{0.0f};
    int vibrato = 10;
    float elasticity = 1.0f;

    Vector3 OffsetAt(float t) const override
    {
        // A sine whose swings die away linearly, scaled so its first swing peaks at
        // the punch; the swings back past the start are shortened by the elasticity.
        const float n = static_cast<float>(std::max(1, vibrato));
        float s = std::sin(n * kPi * t);
        if (s < 0.0f) s *= Mathf::Clamp01(elasticity);
        const float peak = 1.0f - 1.0f / (2.0f * n);
        return punch * (s * (1.0f - t) / peak);
    }
};

struct ShakeCore final : OffsetCore {
    std::vector<Vector3> points;  // one jolt per vibrato step, zero at both ends

    Vector3 OffsetAt(float t) const override
    {
        if (points.size() < 2) return Vector3(0.0f);
        const float x = t * static_cast<float>(points.size() - 1);
        const size_t k = std::min(static_cast<size_t>(x), points.size() - 2);
        const float f = x - static_cast<float>(k);
        return (points[k] + (points[k + 1] - points[k]) * f) * (1.0f - t);
    }
};

struct PathCore final : TweenCore {
    Handle<GameObject> object;
    std::vector<Vector3> waypoints;
    PathType type = PathType::CatmullRom;
    int resolution = 10;
    std::vector<Vector3> samples;
    std::vector<float> lengths;  // cumulative, same size as samples

    static Vector3 CatmullRom(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float t)
    {
        const float t2 = t * t, t3 = t2 * t;
        return 0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                       (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
    }

    void Begin() override
    {
        samples.clear();
        lengths.clear();
        GameObject* o = object.Get();
        if (!o) return;
        std::vector<Vector3> pts{o->transform().position()};
        pts.insert(pts.end(), waypoints.begin(), waypoints.end());
        samples.push_back(pts[0]);
        const int steps = type == PathType::Linear ? 1 : std::max(1, resolution);
        for (size_t i = 0; i + 1 < pts.size(); ++i) {
            const Vector3& p0 = pts[i == 0 ? 0 : i - 1];
            const Vector3& p1 = pts[i];
            const Vector3& p2 = pts[i + 1];
            const Vector3& p3 = pts[i + 2 < pts.size() ? i + 2 : i + 1];
            for (int s = 1; s <= steps; ++s) {
                const float t = static_cast<float>(s) / static_cast<float>(steps);
                samples.push_back(type == PathType::Linear ? p1 + (p2 - p1) * t : CatmullRom(p0, p1, p2, p3, t));
            }
        }
        float total = 0.0f;
        lengths.push_back(0.0f);
        for (size_t i = 1; i < samples.size(); ++i) {
            total += glm::length(samples[i] - samples[i - 1]);
            lengths.push_back(total);
        }
    }
    void Apply(float e) override
    {
        GameObject* o = object.Get();
        if (!o || samples.empty()) return;
        const float total = lengths.back();
        if (total <= 0.0f) {
            o->transform().SetPosition(samples.back());
            return;
        }
        const float d = Mathf::Clamp(e, 0.0f, 1.0f) * total;
        const auto it = std::lower_bound(lengths.begin(), lengths.end(), d);
        size_t i = static_cast<size_t>(std::distance(lengths.begin(), it));
        if (i == 0) {
            o->transform().SetPosition(samples.front());
            return;
        }
        if (i >= samples.size()) i = samples.size() - 1;
        const float seg = lengths[i] - lengths[i - 1];
        const float f = seg > 0.0f ? (d - lengths[i - 1]) / seg : 1.0f;
        o->transform().SetPosition(samples[i - 1] + (samples[i] - samples[i - 1]) * f);
    }
    void Rewind() override
    {
        if (GameObject* o = object.Get(); o && !samples.empty()) o->transform().SetPosition(samples.front());
    }
};

struct SequenceItem {
    std::unique_ptr<TweenCore> tween;  // null for a callback
    std::function<void()> callback;
    float at = 0.0f;
    bool begun = false;
    bool finished = false;  // reached its end in this loop
};

}  // namespace

struct SequenceCore final : TweenCore {
    std::vector<SequenceItem> items;
    float lastStart = 0.0f;  // where the last appended item started

    bool IsSequence() const override { return true; }
    bool UsesEase() const override { return false; }

    void Evaluate(float loopTime, bool /*forward*/) override
    {
        for (size_t i = 0; i < items.size() && !killed; ++i) {
            SequenceItem& item = items[i];
            if (loopTime < item.at || item.finished) continue;
            if (!item.tween) {
                item.finished = true;
                if (item.callback) {
                    auto cb = item.callback;  // the callback may change the sequence
                    cb();
                }
                continue;
            }
            TweenCore& t = *item.tween;
            if (t.killed || t.TargetGone()) {
                item.finished = true;
                continue;
            }
            if (!item.begun) {
                item.begun = true;
                t.started = true;
                t.Begin();
            }
            const float local = loopTime - item.at;
            t.Evaluate(std::min(local, t.duration), true);
            if (local >= t.duration) {
                item.finished = true;
                t.complete = true;
                if (t.onComplete) {
                    auto cb = t.onComplete;
                    cb();
                }
            }
        }
    }

    void Rewind() override
    {
        for (auto it = items.rbegin(); it != items.rend(); ++it) {
            if (it->tween && it->begun && !it->tween->TargetGone()) it->tween->Rewind();
            it->finished = false;
            if (it->tween) it->tween->complete = false;
        }
    }

    void NextIncrement() override
    {
        for (auto& item : items) {
            if (item.tween && item.begun && !item.tween->TargetGone()) item.tween->NextIncrement();
            item.finished = false;
            if (item.tween) item.tween->complete = false;
        }
    }

    void Add(std::unique_ptr<TweenCore> core, float at)
    {
        core->parent = this;
        core->fresh = false;
        at += core->delay;
        duration = std::max(duration, at + core->duration);
        items.push_back(SequenceItem{std::move(core), {}, at});
    }
};

namespace {

// Advances a tween by dt; true when it completed just now.
bool Advance(TweenCore& c, float dt)
{
    if (!c.started) {
        c.delayElapsed += dt;
        if (c.delayElapsed < c.delay) return false;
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
        c.Evaluate(c.duration, !backwards);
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

void Finish(TweenCore& c)
{
    auto cb = c.onComplete;
    if (c.autoKill) c.killed = true;
    if (cb) cb();
}

void RemoveIds(TweenCore& c)
{
    Registry& r = Reg();
    r.byId.erase(c.id);
    if (c.IsSequence())
        for (auto& item : static_cast<SequenceCore&>(c).items)
            if (item.tween) RemoveIds(*item.tween);
}

void Compact()
{
    Registry& r = Reg();
    if (r.updating) return;
    std::erase_if(r.list, [](const std::unique_ptr<TweenCore>& c) {
        if (!c) return true;
        if (!c->killed) return false;
        RemoveIds(*c);
        return true;
    });
}

TweenCore* Root(TweenCore* c)
{
    while (c && c->parent) c = c->parent;
    return c;
}

}  // namespace

// ---------------------------------------------------------------------------
// Tween handle
// ---------------------------------------------------------------------------

TweenCore* Tween::Core() const
{
    if (id_ == 0) return nullptr;
    const auto& m = Reg().byId;
    const auto it = m.find(id_);
    return it == m.end() ? nullptr : it->second;
}

bool Tween::IsActive() const
{
    TweenCore* c = Core();
    if (!c || c->killed) return false;
    TweenCore* root = Root(c);
    return !root->killed;
}

bool Tween::IsPlaying() const
{
    if (!IsActive()) return false;
    TweenCore* c = Core();
    TweenCore* root = Root(c);
    return !root->paused && !root->complete && !c->complete;
}

bool Tween::IsComplete() const
{
    TweenCore* c = Core();
    return c && c->complete;
}

void Tween::Kill(bool complete)
{
    TweenCore* c = Core();
    if (!c || c->killed) return;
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
        const int lastLoop = c->loops < 0 ? 0 : std::max(0, c->loops - 1);
        const bool backwards = c->loopType == LoopType::Yoyo && (lastLoop % 2 == 1);
        c->Evaluate(c->duration, !backwards);
        c->complete = true;
        c->elapsed = c->duration;
        auto cb = c->onComplete;
        c->killed = true;
        if (cb) cb();
    }
    c->killed = true;
    Compact();
}

void Tween::Pause()
{
    if (TweenCore* c = Core()) Root(c)->paused = true;
}

void Tween::Play()
{
    if (TweenCore* c = Core()) Root(c)->paused = false;
}

namespace {

void RewindCore(TweenCore& c)
{
    // Relative tweens take back what they added; the others return to the start
    // values of their current loop.
    if (c.started && !c.TargetGone()) c.Rewind();
    c.elapsed = 0.0f;
    c.completedLoops = 0;
    c.complete = false;
    c.delayElapsed = 0.0f;
}

}  // namespace

void Tween::Restart()
{
    TweenCore* c = Core();
    if (!c || c->killed || c->parent) return;
    RewindCore(*c);
    c->paused = false;
}

void Tween::Rewind()
{
    TweenCore* c = Core();
    if (!c || c->killed || c->parent) return;
    RewindCore(*c);
    c->paused = true;
}

Tween& Tween::SetEase(Ease ease)
{
    if (TweenCore* c = Core()) c->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds)
{
    if (TweenCore* c = Core(); c && !c->started) c->delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type)
{
    if (TweenCore* c = Core()) {
        c->loops = loops < 0 ? -1 : std::max(1, loops);
        c->loopType = type;
    }
    return *this;
}

Tween& Tween::SetRelative(bool relative)
{
    if (TweenCore* c = Core(); c && !c->started) c->relative = relative;
    return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime)
{
    if (TweenCore* c = Core()) c->unscaled = unscaledTime;
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill)
{
    if (TweenCore* c = Core()) c->autoKill = autoKill;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback)
{
    if (TweenCore* c = Core()) c->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback)
{
    if (TweenCore* c = Core()) c->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::SetTarget(const Object* target)
{
    if (TweenCore* c = Core()) c->target = target ? target->Id() : ObjectId{};
    return *this;
}

float Tween::Duration() const
{
    TweenCore* c = Core();
    return c ? c->duration : 0.0f;
}

float Tween::Elapsed() const
{
    TweenCore* c = Core();
    return c ? c->elapsed : 0.0f;
}

int Tween::CompletedLoops() const
{
    TweenCore* c = Core();
    return c ? c->completedLoops : 0;
}

// ---------------------------------------------------------------------------
// Sequence
// ---------------------------------------------------------------------------

namespace {

SequenceCore* SequenceOf(uint64_t id)
{
    const auto& m = Reg().byId;
    const auto it = m.find(id);
    if (it == m.end() || !it->second->IsSequence()) return nullptr;
    return static_cast<SequenceCore*>(it->second);
}

// Takes a free-running tween out of the registry's list so a sequence can own it.
std::unique_ptr<TweenCore> Detach(const Tween& tween)
{
    Registry& r = Reg();
    for (auto& slot : r.list) {
        if (slot && slot->id == tween.id() && !slot->killed && !slot->started) {
            std::unique_ptr<TweenCore> out = std::move(slot);
            if (!r.updating) std::erase_if(r.list, [](const std::unique_ptr<TweenCore>& c) { return !c; });
            return out;
        }
    }
    return nullptr;
}

}  // namespace

Sequence Sequence::Create()
{
    auto core = std::make_unique<SequenceCore>();
    core->ease = Ease::Linear;
    return Sequence(Register(std::move(core)));
}

Sequence& Sequence::Append(Tween tween)
{
    SequenceCore* s = SequenceOf(id_);
    if (!s || s->started || tween.id() == id_) return *this;
    auto core = Detach(tween);
    if (!core) return *this;
    const float at = s->duration;
    s->lastStart = at;
    s->Add(std::move(core), at);
    return *this;
}

Sequence& Sequence::Join(Tween tween)
{
    SequenceCore* s = SequenceOf(id_);
    if (!s || s->started || tween.id() == id_) return *this;
    auto core = Detach(tween);
    if (!core) return *this;
    s->Add(std::move(core), s->lastStart);
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, Tween tween)
{
    SequenceCore* s = SequenceOf(id_);
    if (!s || s->started || tween.id() == id_) return *this;
    auto core = Detach(tween);
    if (!core) return *this;
    s->Add(std::move(core), std::max(0.0f, atSeconds));
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds)
{
    SequenceCore* s = SequenceOf(id_);
    if (!s || s->started) return *this;
    s->lastStart = s->duration;
    s->duration += std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback)
{
    SequenceCore* s = SequenceOf(id_);
    if (!s || s->started) return *this;
    s->lastStart = s->duration;
    s->items.push_back(SequenceItem{nullptr, std::move(callback), s->duration});
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback)
{
    SequenceCore* s = SequenceOf(id_);
    if (!s || s->started) return *this;
    const float at = std::max(0.0f, atSeconds);
    s->duration = std::max(s->duration, at);
    s->items.push_back(SequenceItem{nullptr, std::move(callback), at});
    return *this;
}

// ---------------------------------------------------------------------------
// Registry
// ---------------------------------------------------------------------------

void Tweens::Update(float scaledDelta, float unscaledDelta)
{
    Registry& r = Reg();
    r.updating = true;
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
            continue;
        }
        const bool done = Advance(*c, c->unscaled ? unscaledDelta : scaledDelta);
        if (c->killed) continue;
        if (c->onUpdate) {
            auto cb = c->onUpdate;
            cb();
        }
        if (done && !c->killed) Finish(*c);
    }
    r.updating = false;
    Compact();
}

namespace {

template <class T>
Tween MakeValue(std::function<T()> get, std::function<void(T)> set, T end, float duration, const Object* target)
{
    auto core = std::make_unique<ValueCore<T>>();
    core->get = std::move(get);
    core->set = std::move(set);
    core->endArg = end;
    core->duration = std::max(0.0f, duration);
    if (target) core->target = target->Id();
    return Tween(Register(std::move(core)));
}

}  // namespace

Tween Tweens::To(std::function<float()> get, std::function<void(float)> set, float end, float duration)
{
    return MakeValue<float>(std::move(get), std::move(set), end, duration, nullptr);
}

Tween Tweens::To(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end, float duration)
{
    return MakeValue<Vector2>(std::move(get), std::move(set), end, duration, nullptr);
}

Tween Tweens::To(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end, float duration)
{
    return MakeValue<Vector3>(std::move(get), std::move(set), end, duration, nullptr);
}

Tween Tweens::To(std::function<Vector4()> get, std::function<void(Vector4)> set, Vector4 end, float duration)
{
    return MakeValue<Vector4>(std::move(get), std::move(set), end, duration, nullptr);
}

Tween Tweens::Value(float from, float to, float duration, std::function<void(float)> onValue)
{
    auto value = std::make_shared<float>(from);
    return MakeValue<float>(
        [value] { return *value; },
        [value, onValue = std::move(onValue)](float v) {
            *value = v;
            if (onValue) onValue(v);
        },
        to, duration, nullptr);
}

Tween Tweens::Move(GameObject& object, Vector3 end, float duration)
{
    Handle<GameObject> h(&object);
    return MakeValue<Vector3>([h] { return h ? h->transform().position() : Vector3(0.0f); },
                              [h](Vector3 v) { if (h) h->transform().SetPosition(v); }, end, duration, &object);
}

Tween Tweens::MoveLocal(GameObject& object, Vector3 end, float duration)
{
    Handle<GameObject> h(&object);
    return MakeValue<Vector3>([h] { return h ? h->transform().localPosition() : Vector3(0.0f); },
                              [h](Vector3 v) { if (h) h->transform().SetLocalPosition(v); }, end, duration, &object);
}

Tween Tweens::MoveAnchored(RectTransform& rect, Vector2 end, float duration)
{
    Handle<RectTransform> h(&rect);
    return MakeValue<Vector2>([h] { return h ? h->anchoredPosition() : Vector2(0.0f); },
                              [h](Vector2 v) { if (h) h->SetAnchoredPosition(v); }, end, duration, &rect);
}

Tween Tweens::Scale(GameObject& object, Vector3 end, float duration)
{
    Handle<GameObject> h(&object);
    return MakeValue<Vector3>([h] { return h ? h->transform().localScale() : Vector3(1.0f); },
                              [h](Vector3 v) { if (h) h->transform().SetLocalScale(v); }, end, duration, &object);
}

Tween Tweens::Scale(GameObject& object, float end, float duration)
{
    return Scale(object, Vector3(end), duration);
}

Tween Tweens::Rotate(GameObject& object, Vector3 endDegrees, float duration)
{
    Handle<GameObject> h(&object);
    return MakeValue<Vector3>([h] { return h ? ToEulerDegrees(h->transform().localRotation()) : Vector3(0.0f); },
                              [h](Vector3 v) { if (h) h->transform().SetLocalRotation(EulerDegrees(v)); }, endDegrees,
                              duration, &object);
}

Tween Tweens::Fade(CanvasGroup& group, float end, float duration)
{
    Handle<CanvasGroup> h(&group);
    return MakeValue<float>([h] { return h ? h->alpha : 0.0f; },
                            [h](float v) { if (h) h->alpha = v; }, end, duration, &group);
}

Tween Tweens::Fade(Graphic& graphic, float end, float duration)
{
    Handle<Graphic> h(&graphic);
    return MakeValue<float>([h] { return h ? h->color.a : 0.0f; },
                            [h](float v) { if (h) h->color.a = v; }, end, duration, &graphic);
}

Tween Tweens::ColorTo(Graphic& graphic, Color end, float duration)
{
    Handle<Graphic> h(&graphic);
    return MakeValue<Vector4>([h] { return h ? h->color : Color(1.0f); },
                              [h](Vector4 v) { if (h) h->color = v; }, end, duration, &graphic);
}

Tween Tweens::FillAmount(Image& image, float end, float duration)
{
    Handle<Image> h(&image);
    return MakeValue<float>([h] { return h ? h->fillAmount() : 0.0f; },
                            [h](float v) { if (h) h->SetFillAmount(v); }, end, duration, &image);
}

namespace {

struct TransformChannel {
    std::function<Vector3()> get;
    std::function<void(Vector3)> set;
};

TransformChannel ScaleChannel(GameObject& object)
{
    Handle<GameObject> h(&object);
    return {[h] { return h ? h->transform().localScale() : Vector3(1.0f); },
            [h](Vector3 v) { if (h) h->transform().SetLocalScale(v); }};
}

TransformChannel PositionChannel(GameObject& object)
{
    Handle<GameObject> h(&object);
    return {[h] { return h ? h->transform().localPosition() : Vector3(0.0f); },
            [h](Vector3 v) { if (h) h->transform().SetLocalPosition(v); }};
}

TransformChannel RotationChannel(GameObject& object)
{
    // Euler angles are read back from the rotation each frame; offsets stay small, so
    // the round trip is stable enough for a swing or a jolt.
    Handle<GameObject> h(&object);
    return {[h] { return h ? ToEulerDegrees(h->transform().localRotation()) : Vector3(0.0f); },
            [h](Vector3 v) { if (h) h->transform().SetLocalRotation(EulerDegrees(v)); }};
}

Tween MakePunch(GameObject& object, TransformChannel channel, Vector3 punch, float duration, int vibrato, float elasticity)
{
    auto core = std::make_unique<PunchCore>();
    core->get = std::move(channel.get);
    core->set = std::move(channel.set);
    core->punch = punch;
    core->vibrato = vibrato;
    core->elasticity = elasticity;
    core->duration = std::max(0.0f, duration);
    core->target = object.Id();
    return Tween(Register(std::move(core)));
}

Tween MakeShake(GameObject& object, TransformChannel channel, float duration, Vector3 strength, int vibrato)
{
    auto core = std::make_unique<ShakeCore>();
    core->get = std::move(channel.get);
    core->set = std::move(channel.set);
    core->duration = std::max(0.0f, duration);
    core->target = object.Id();
    // Its own generator, so a shake never moves the game's random sequence.
    std::minstd_rand rng(static_cast<uint32_t>(object.Id().slot * 2654435761u + object.Id().generation));
    std::uniform_real_distribution<float> d(-1.0f, 1.0f);
    const int steps = std::max(1, vibrato);
    core->points.push_back(Vector3(0.0f));
    for (int i = 1; i < steps; ++i) core->points.push_back(Vector3(d(rng), d(rng), d(rng)) * strength);
    core->points.push_back(Vector3(0.0f));
    return Tween(Register(std::move(core)));
}

}  // namespace

Tween Tweens::PunchScale(GameObject& object, Vector3 punch, float duration, int vibrato, float elasticity)
{
    return MakePunch(object, ScaleChannel(object), punch, duration, vibrato, elasticity);
}

Tween Tweens::PunchPosition(GameObject& object, Vector3 punch, float duration, int vibrato, float elasticity)
{
    return MakePunch(object, PositionChannel(object), punch, duration, vibrato, elasticity);
}

Tween Tweens::PunchRotation(GameObject& object, Vector3 punchDegrees, float duration, int vibrato, float elasticity)
{
    return MakePunch(object, RotationChannel(object), punchDegrees, duration, vibrato, elasticity);
}

Tween Tweens::ShakePosition(GameObject& object, float duration, Vector3 strength, int vibrato)
{
    return MakeShake(object, PositionChannel(object), duration, strength, vibrato);
}

Tween Tweens::ShakeRotation(GameObject& object, float duration, Vector3 strengthDegrees, int vibrato)
{
    return MakeShake(object, RotationChannel(object), duration, strengthDegrees, vibrato);
}

Tween Tweens::ShakeScale(GameObject& object, float duration, Vector3 strength, int vibrato)
{
    return MakeShake(object, ScaleChannel(object), duration, strength, vibrato);
}

Tween Tweens::Path(GameObject& object, std::vector<Vector3> waypoints, float duration, PathType type, int resolution)
{
    auto core = std::make_unique<PathCore>();
    core->object = Handle<GameObject>(&object);
    core->waypoints = std::move(waypoints);
    core->type = type;
    core->resolution = resolution;
    core->duration = std::max(0.0f, duration);
    core->target = object.Id();
    return Tween(Register(std::move(core)));
}

int Tweens::Kill(const Object& target, bool complete)
{
    std::vector<uint64_t> ids;
    for (const auto& c : Reg().list)
        if (c && !c->killed && c->target == target.Id()) ids.push_back(c->id);
    for (uint64_t id : ids) Tween(id).Kill(complete);
    return static_cast<int>(ids.size());
}

int Tweens::KillAll()
{
    std::vector<uint64_t> ids;
    for (const auto& c : Reg().list)
        if (c && !c->killed) ids.push_back(c->id);
    for (uint64_t id : ids) Tween(id).Kill(false);
    return static_cast<int>(ids.size());
}

size_t Tweens::ActiveCount()
{
    size_t n = 0;
    for (const auto& c : Reg().list)
        if (c && !c->killed) ++n;
    return n;
}

void Tweens::Reset()
{
    Registry& r = Reg();
    r.list.clear();
    r.byId.clear();
}

}  // namespace engine
