// Work on the engine's worker thread: its value reaches the routine that waits for it on the main
// thread, in a later frame's poll; a routine that ends first (its component went) is given
// nothing, and what the work made for it is freed on the worker. The suite's name puts it into
// the ThreadSanitizer run.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/background_work.h"
#include "engine/game_object.h"
#include "engine/routine.h"
#include "engine/runtime.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

// An empty component for a routine to belong to; destroying its object ends the routine.
struct Host : Component {};

// Holds the worker inside a job until opened, so a test decides when the work behind it runs.
class Gate {
public:
    // A gate never closes again, so a Wait that comes after Open returns at once. Notifying under
    // the lock keeps a waiter from leaving Wait, and perhaps destroying the gate, before
    // notify_all has been called.
    void Open() {
        std::lock_guard lock(mutex_);
        open_ = true;
        opened_.notify_all();
    }
    void Wait() {
        std::unique_lock lock(mutex_);
        opened_.wait(lock, [&] { return open_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable opened_;
    bool open_ = false;
};

// A value that notes the thread it was destroyed on.
struct Tracked {
    // Shared with the test, so the note outlives the value. It is atomic because the worker writes
    // it and the main thread reads it. A default thread id means not freed yet.
    std::shared_ptr<std::atomic<std::thread::id>> freedOn;
    std::string text;
    Tracked(std::shared_ptr<std::atomic<std::thread::id>> on, std::string t)
        : freedOn(std::move(on)), text(std::move(t)) {}
    Tracked(Tracked&& other) noexcept = default;
    Tracked& operator=(Tracked&& other) noexcept = default;
    ~Tracked() {
        // Moving empties the source's pointer, so moved-from leftovers write nothing and only the
        // object that holds the value last leaves its mark.
        if (freedOn) freedOn->store(std::this_thread::get_id());
    }
};

class ThreadedBackgroundWork : public testing_support::EngineTest {
protected:
    Host& MakeHost() { return GameObject::Create("host").AddComponent<Host>(); }
    // Frames until nothing is pending any more (each waits for the worker a little).
    void SettleWork() {
        // The limit of 600 rounds turns a stuck job into a failed assertion instead of a hang. The
        // step is needed in each round because finished work is delivered by a frame. The
        // assertion after the loop leaves only this helper, so tests check IsDone again
        // themselves.
        for (int i = 0; i < 600 && BackgroundWork::HasPending(); ++i) {
            BackgroundWork::WaitForActivity(0.05);
            frames.Step();
        }
        ASSERT_FALSE(BackgroundWork::HasPending());
    }
};

// The work is taken by value, so the coroutine's frame keeps the result alive while it is
// suspended. The two raw pointers must outlive the routine.
Routine AwaitSum(std::shared_ptr<BackgroundResult<int>> work, std::vector<std::string>* log,
                 std::thread::id* resumedOn) {
    co_await WaitFor(work);
    *resumedOn = std::this_thread::get_id();
    log->push_back("sum " + std::to_string(work->Take()));
}

}  // namespace

TEST_F(ThreadedBackgroundWork, TheValueReachesTheWaitingRoutineOnTheMainThreadInALaterFrame) {
    std::vector<std::string> log;
    std::thread::id workedOn;
    std::thread::id resumedOn;
    Gate gate;
    // The gate is captured by reference and must outlive the job. workedOn needs no lock, as the
    // test reads it only after the result has been delivered.
    auto work = BackgroundWork::Run<int>([&] {
        workedOn = std::this_thread::get_id();
        gate.Wait();
        return 2 + 3;
    });
    Host& host = MakeHost();
    StartCoroutine(host, AwaitSum(work, &log, &resumedOn));
    frames.Step(3);
    EXPECT_TRUE(log.empty()) << "nothing before the work is done";
    EXPECT_FALSE(work->IsDone());
    EXPECT_TRUE(BackgroundWork::HasPending());

    gate.Open();
    // Returns once the worker has something finished, or after the time limit, and delivers
    // nothing itself.
    BackgroundWork::WaitForActivity(5.0);
    EXPECT_FALSE(work->IsDone()) << "finished work is delivered by a frame's poll, not by the worker";
    frames.Step();
    EXPECT_TRUE(work->IsDone());
    EXPECT_EQ(log, (std::vector<std::string>{"sum 5"})) << "the routine goes on in the frame the work is delivered";
    EXPECT_NE(workedOn, std::this_thread::get_id());
    EXPECT_EQ(resumedOn, std::this_thread::get_id());
    EXPECT_FALSE(BackgroundWork::HasPending());
}

TEST_F(ThreadedBackgroundWork, JobsRunOneAtATimeInTheOrderStarted) {
    std::mutex mutex;
    std::vector<int> order;
    std::vector<std::shared_ptr<BackgroundResult<int>>> results;
    for (int i = 0; i < 8; ++i) {
        // The index is copied because the loop variable changes before the job runs. The results
        // are kept in the vector, since work whose result nobody holds is skipped. The lock keeps
        // the list intact even if jobs overlapped, so a mistake shows as a wrong order rather than
        // a data race.
        results.push_back(BackgroundWork::Run<int>([&, i] {
            std::lock_guard lock(mutex);
            order.push_back(i);
            return i * i;
        }));
    }
    SettleWork();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    for (int i = 0; i < 8; ++i) {
        ASSERT_TRUE(results[i]->IsDone());
        EXPECT_EQ(results[i]->Take(), i * i);
    }
}

TEST_F(ThreadedBackgroundWork, WhatTheWorkThrowsIsRethrownToTheRoutineThatTakesIt) {
    // The return type is spelled out because a lambda that only throws would otherwise return
    // void.
    auto work = BackgroundWork::Run<int>([]() -> int { throw std::runtime_error("unreadable"); });
    SettleWork();
    ASSERT_TRUE(work->IsDone());
    EXPECT_THROW(work->Take(), std::runtime_error);
}

TEST_F(ThreadedBackgroundWork, ARoutineThatEndsWhileTheWorkRunsIsGivenNothingAndTheValueIsFreedOnTheWorker) {
    auto freedOn = std::make_shared<std::atomic<std::thread::id>>();
    Gate started;
    Gate finish;
    std::vector<std::string> log;
    GameObject& object = GameObject::Create("screen");
    Host& host = object.AddComponent<Host>();
    {
        // The result is moved into the routine and this scope keeps no copy. If the test still
        // held one, the value would survive the routine and be freed on the main thread.
        auto work = BackgroundWork::Run<Tracked>([&, freedOn] {
            started.Open();
            finish.Wait();
            return Tracked(freedOn, "fourteen thousand messages");
        });
        // The lambda captures nothing and passes everything as parameters. Parameters are moved
        // into the coroutine's frame, while captures would go with the temporary lambda.
        StartCoroutine(
            host, [](std::shared_ptr<BackgroundResult<Tracked>> pending, std::vector<std::string>* out) -> Routine {
                co_await WaitFor(pending);
                out->push_back(pending->Take().text);
            }(std::move(work), &log));
    }
    // The job must already be running when the object goes. Still queued, it would be skipped, and
    // no value would ever be made.
    started.Wait();
    // The screen goes while its reply is being read.
    GameObject::Destroy(&object);
    frames.Step(2);
    finish.Open();
    SettleWork();
    frames.Step(2);
    EXPECT_TRUE(log.empty()) << "nothing is delivered to a routine that ended";
    EXPECT_NE(freedOn->load(), std::thread::id()) << "the value made after all was freed";
    EXPECT_NE(freedOn->load(), std::this_thread::get_id()) << "and freed on the worker, not in a frame";
}

TEST_F(ThreadedBackgroundWork, WorkWhoseResultNobodyHoldsAnyMoreIsSkipped) {
    Gate gate;
    std::atomic<int> runs{0};
    // Keeps the worker busy, so the next job is still queued when its result is dropped.
    auto blocker = BackgroundWork::Run<int>([&] {
        gate.Wait();
        return 0;
    });
    BackgroundWork::Run<int>([&] { return ++runs; });  // its result is dropped at once
    // 101 shows that this job made the first increment; had the dropped job run before it, the
    // value would be 102.
    auto kept = BackgroundWork::Run<int>([&] { return ++runs + 100; });
    gate.Open();
    SettleWork();
    EXPECT_EQ(runs.load(), 1) << "only the work someone waits for ran";
    ASSERT_TRUE(kept->IsDone());
    EXPECT_EQ(kept->Take(), 101);
}

TEST_F(ThreadedBackgroundWork, ARuntimeShutDownMidWorkDeliversNothingAndAFreshRuntimeWorksAgain) {
    Gate started;
    Gate finish;
    std::atomic<bool> finished{false};
    auto work = BackgroundWork::Run<int>([&] {
        started.Open();
        finish.Wait();
        finished = true;
        return 1;
    });
    started.Wait();
    // Reset blocks the main thread until the running job ends, so another thread has to open the
    // gate. The short sleep lets Reset begin waiting first.
    std::thread opener([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        finish.Open();
    });
    BackgroundWork::Reset();  // what the runtime's shutdown does: waits for the running work
    // A thread that is still joinable when destroyed terminates the program, and this one uses a
    // gate local to the test.
    opener.join();
    EXPECT_TRUE(finished.load());
    EXPECT_FALSE(BackgroundWork::HasPending());
    frames.Step(2);
    EXPECT_FALSE(work->IsDone()) << "work dropped at a shut-down is never delivered";

    // Run works again after Reset with no extra call to start the worker.
    auto again = BackgroundWork::Run<int>([] { return 7; });
    SettleWork();
    ASSERT_TRUE(again->IsDone());
    EXPECT_EQ(again->Take(), 7);
}
