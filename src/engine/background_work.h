#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace engine {

class BackgroundWork;

// The outcome of one piece of background work, for the routine that waits for it
// (`co_await WaitFor(result)`). It completes during BackgroundWork::Poll() of a later frame,
// on the main thread, never inside the call that started the work.
template <class T>
class BackgroundResult {
public:
    bool IsDone() const { return done_; }
    // The work's value; rethrows what the work threw. Only once done.
    T Take() {
        if (error_) std::rethrow_exception(error_);
        return std::move(*value_);
    }

private:
    friend class BackgroundWork;

    bool done_ = false;
    std::optional<T> value_;
    std::exception_ptr error_;
};

// Work that would hold a frame up for longer than a frame lasts (reading a reply of
// megabytes into records) done on the engine's worker thread.
//
// Threading rules, as everywhere in the engine: the work touches nothing but what it
// owns (its captures, moved in) and the log; it hands its value back only through the
// finished-work queue, which Poll drains on the main thread in the frame's poll phase, so
// everything the game sees still changes on the main thread. Jobs run one at a time in the
// order they were started.
//
// Cancellation: the caller owns the result. Once its last holder is gone (the routine that
// waited ended with its component or scene), the work is skipped if it has not started, and
// a value made after all is dropped on the worker; nothing is delivered to anyone.
class BackgroundWork {
public:
    // Starts `work` on the worker thread. Main thread only.
    template <class T>
    static std::shared_ptr<BackgroundResult<T>> Run(std::function<T()> work) {
        auto result = std::make_shared<BackgroundResult<T>>();
        auto outcome = std::make_shared<Outcome<T>>();
        std::weak_ptr<BackgroundResult<T>> waiter = result;
        Job job;
        job.wanted = [waiter] { return !waiter.expired(); };
        job.run = [outcome, work = std::move(work)]() mutable {
            try {
                outcome->value.emplace(work());
            } catch (...) {
                outcome->error = std::current_exception();
            }
            work = nullptr;  // what the work owned goes here, on the worker
        };
        job.drop = [outcome] { *outcome = Outcome<T>{}; };
        job.complete = [outcome, waiter] {
            std::shared_ptr<BackgroundResult<T>> waiting = waiter.lock();
            if (!waiting) return;
            waiting->value_ = std::move(outcome->value);
            waiting->error_ = std::move(outcome->error);
            waiting->done_ = true;
        };
        Start(std::move(job));
        return result;
    }

    // True while some work is queued, running, or finished and not yet delivered by Poll.
    static bool HasPending();
    // Blocks for at most `maxSeconds` of real time, returning early when some work finishes.
    // Returns at once when nothing is pending or finished work waits for Poll.
    static void WaitForActivity(double maxSeconds);
    // Main thread, once a frame: delivers the work that has finished to its results.
    static void Poll();
    // Runtime shutdown: drops the queued work, waits for the running one, ends the worker
    // thread and delivers nothing. Work started later starts a new worker.
    static void Reset();

private:
    template <class T>
    struct Outcome {
        std::optional<T> value;
        std::exception_ptr error;
    };
    struct Job {
        std::function<bool()> wanted;    // worker: someone still holds the result
        std::function<void()> run;       // worker
        std::function<void()> drop;      // worker: frees a value no one wants
        std::function<void()> complete;  // main thread
    };
    struct State;
    static State& TheState();
    static void Start(Job job);
    static void WorkerLoop();
};

}  // namespace engine
