#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/routine_scheduler.h"
#include "engine/scene_manager.h"

namespace engine {

class Component;
class GameObject;

// The work of one frame, in this order:
//   1. Clock         scaled and unscaled time advance
//   2. Poll          web replies and asset loads that finished are completed
//   3. Scenes        queued scene loads and unloads complete
//   4. Input         (the window backend fills the input state before the frame)
//   5. Fixed steps   FixedUpdate on every live component, then physics, once per
//                    elapsed fixed step of scaled time
//   6. Start/Update  Start for components that have not started, then Update
//   7. Routines      resumes of routines whose wait is over
//   8. LateUpdate
//   9. Tweens
//  10. End of frame  resumes of routines waiting for the end of the frame
//  11. Main-thread queue, then destroy flush: destroyed objects and unloaded scenes are freed
enum class FramePhase { Poll, AfterFixedStep, Tweens, EndOfFrame };

struct FrameStep {
    double gameDelta = 1.0 / 60.0;  // unscaled game time of this frame
    double realDelta = 1.0 / 60.0;  // real time that passed
};

// The engine's one process-wide hub: scenes, routines, clocks, the frame loop.
// Exactly one exists while the game runs; tests make a fresh one per test.
class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Get();
    static Runtime* Current();

    SceneManager& scenes() { return *scenes_; }
    RoutineScheduler& routines() { return *routines_; }

    void Frame(FrameStep step);
    void Frame(double delta) { Frame(FrameStep{delta, delta}); }

    // Clocks.
    // Inside a fixed step these read the fixed clock, as FixedUpdate code expects.
    double time() const { return inFixedStep_ ? fixedTime_ : time_; }
    double unscaledTime() const { return unscaledTime_; }
    double realtimeSinceStartup() const { return realtime_; }
    float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
    float fixedDeltaTime() const { return fixedDeltaTime_; }
    void SetFixedDeltaTime(float dt) { fixedDeltaTime_ = dt > 0.0f ? dt : fixedDeltaTime_; }
    uint64_t frameCount() const { return frameCount_; }
    // The frame rate the game asks the loop for; 0 or less leaves it to the loop (its own 60).
    int targetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    // The length of one frame at the target rate, or at `fallback` frames a second without one.
    double TargetFrameTime(int fallback = 60) const {
        return 1.0 / static_cast<double>(targetFrameRate_ > 0 ? targetFrameRate_ : fallback);
    }
    bool inFixedStep() const { return inFixedStep_; }
    // The scaled game clock, readable from any thread.
    double TimeThreadSafe() const { return atomicTime_.load(std::memory_order_relaxed); }

    // Application life.
    void SetPaused(bool paused);
    void SetFocused(bool focused);
    bool paused() const { return paused_; }
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // Raises OnApplicationQuit on every live component (before shutdown).
    void NotifyQuit();

    // Per-frame work of the engine's services (web, assets, physics, tweens).
    void AddPhaseHook(FramePhase phase, std::function<void()> hook);
    // Run when the runtime shuts down, after every scene is gone (services drop their state).
    void AddShutdownHook(std::function<void()> hook);

    // Hands work from any thread to the main thread; run in the next frame.
    void PostToMainThread(std::function<void()> fn);

    size_t liveComponentCount() const { return liveCount_; }

private:
    friend class Component;
    friend class GameObject;

    void RegisterLive(Component* c);
    void UnregisterLive(Component* c);
    void QueueDestroy(GameObject* object);
    void QueueDestroy(Component* component);
    void RunHooks(FramePhase phase);
    void FlushDestroyed();
    void CompactLive();
    template <class F>
    void ForEachLive(F&& f);
    // The passes of the frame walk lists of their own: the components not started yet, and for
    // each of FixedUpdate, Update and LateUpdate those whose class has the hook. A component joins
    // them when it becomes live, in the order of `live_`, and leaves a hook's list for good the
    // first time the base class's empty hook runs for it (its class has none).
    enum Pass { kStartPass, kFixedPass, kUpdatePass, kLatePass, kPassCount };
    void LeavePass(Component* c, int pass);
    template <class F>
    void RunPass(int pass, F&& f);
    void StartPending();

    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::vector<Component*> live_;
    std::vector<Component*> passes_[kPassCount];
    size_t liveCount_ = 0;
    bool liveHoles_ = false;
    std::vector<GameObject*> destroyObjects_;
    std::vector<Component*> destroyComponents_;
    std::vector<std::function<void()>> hooks_[4];
    std::vector<std::function<void()>> shutdownHooks_;
    std::mutex mainQueueMutex_;
    std::vector<std::function<void()>> mainQueue_;

    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    double realtime_ = 0.0;
    double fixedTime_ = 0.0;
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    float timeScale_ = 1.0f;
    float fixedDeltaTime_ = 0.02f;
    uint64_t frameCount_ = 0;
    int targetFrameRate_ = -1;
    bool inFixedStep_ = false;
    bool paused_ = false;
    bool quitRequested_ = false;
    std::atomic<double> atomicTime_{0.0};
};

// Shorthands for the clocks of the current runtime.
namespace Time {
inline float deltaTime() { return Runtime::Get().deltaTime(); }
inline float unscaledDeltaTime() { return Runtime::Get().unscaledDeltaTime(); }
inline double time() { return Runtime::Get().time(); }
inline double unscaledTime() { return Runtime::Get().unscaledTime(); }
inline double realtimeSinceStartup() { return Runtime::Get().realtimeSinceStartup(); }
inline float timeScale() { return Runtime::Get().timeScale(); }
inline void SetTimeScale(float s) { Runtime::Get().SetTimeScale(s); }
inline float fixedDeltaTime() { return Runtime::Get().fixedDeltaTime(); }
inline uint64_t frameCount() { return Runtime::Get().frameCount(); }
}  // namespace Time

// Scene shorthands.
namespace Scenes {
inline SceneManager& Get() { return Runtime::Get().scenes(); }
}  // namespace Scenes

}  // namespace engine
