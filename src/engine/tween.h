#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/easing.h"
#include "engine/math.h"
#include "engine/object.h"

namespace engine {

class GameObject;
class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

// Restart: every loop starts from the start values again. Yoyo: every other loop
// runs backwards. Incremental: every loop continues from where the last ended.
enum class LoopType { Restart, Yoyo, Incremental };

enum class PathType { Linear, CatmullRom };

struct TweenCore;

// How a shake jolts: `vibrato` jolts over its length; each jolt turns from the opposite of
// the last by up to `randomness` degrees (0: straight back and forth along one line, 180: any
// way); with `fadeOut` the jolts shrink to nothing, without it they keep their strength to the
// end. The jolts come from a generator seeded by `seed`, never from the game's random numbers.
struct ShakeOptions {
    int vibrato = 10;
    float randomness = 90.0f;
    bool fadeOut = true;
    uint32_t seed = 1;
};

// A handle to a running tween or sequence. Copy freely; a handle to a tween that
// completed (and was dropped) or was killed reads as inactive, and every call on
// it does nothing. A default handle is such an inactive one.
class Tween {
public:
    Tween() = default;

    // Still known: not killed and not dropped after completing.
    bool IsActive() const;
    // Active, not paused and not yet complete (a delay counts as playing).
    bool IsPlaying() const;
    bool IsComplete() const;
    // Stops it now. With complete, it first jumps to its end state and runs its
    // completion callback; without, it stays where it is and nothing more runs.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }
    void Pause();
    void Play();
    // Back to the start values (a kept tween also after it completed) and playing again.
    void Restart();
    // Back to the start values, paused.
    void Rewind();

    Tween& SetEase(Ease ease);
    // Seconds before it starts; start values are read when the delay is over.
    Tween& SetDelay(float seconds);
    // Loops below 1 count as 1; -1 loops forever.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // The end value is an amount added to the value. Relative tweens add their
    // progress to whatever the value is each frame, so they combine with other
    // tweens of the same value.
    Tween& SetRelative(bool relative = true);
    // True: runs on unscaled time, whatever the time scale.
    Tween& SetUpdate(bool unscaledTime);
    // False keeps the tween after it completes, so it can be inspected or played again.
    Tween& SetAutoKill(bool autoKill);
    Tween& OnComplete(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);
    // Ties the tween to an object: once it is destroyed the tween is dropped silently.
    Tween& SetTarget(const Object* target);

    // One loop's length, without the delay.
    float Duration() const;
    float Elapsed() const;
    int CompletedLoops() const;

    uint64_t id() const { return id_; }
    explicit operator bool() const { return IsActive(); }

    // A handle to the tween with that id (the registry hands these out).
    explicit Tween(uint64_t id) : id_(id) {}

protected:
    TweenCore* Core() const;
    uint64_t id_ = 0;
};

// A timeline of tweens, intervals and callbacks that runs as one tween. A tween
// put into a sequence belongs to it and no longer runs by itself.
class Sequence : public Tween {
public:
    Sequence() = default;
    static Sequence Create();

    // After everything so far.
    Sequence& Append(Tween tween);
    // At the same time as the last appended item.
    Sequence& Join(Tween tween);
    Sequence& Insert(float atSeconds, Tween tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

private:
    explicit Sequence(uint64_t id) : Tween(id) {}
};

// The tween registry and the shortcuts that build tweens on engine objects.
class Tweens {
public:
    // Advances every tween; the frame loop calls it once per frame after LateUpdate.
    // A tween made since the last call starts counting from this frame on.
    static void Update(float scaledDelta, float unscaledDelta);

    // Single values through a getter and a setter.
    static Tween To(std::function<float()> get, std::function<void(float)> set, float end, float duration);
    static Tween To(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end, float duration);
    static Tween To(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end, float duration);
    static Tween To(std::function<Vector4()> get, std::function<void(Vector4)> set, Vector4 end, float duration);
    // A value from `from` to `to`, handed to `onValue` each frame.
    static Tween Value(float from, float to, float duration, std::function<void(float)> onValue);

    // Transforms (world position, local position, local scale).
    static Tween Move(GameObject& object, Vector3 end, float duration);
    static Tween MoveLocal(GameObject& object, Vector3 end, float duration);
    static Tween MoveAnchored(RectTransform& rect, Vector2 end, float duration);
    static Tween Scale(GameObject& object, Vector3 end, float duration);
    static Tween Scale(GameObject& object, float end, float duration);
    // Rotation by Euler angles in degrees (local).
    static Tween Rotate(GameObject& object, Vector3 endDegrees, float duration);

    // Alpha and colour (these and MoveAnchored live in ui/ui_tweens.cpp).
    static Tween Fade(CanvasGroup& group, float end, float duration);
    static Tween Fade(Graphic& graphic, float end, float duration);
    static Tween ColorTo(Graphic& graphic, Color end, float duration);
    static Tween FillAmount(Image& image, float end, float duration);

    // A springy push away from the value that swings back and settles where it
    // started. vibrato: how many times it swings; elasticity 0..1: how far it
    // swings past the start on the way back.
    static Tween PunchScale(GameObject& object, Vector3 punch, float duration, int vibrato = 10,
                            float elasticity = 1.0f);
    static Tween PunchPosition(GameObject& object, Vector3 punch, float duration, int vibrato = 10,
                               float elasticity = 1.0f);
    static Tween PunchRotation(GameObject& object, Vector3 punchDegrees, float duration, int vibrato = 10,
                               float elasticity = 1.0f);
    // Random jolts that fade out and end where they started.
    static Tween ShakePosition(GameObject& object, float duration, Vector3 strength, int vibrato = 10);
    static Tween ShakeRotation(GameObject& object, float duration, Vector3 strengthDegrees, int vibrato = 10);
    static Tween ShakeScale(GameObject& object, float duration, Vector3 strength, int vibrato = 10);
    // A shake of the local position with its randomness, fade-out and seed given; it ends where
    // it started.
    static Tween ShakePosition(GameObject& object, float duration, Vector3 strength, const ShakeOptions& options);

    // Moves along the waypoints (world positions), from where the object is.
    // resolution: samples per segment used to walk a curved path at even speed.
    static Tween Path(GameObject& object, std::vector<Vector3> waypoints, float duration,
                      PathType type = PathType::CatmullRom, int resolution = 10);

    // Kills every tween tied to `target`; returns how many.
    static int Kill(const Object& target, bool complete = false);
    static int KillAll();
    // Every tween and sequence running by itself back to its start (delays included), paused;
    // returns how many.
    static int RewindAll();
    // Tweens and sequences running by themselves (items inside sequences not counted).
    static size_t ActiveCount();
    // Drops everything without callbacks (tests, shutdown).
    static void Reset();
};

}  // namespace engine
