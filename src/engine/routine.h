#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "engine/object.h"
#include "engine/task.h"

namespace engine {

class Component;
class RoutineScheduler;

// ---------------------------------------------------------------------------
// Routine: a resumable procedure run by the frame loop.
//
//   engine::Routine Blink() {
//     while (true) { co_await engine::WaitSeconds{0.5}; Toggle(); }
//   }
//   component.StartCoroutine(Blink());
//
// The part before the first wait runs at once, inside StartCoroutine. A routine
// started by a component belongs to it and ends when the component is disabled
// or destroyed. An exception that escapes a routine ends it and is logged.
// ---------------------------------------------------------------------------
class Routine {
public:
    struct promise_type {
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }
        std::exception_ptr exception;
    };

    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Routine() {
        if (h_) h_.destroy();
    }
    std::coroutine_handle<promise_type> Release() { return std::exchange(h_, {}); }

private:
    explicit Routine(std::coroutine_handle<promise_type> h) : h_(h) {}
    std::coroutine_handle<promise_type> h_;
};

// Identifies a started routine. Awaiting it waits until that routine has ended.
struct RoutineHandle {
    uint64_t id = 0;
    bool IsRunning() const;
    explicit operator bool() const { return id != 0; }
    bool await_ready() const { return !IsRunning(); }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const {}
};

// ---------------------------------------------------------------------------
// Waits. Each suspends the routine at least until a later frame.
// ---------------------------------------------------------------------------
enum class WaitKind { NextFrame, EndOfFrame, ScaledSeconds, RealSeconds, Condition };

struct WaitSpec {
    WaitKind kind = WaitKind::NextFrame;
    double seconds = 0.0;
    std::function<bool()> condition;
};

namespace detail {
void Suspend(std::coroutine_handle<> h, WaitSpec&& spec);
}

struct WaitAwaiter {
    WaitSpec spec;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) { detail::Suspend(h, std::move(spec)); }
    void await_resume() const noexcept {}
};

struct NextFrame : WaitAwaiter {
    NextFrame() : WaitAwaiter{{WaitKind::NextFrame, 0.0, {}}} {}
};
struct EndOfFrame : WaitAwaiter {
    EndOfFrame() : WaitAwaiter{{WaitKind::EndOfFrame, 0.0, {}}} {}
};
// Scaled game time: stands still while the time scale is 0.
struct WaitSeconds : WaitAwaiter {
    explicit WaitSeconds(double s) : WaitAwaiter{{WaitKind::ScaledSeconds, s, {}}} {}
};
// Real time, whatever the time scale.
struct WaitRealSeconds : WaitAwaiter {
    explicit WaitRealSeconds(double s) : WaitAwaiter{{WaitKind::RealSeconds, s, {}}} {}
};
// Tested once per frame, in the routine phase, from the next frame on.
struct WaitUntil : WaitAwaiter {
    explicit WaitUntil(std::function<bool()> c) : WaitAwaiter{{WaitKind::Condition, 0.0, std::move(c)}} {}
};
struct WaitWhile : WaitAwaiter {
    explicit WaitWhile(std::function<bool()> c)
        : WaitAwaiter{{WaitKind::Condition, 0.0, [c = std::move(c)] { return !c(); }}} {}
};

// Waits for any operation with `bool IsDone() const` (web requests, asset and
// scene loads, task results). Returns at once when it is already done.
template <class Op>
struct OpAwaiter {
    std::shared_ptr<Op> op;
    bool await_ready() const { return !op || op->IsDone(); }
    void await_suspend(std::coroutine_handle<> h) {
        detail::Suspend(h, WaitSpec{WaitKind::Condition, 0.0, [o = op] { return o->IsDone(); }});
    }
    std::shared_ptr<Op> await_resume() { return op; }
};
template <class Op>
OpAwaiter<Op> WaitFor(std::shared_ptr<Op> op) {
    return OpAwaiter<Op>{std::move(op)};
}

// Starts a routine that belongs to no component (the scheduler that runs them all
// is in routine_scheduler.h).
RoutineHandle StartRoutine(Routine routine);
// Starts a routine owned by `owner` (ends with it).
RoutineHandle StartCoroutine(Component& owner, Routine routine);
void StopCoroutine(RoutineHandle handle);

namespace detail {
template <class T>
Routine RunTaskBody(Task<T> task, std::shared_ptr<TaskResult<T>> result) {
    try {
        if constexpr (std::is_void_v<T>) {
            co_await task;
        } else {
            result->value = co_await task;
        }
    } catch (...) {
        result->error = std::current_exception();
    }
    result->done = true;
}
}  // namespace detail

// Starts a task now (its first part runs at once) and returns its outcome, which
// a routine can await with WaitFor. With an owner, the task ends with the owner.
template <class T>
std::shared_ptr<TaskResult<T>> RunTask(Task<T> task, Component* owner = nullptr) {
    auto result = std::make_shared<TaskResult<T>>();
    auto body = detail::RunTaskBody<T>(std::move(task), result);
    if (owner) StartCoroutine(*owner, std::move(body));
    else StartRoutine(std::move(body));
    return result;
}

}  // namespace engine
