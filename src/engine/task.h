/*
 * Implements a lazy coroutine type whose result lives in the promise inside the coroutine frame.
 * Awaiting a Task records the awaiter and transfers control into the body; when the body ends,
 * FinalAwaiter transfers control back, and await_resume takes the value or rethrows the error from
 * the still suspended frame. The Task object owns that frame and destroys it.
 */
#pragma once

#include <coroutine>
#include <exception>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace engine {

// ---------------------------------------------------------------------------
// Task<T>: an awaitable procedure that completes with a value or an error, for
// the async/await style. It starts when awaited (or when RunTask starts it) and
// resumes its awaiter when done; an error is rethrown in the awaiter.
// ---------------------------------------------------------------------------
template <class T = void>
class Task;

namespace detail {

struct FinalAwaiter {
    // Suspending at the end keeps the frame, and with it the result, alive until the owning Task
    // destroys it.
    bool await_ready() const noexcept { return false; }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
        auto next = h.promise().continuation;
        // Returning a handle resumes it without nesting calls, so long chains of awaits do not
        // deepen the stack. With no awaiter, the no-op handle gives control back to whoever
        // resumed the task.
        return next ? next : std::noop_coroutine();
    }
    void await_resume() const noexcept {}
};

template <class T>
struct TaskPromiseBase {
    std::coroutine_handle<> continuation;
    std::exception_ptr error;
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() { error = std::current_exception(); }
};

template <class T>
struct TaskPromise : TaskPromiseBase<T> {
    std::optional<T> value;
    Task<T> get_return_object();
    template <class U>
    void return_value(U&& v) {
        value.emplace(std::forward<U>(v));
    }
};

// A promise may not declare both return_value and return_void, hence the separate void form.
template <>
struct TaskPromise<void> : TaskPromiseBase<void> {
    Task<void> get_return_object();
    void return_void() {}
};

}  // namespace detail

template <class T>
class Task {
public:
    using promise_type = detail::TaskPromise<T>;
    using Handle = std::coroutine_handle<promise_type>;

    explicit Task(Handle h) : h_(h) {}
    // Emptying the source leaves one owner, so the frame is destroyed once.
    Task(Task&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Task& operator=(Task&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Task() {
        if (h_) h_.destroy();
    }

    bool await_ready() const noexcept { return !h_ || h_.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> awaiter) noexcept {
        h_.promise().continuation = awaiter;
        return h_;
    }
    T await_resume() {
        auto& p = h_.promise();
        // Checked first because a body that threw left the value empty. The value is moved out, so
        // it can be taken only once.
        if (p.error) std::rethrow_exception(p.error);
        if constexpr (!std::is_void_v<T>) return std::move(*p.value);
    }

private:
    Handle h_;
};

namespace detail {
// Defined down here because the body needs Task to be a complete type.
template <class T>
Task<T> TaskPromise<T>::get_return_object() {
    return Task<T>(std::coroutine_handle<TaskPromise<T>>::from_promise(*this));
}
inline Task<void> TaskPromise<void>::get_return_object() {
    return Task<void>(std::coroutine_handle<TaskPromise<void>>::from_promise(*this));
}
}  // namespace detail

// The outcome of a task started by RunTask: test IsDone(), then value() or error().
template <class T>
struct TaskResult {
    bool done = false;
    std::exception_ptr error;
    std::conditional_t<std::is_void_v<T>, std::monostate, std::optional<T>> value;

    bool IsDone() const { return done; }
    bool Failed() const { return done && error != nullptr; }
    // The error's message, for logs.
    std::string ErrorText() const {
        if (!error) return {};
        try {
            // An exception_ptr cannot be inspected directly; rethrowing it is how its message is
            // reached.
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            return e.what();
        } catch (...) {
            return "unknown error";
        }
    }
};

}  // namespace engine
