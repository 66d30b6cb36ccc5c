#pragma once

#include <coroutine>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/object.h"
#include "engine/routine.h"

namespace engine {

class Component;

// ---------------------------------------------------------------------------
// The scheduler that owns every running routine.
// ---------------------------------------------------------------------------
class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();

    // Starts a routine; the part before its first wait runs now. `owner` may be null.
    RoutineHandle Start(Routine routine, Component* owner);
    void Stop(RoutineHandle handle);
    void StopAllOwnedBy(Component& owner);
    void StopAll();
    bool IsRunning(uint64_t id) const;
    size_t runningCount() const { return records_.size(); }

    // Frame phases.
    void ResumeFramePhase(uint64_t frame, double time, double realtime);
    void ResumeEndOfFrame(uint64_t frame);

    // Internal: a wait registered by the routine now running.
    void Register(std::coroutine_handle<> leaf, WaitSpec&& spec);

private:
    struct Record {
        std::coroutine_handle<Routine::promise_type> root;
        ObjectId owner;
        bool stopped = false;
        bool running = false;
    };
    struct Waiting {
        uint64_t id;
        std::coroutine_handle<> leaf;
        WaitSpec spec;
        uint64_t frame;  // frame in which the wait began
        double until;    // for timed waits
    };

    void Resume(uint64_t id, std::coroutine_handle<> leaf);
    void Finish(uint64_t id);

    std::unordered_map<uint64_t, Record> records_;
    std::vector<Waiting> waiting_;
    std::vector<Waiting> endOfFrame_;
    // The emptied lists of the last phases, kept for their storage so that a frame allocates nothing.
    std::vector<Waiting> spareWaiting_;
    std::vector<Waiting> spareEndOfFrame_;
    uint64_t nextId_ = 1;
    uint64_t current_ = 0;
};

}  // namespace engine
