/*
 * Builds the tweens for plain values, transforms, punches, shakes and paths. Simple runs from a
 * start to an end value go through MakeValue with a getter and a setter, while the other kinds
 * fill a core of their own and hand it to Register. Punches and shakes share OffsetCore, which
 * lays a changing offset over the current value and reaches the transform through a
 * TransformChannel. A path is sampled in Begin and then walked by distance in Apply, so Begin has
 * to run first.
 */
#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "engine/game_object.h"
#include "engine/handle.h"
#include "engine/transform.h"
#include "engine/tween.h"
#include "engine/tween_core.h"
#include "engine/tween_kinds.h"

namespace engine {

using namespace tween_detail;

namespace {

constexpr float kPi = 3.14159265358979f;

// Offsets that start and end at zero, added to the value on top of whatever else moves it.
struct OffsetCore : TweenCore {
    std::function<Vector3()> get;
    std::function<void(Vector3)> set;
    // The offset currently contained in the value. It must change together with every set, or the
    // next frame would add or take back the wrong amount.
    Vector3 applied{0.0f};

    virtual Vector3 OffsetAt(float t) const = 0;
    // The offset curves bring their own shape and must reach progress 1 to return to zero, so
    // SetEase has no effect on them.
    bool UsesEase() const override { return false; }
    void Begin() override { applied = Vector3(0.0f); }
    void Apply(float t) override {
        // Only the difference to the last offset is added, which leaves movement from elsewhere
        // intact. With applied at 2 and want at 3, a value of 12 becomes 13; had something else
        // pushed it to 17 meanwhile, it would become 18.
        const Vector3 want = OffsetAt(t);
        set(get() + (want - applied));
        applied = want;
    }
    // Takes out just this tween's own share, so the value does not jump back to where it stood
    // when the tween began.
    void Rewind() override {
        set(get() - applied);
        applied = Vector3(0.0f);
    }
    // There is no end value to continue from, so an incremental step merely clears what is left of
    // the offset.
    void NextIncrement() override { Rewind(); }
};

struct PunchCore final : OffsetCore {
    Vector3 punch{0.0f};
    // Counts half waves, outward and back swings together: 10 means five of each. Values below 1
    // are treated as 1 in OffsetAt.
    int vibrato = 10;
    float elasticity = 1.0f;

    Vector3 OffsetAt(float t) const override {
        // A sine whose swings die away linearly, scaled so its first swing peaks at
        // the punch; the swings back past the start are shortened by the elasticity.
        const float n = static_cast<float>(std::max(1, vibrato));
        float s = std::sin(n * kPi * t);
        // Only the swings against the punch are scaled: elasticity 0 flattens them to nothing, 1
        // keeps them whole.
        if (s < 0.0f) s *= Mathf::Clamp01(elasticity);
        // The first crest of the sine lies at t = 1 / (2n), where the fade has already taken its
        // part. For n = 10 that is t = 0.05 with a fade of 0.95, and dividing by 0.95 brings the
        // crest back to the full punch. As n is at least 1, peak never drops below 0.5.
        const float peak = 1.0f - 1.0f / (2.0f * n);
        return punch * (s * (1.0f - t) / peak);
    }
};

struct ShakeCore final : OffsetCore {
    std::vector<Vector3> points;  // one jolt per vibrato step, zero at both ends
    bool fadeOverTime = true;     // false: the points carry their own fade (or none)

    Vector3 OffsetAt(float t) const override {
        // Also guards the unsigned size() - 2 below, which would wrap around with fewer points.
        if (points.size() < 2) return Vector3(0.0f);
        const float x = t * static_cast<float>(points.size() - 1);
        // With 11 points, t = 0.25 gives x = 2.5, so k = 2 and f = 0.5, halfway between points 2
        // and 3. At t = 1, x is 10 and k is held at 9 with f = 1, which yields the last point
        // without reading beyond it.
        const size_t k = std::min(static_cast<size_t>(x), points.size() - 2);
        const float f = x - static_cast<float>(k);
        return (points[k] + (points[k + 1] - points[k]) * f) * (fadeOverTime ? 1.0f - t : 1.0f);
    }
};

struct PathCore final : TweenCore {
    Handle<GameObject> object;
    std::vector<Vector3> waypoints;
    PathType type = PathType::CatmullRom;
    int resolution = 10;
    std::vector<Vector3> samples;
    // Entry i is the distance along the path from the first sample to sample i, so the values
    // never decrease and can be searched by bisection.
    std::vector<float> lengths;  // cumulative, same size as samples

    // Runs from p1 at t = 0 to p2 at t = 1; p0 and p3 only bend the curve. Neighbouring segments
    // therefore meet exactly at the waypoints.
    static Vector3 CatmullRom(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float t) {
        const float t2 = t * t, t3 = t2 * t;
        return 0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                       (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
    }

    void Begin() override {
        samples.clear();
        lengths.clear();
        GameObject* o = object.Get();
        // Leaves the samples empty, which Apply and Rewind take as nothing to do.
        if (!o) return;
        // The position is read here, not when the tween is made, so a delayed path sets off from
        // wherever the object is by then.
        std::vector<Vector3> pts{o->transform().position()};
        pts.insert(pts.end(), waypoints.begin(), waypoints.end());
        samples.push_back(pts[0]);
        const int steps = type == PathType::Linear ? 1 : std::max(1, resolution);
        for (size_t i = 0; i + 1 < pts.size(); ++i) {
            // The first and last segments lack an outer neighbour, so the end point itself is used
            // twice.
            const Vector3& p0 = pts[i == 0 ? 0 : i - 1];
            const Vector3& p1 = pts[i];
            const Vector3& p2 = pts[i + 1];
            const Vector3& p3 = pts[i + 2 < pts.size() ? i + 2 : i + 1];
            // Starts at 1 because the previous segment already stored this one's first point.
            // Three waypoints at resolution 10 give 1 + 3 * 10 = 31 samples.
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
    void Apply(float e) override {
        GameObject* o = object.Get();
        if (!o || samples.empty()) return;
        const float total = lengths.back();
        // Without waypoints, or with all samples on one spot, there is no distance to divide up.
        if (total <= 0.0f) {
            o->transform().SetPosition(samples.back());
            return;
        }
        // Clamped because an ease may overshoot 0..1, and there is no path beyond its ends.
        const float d = Mathf::Clamp(e, 0.0f, 1.0f) * total;
        // Finds the first sample at or beyond distance d. With lengths 0, 2, 6 and e = 0.5, d is 3
        // and i is 2; f is then (3 - 2) / 4 = 0.25, a quarter of the way from sample 1 to sample
        // 2. Searching by distance keeps the speed even where samples lie unevenly spaced.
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
    void Rewind() override {
        if (GameObject* o = object.Get(); o && !samples.empty()) o->transform().SetPosition(samples.front());
    }
};

}  // namespace

Tween Tweens::To(std::function<float()> get, std::function<void(float)> set, float end, float duration) {
    return MakeValue<float>(std::move(get), std::move(set), end, duration, nullptr);
}

Tween Tweens::To(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end, float duration) {
    return MakeValue<Vector2>(std::move(get), std::move(set), end, duration, nullptr);
}

Tween Tweens::To(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end, float duration) {
    return MakeValue<Vector3>(std::move(get), std::move(set), end, duration, nullptr);
}

Tween Tweens::To(std::function<Vector4()> get, std::function<void(Vector4)> set, Vector4 end, float duration) {
    return MakeValue<Vector4>(std::move(get), std::move(set), end, duration, nullptr);
}

Tween Tweens::Value(float from, float to, float duration, std::function<void(float)> onValue) {
    // There is no outside variable to read, so getter and setter share this float. It lives as
    // long as either lambda does, and it supplies `from` as the start value.
    auto value = std::make_shared<float>(from);
    return MakeValue<float>([value] { return *value; },
                            [value, onValue = std::move(onValue)](float v) {
                                *value = v;
                                if (onValue) onValue(v);
                            },
                            to, duration, nullptr);
}

Tween Tweens::Move(GameObject& object, Vector3 end, float duration) {
    // The lambdas hold a handle instead of the reference, since they can outlive the object; once
    // it is gone the getter gives a fallback and the setter does nothing.
    Handle<GameObject> h(&object);
    return MakeValue<Vector3>([h] { return h ? h->transform().position() : Vector3(0.0f); },
                              [h](Vector3 v) {
                                  if (h) h->transform().SetPosition(v);
                              },
                              end, duration, &object);
}

Tween Tweens::MoveLocal(GameObject& object, Vector3 end, float duration) {
    Handle<GameObject> h(&object);
    return MakeValue<Vector3>([h] { return h ? h->transform().localPosition() : Vector3(0.0f); },
                              [h](Vector3 v) {
                                  if (h) h->transform().SetLocalPosition(v);
                              },
                              end, duration, &object);
}

Tween Tweens::Scale(GameObject& object, Vector3 end, float duration) {
    Handle<GameObject> h(&object);
    // The fallback is 1, the neutral scale, where positions use 0.
    return MakeValue<Vector3>([h] { return h ? h->transform().localScale() : Vector3(1.0f); },
                              [h](Vector3 v) {
                                  if (h) h->transform().SetLocalScale(v);
                              },
                              end, duration, &object);
}

Tween Tweens::Scale(GameObject& object, float end, float duration) { return Scale(object, Vector3(end), duration); }

Tween Tweens::Rotate(GameObject& object, Vector3 endDegrees, float duration) {
    Handle<GameObject> h(&object);
    // The three angles are handled as a plain Vector3, and the rotation is rebuilt from them on
    // every set.
    return MakeValue<Vector3>([h] { return h ? ToEulerDegrees(h->transform().localRotation()) : Vector3(0.0f); },
                              [h](Vector3 v) {
                                  if (h) h->transform().SetLocalRotation(EulerDegrees(v));
                              },
                              endDegrees, duration, &object);
}

namespace {

// The getter and setter of one transform property, so that the same punch and shake builders serve
// scale, position and rotation. Both must refer to the same property, since OffsetCore adds to
// what it reads.
struct TransformChannel {
    std::function<Vector3()> get;
    std::function<void(Vector3)> set;
};

TransformChannel ScaleChannel(GameObject& object) {
    Handle<GameObject> h(&object);
    return {[h] { return h ? h->transform().localScale() : Vector3(1.0f); },
            [h](Vector3 v) {
                if (h) h->transform().SetLocalScale(v);
            }};
}

TransformChannel PositionChannel(GameObject& object) {
    Handle<GameObject> h(&object);
    return {[h] { return h ? h->transform().localPosition() : Vector3(0.0f); },
            [h](Vector3 v) {
                if (h) h->transform().SetLocalPosition(v);
            }};
}

TransformChannel RotationChannel(GameObject& object) {
    // Euler angles are read back from the rotation each frame; offsets stay small, so
    // the round trip is stable enough for a swing or a jolt.
    Handle<GameObject> h(&object);
    return {[h] { return h ? ToEulerDegrees(h->transform().localRotation()) : Vector3(0.0f); },
            [h](Vector3 v) {
                if (h) h->transform().SetLocalRotation(EulerDegrees(v));
            }};
}

Tween MakePunch(GameObject& object, TransformChannel channel, Vector3 punch, float duration, int vibrato,
                float elasticity) {
    auto core = std::make_unique<PunchCore>();
    core->get = std::move(channel.get);
    core->set = std::move(channel.set);
    core->punch = punch;
    core->vibrato = vibrato;
    core->elasticity = elasticity;
    // A negative duration becomes 0, for which Evaluate goes straight to progress 1, where the
    // offset is zero.
    core->duration = std::max(0.0f, duration);
    core->target = object.Id();
    return Tween(Register(std::move(core)));
}

Tween MakeShake(GameObject& object, TransformChannel channel, float duration, Vector3 strength, int vibrato) {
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
    // Ten steps give nine random points between the two zeros, 11 in all. With one step only the
    // zeros remain and the object does not move. The fade is left to OffsetAt, as fadeOverTime
    // keeps its default of true.
    for (int i = 1; i < steps; ++i) core->points.push_back(Vector3(d(rng), d(rng), d(rng)) * strength);
    core->points.push_back(Vector3(0.0f));
    return Tween(Register(std::move(core)));
}

// The jolts of a shake with options: each jolt's direction turns from the opposite of the last
// by up to the randomness, in the x-y plane and, apart, along z.
std::vector<Vector3> ShakePoints(Vector3 strength, const ShakeOptions& options) {
    // Seeds 0 and 1 give the same jolts; this generator cannot run from a zero state.
    std::minstd_rand rng(options.seed == 0 ? 1u : options.seed);
    // The clamp also keeps the lower bound of `turn` from exceeding its upper one, which the
    // distribution requires.
    const float spread = Mathf::Clamp(options.randomness, 0.0f, 180.0f);
    std::uniform_real_distribution<float> turn(-spread, spread);
    std::uniform_real_distribution<float> start(0.0f, 360.0f);
    const int steps = std::max(1, options.vibrato);
    float planar = start(rng), depth = start(rng);
    std::vector<Vector3> points{Vector3(0.0f)};
    for (int i = 1; i < steps; ++i) {
        // The first jolt takes the random starting angles as they are. From then on each adds a
        // half turn plus the deviation, so with randomness 0 the direction simply flips every
        // time.
        if (i > 1) {
            planar += 180.0f + turn(rng);
            depth += 180.0f + turn(rng);
        }
        const float a = planar * kPi / 180.0f, b = depth * kPi / 180.0f;
        // With 10 steps the first jolt has size 0.9 and the ninth 0.1, leading evenly down to the
        // closing zero.
        const float size = options.fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(steps) : 1.0f;
        points.push_back(Vector3(std::cos(a), std::sin(a), std::cos(b)) * strength * size);
    }
    points.push_back(Vector3(0.0f));
    return points;
}

}  // namespace

Tween Tweens::ShakePosition(GameObject& object, float duration, Vector3 strength, const ShakeOptions& options) {
    auto core = std::make_unique<ShakeCore>();
    TransformChannel channel = PositionChannel(object);
    core->get = std::move(channel.get);
    core->set = std::move(channel.set);
    core->duration = std::max(0.0f, duration);
    core->target = object.Id();
    // ShakePoints has already worked the fade into the points where it is wanted; fading over time
    // as well would shrink them twice, and would weaken a shake that asked for no fade.
    core->fadeOverTime = false;
    core->points = ShakePoints(strength, options);
    return Tween(Register(std::move(core)));
}

Tween Tweens::PunchScale(GameObject& object, Vector3 punch, float duration, int vibrato, float elasticity) {
    return MakePunch(object, ScaleChannel(object), punch, duration, vibrato, elasticity);
}

Tween Tweens::PunchPosition(GameObject& object, Vector3 punch, float duration, int vibrato, float elasticity) {
    return MakePunch(object, PositionChannel(object), punch, duration, vibrato, elasticity);
}

Tween Tweens::PunchRotation(GameObject& object, Vector3 punchDegrees, float duration, int vibrato, float elasticity) {
    return MakePunch(object, RotationChannel(object), punchDegrees, duration, vibrato, elasticity);
}

Tween Tweens::ShakePosition(GameObject& object, float duration, Vector3 strength, int vibrato) {
    return MakeShake(object, PositionChannel(object), duration, strength, vibrato);
}

Tween Tweens::ShakeRotation(GameObject& object, float duration, Vector3 strengthDegrees, int vibrato) {
    return MakeShake(object, RotationChannel(object), duration, strengthDegrees, vibrato);
}

Tween Tweens::ShakeScale(GameObject& object, float duration, Vector3 strength, int vibrato) {
    return MakeShake(object, ScaleChannel(object), duration, strength, vibrato);
}

Tween Tweens::Path(GameObject& object, std::vector<Vector3> waypoints, float duration, PathType type, int resolution) {
    auto core = std::make_unique<PathCore>();
    // The handle is what the core moves the object through, while the target id below lets
    // TargetGone notice its destruction.
    core->object = Handle<GameObject>(&object);
    core->waypoints = std::move(waypoints);
    core->type = type;
    core->resolution = resolution;
    core->duration = std::max(0.0f, duration);
    core->target = object.Id();
    return Tween(Register(std::move(core)));
}

}  // namespace engine
