#include "engine/background_work.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

struct BackgroundWork::State {
    std::mutex mutex;
    std::condition_variable workToDo;  // the worker waits here for jobs (or the stop)
    std::condition_variable finished;  // the frame loop waits here for finished jobs
    std::thread worker;
    std::deque<Job> queued;
    std::vector<Job> done;  // finished, waiting for Poll
    bool stop = false;
    bool running = false;  // the worker holds a job taken from `queued`
};

BackgroundWork::State& BackgroundWork::TheState() {
    // Never destroyed: a program that exits without shutting its runtime down must not stop on a
    // joinable thread in a static destructor.
    static State* state = new State();
    return *state;
}

void BackgroundWork::Start(Job job) {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    state.queued.push_back(std::move(job));
    if (!state.worker.joinable()) {
        state.stop = false;
        state.worker = std::thread(&BackgroundWork::WorkerLoop);
    }
    state.workToDo.notify_one();
}

void BackgroundWork::WorkerLoop() {
    State& state = TheState();
    std::unique_lock lock(state.mutex);
    while (true) {
        state.workToDo.wait(lock, [&] { return state.stop || !state.queued.empty(); });
        if (state.stop) return;
        Job job = std::move(state.queued.front());
        state.queued.pop_front();
        state.running = true;
        lock.unlock();
        if (job.wanted()) {
            job.run();
            // The one who asked went away while it ran: its value is freed here, not on the main thread.
            if (!job.wanted()) job.drop();
        }
        lock.lock();
        state.running = false;
        state.done.push_back(std::move(job));
        state.finished.notify_all();
    }
}

bool BackgroundWork::HasPending() {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    return state.running || !state.queued.empty() || !state.done.empty();
}

void BackgroundWork::WaitForActivity(double maxSeconds) {
    State& state = TheState();
    std::unique_lock lock(state.mutex);
    const auto idle = [&] { return !state.done.empty() || (!state.running && state.queued.empty()); };
    if (maxSeconds <= 0.0 || idle()) return;
    state.finished.wait_for(lock, std::chrono::duration<double>(maxSeconds), idle);
}

void BackgroundWork::Poll() {
    State& state = TheState();
    std::vector<Job> done;
    {
        std::lock_guard lock(state.mutex);
        if (state.done.empty()) return;
        done.swap(state.done);
    }
    for (Job& job : done) job.complete();
}

void BackgroundWork::Reset() {
    State& state = TheState();
    std::thread worker;
    {
        std::lock_guard lock(state.mutex);
        state.stop = true;
        worker = std::move(state.worker);
        state.workToDo.notify_all();
    }
    if (worker.joinable()) worker.join();
    std::deque<Job> queued;
    std::vector<Job> done;
    {
        std::lock_guard lock(state.mutex);
        queued.swap(state.queued);
        done.swap(state.done);
        state.stop = false;
        state.running = false;
    }
}

}  // namespace engine
