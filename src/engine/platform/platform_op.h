#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace engine {

// The result of an asynchronous platform call (sign-in, dependency check, review
// flow). It completes once, possibly on a worker thread of the platform; every
// member is safe from any thread. A routine waits for it with
// `co_await engine::WaitFor(op)` and then reads `Result()`.
template <class T>
class PlatformOp {
public:
    using Continuation = std::function<void(const T&)>;

    static std::shared_ptr<PlatformOp> Pending() { return std::make_shared<PlatformOp>(); }
    static std::shared_ptr<PlatformOp> Completed(T value) {
        auto op = Pending();
        op->Complete(std::move(value));
        return op;
    }

    bool IsDone() const {
        std::lock_guard lock(mutex_);
        return result_.has_value();
    }

    // The result; only meaningful once IsDone() is true (a default value before).
    T Result() const {
        std::lock_guard lock(mutex_);
        return result_.value_or(T{});
    }

    // Completes the operation and runs the continuations on the calling thread. A
    // second completion is ignored and returns false.
    bool Complete(T value) {
        std::vector<Continuation> continuations;
        {
            std::lock_guard lock(mutex_);
            if (result_.has_value()) {
                return false;
            }
            result_ = std::move(value);
            continuations.swap(continuations_);
        }
        // The result never changes once set, so it can be read without the lock.
        for (auto& next : continuations) {
            next(*result_);
        }
        return true;
    }

    // Runs `next` with the result on the thread that completes the operation, or at
    // once on this thread when it is already complete. Code that runs here may be on
    // a worker thread: it should only hand the value over through something
    // thread-safe, never touch scene objects.
    void Then(Continuation next) {
        {
            std::lock_guard lock(mutex_);
            if (!result_.has_value()) {
                continuations_.push_back(std::move(next));
                return;
            }
        }
        next(*result_);
    }

private:
    mutable std::mutex mutex_;
    std::optional<T> result_;
    std::vector<Continuation> continuations_;
};

}  // namespace engine
