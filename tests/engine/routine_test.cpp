/*
 * Checks how routines started on a component, and tasks that return a value, move forward frame by
 * frame. A coroutine runs up to its first wait inside StartCoroutine and goes on once `frames` has
 * been stepped far enough for that wait to come due. The tests hand the coroutines pointers to
 * locals, step some frames and read the locals to see how far the code got. The frame arithmetic
 * rests on a step of 1/60 s. Further tests end routines through their component, their handle or
 * an exception.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/routine.h"
#include "engine/runtime.h"
#include "support/engine_fixture.h"
#include "support/log_capture.h"

using namespace engine;

namespace {

struct Host : Component {};

class RoutineTest : public testing_support::EngineTest {
protected:
    Host& MakeHost() { return GameObject::Create("host").AddComponent<Host>(); }
};

Routine Steps(std::vector<std::string>* log) {
    log->push_back("begin");
    co_await NextFrame{};
    log->push_back("frame");
    co_await WaitSeconds{0.5};
    log->push_back("seconds");
    co_await EndOfFrame{};
    log->push_back("end");
}

Task<int> Add(int a, int b) {
    co_await NextFrame{};
    co_return a + b;
}

// Waits a frame before throwing, so the error arises in a resumed step, after RunTask has
// returned, and has to be kept in the result until somebody looks.
Task<int> Fails() {
    co_await NextFrame{};
    throw std::runtime_error("broken reply");
    co_return 0;
}

}  // namespace

TEST_F(RoutineTest, FirstPartRunsAtOnceThenWaitsInOrder) {
    std::vector<std::string> log;
    Host& h = MakeHost();
    StartCoroutine(h, Steps(&log));
    EXPECT_EQ(log, (std::vector<std::string>{"begin"}));
    frames.Step();
    EXPECT_EQ(log.back(), "frame");
    frames.Step(29);  // 29/60 s: not yet half a second
    EXPECT_EQ(log.back(), "frame");
    // The thirtieth frame since the wait was asked: 30/60 s completes the 0.5 s. The same step
    // then also runs the end-of-frame wait, so two entries are added.
    frames.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "frame", "seconds", "end"}))
        << "an end-of-frame wait resumes in the frame it was asked";
}

TEST_F(RoutineTest, ScaledWaitStandsStillAtTimeScaleZeroRealWaitDoesNot) {
    Host& h = MakeHost();
    bool scaled = false, real = false;
    // The flag goes in as a parameter, not a capture: the lambda object dies at the end of this
    // statement, while parameters are copied into the coroutine's frame and last as long as it
    // does.
    StartCoroutine(h, [](bool* flag) -> Routine {
        co_await WaitSeconds{0.1};
        *flag = true;
    }(&scaled));
    StartCoroutine(h, [](bool* flag) -> Routine {
        co_await WaitRealSeconds{0.1};
        *flag = true;
    }(&real));
    Time::SetTimeScale(0.0f);
    // 20 frames are 0.33 s of real time, well past 0.1 s, while scaled time has not moved.
    frames.Step(20);
    EXPECT_FALSE(scaled);
    EXPECT_TRUE(real);
    Time::SetTimeScale(1.0f);
    frames.Step(10);
    EXPECT_TRUE(scaled);
}

TEST_F(RoutineTest, ConditionIsTestedEachFrame) {
    Host& h = MakeHost();
    bool ready = false, resumed = false;
    StartCoroutine(h, [](bool* r, bool* out) -> Routine {
        co_await WaitUntil{[r] { return *r; }};
        *out = true;
    }(&ready, &resumed));
    frames.Step(3);
    EXPECT_FALSE(resumed);
    ready = true;
    frames.Step();
    EXPECT_TRUE(resumed);
}

TEST_F(RoutineTest, RoutinesEndWithTheirComponent) {
    for (bool destroy : {true, false}) {
        SCOPED_TRACE(destroy ? "destroyed" : "disabled");
        Host& h = MakeHost();
        int ticks = 0;
        RoutineHandle r = StartCoroutine(h, [](int* t) -> Routine {
            while (true) {
                ++*t;
                co_await NextFrame{};
            }
        }(&ticks));
        frames.Step(2);
        EXPECT_TRUE(r.IsRunning());
        if (destroy) GameObject::Destroy(&h.gameObject());
        else h.SetEnabled(false);
        // 3 by now: one tick inside StartCoroutine and one for each of the two frames.
        const int before = ticks;
        frames.Step(3);
        EXPECT_EQ(ticks, before);
        EXPECT_FALSE(r.IsRunning());
    }
}

TEST_F(RoutineTest, StoppingAllFromInsideOneIsSafe) {
    Host& h = MakeHost();
    int otherTicks = 0;
    StartCoroutine(h, [](int* t) -> Routine {
        while (true) {
            ++*t;
            co_await NextFrame{};
        }
    }(&otherTicks));
    bool afterStop = false;
    StartCoroutine(h, [](Host* host, bool* after) -> Routine {
        co_await NextFrame{};
        host->StopAllCoroutines();
        *after = true;  // the rest of this step still runs
        co_await NextFrame{};
        *after = false;  // but nothing after the next wait
    }(&h, &afterStop));
    // Frame 1 stops everything and sets the flag. Were the stopped routine resumed in frame 2, the
    // flag would be false again, so the remaining frames are what proves the stop.
    frames.Step(4);
    EXPECT_TRUE(afterStop);
    EXPECT_EQ(runtime().routines().runningCount(), 0u);
}

TEST_F(RoutineTest, TasksReturnValuesAndCarryErrorsToTheAwaiter) {
    // Add(1, 2) gives 3 and Add(3, 10) gives 13. Each call waits a frame, so the outer task is
    // suspended and resumed twice before its value is there.
    auto sum = RunTask([]() -> Task<int> {
        int a = co_await Add(1, 2);
        int b = co_await Add(a, 10);
        co_return b;
    }());
    auto failed = RunTask(Fails());
    EXPECT_FALSE(sum->IsDone());
    frames.StepUntil([&] { return sum->IsDone() && failed->IsDone(); }, 10);
    // ASSERT rather than EXPECT, because the value is dereferenced below and that needs a finished
    // task.
    ASSERT_TRUE(sum->IsDone());
    EXPECT_FALSE(sum->Failed());
    EXPECT_EQ(*sum->value, 13);
    ASSERT_TRUE(failed->Failed());
    EXPECT_EQ(failed->ErrorText(), "broken reply");
}

TEST_F(RoutineTest, AwaitingAnotherRoutineWaitsForItsEnd) {
    Host& h = MakeHost();
    std::vector<std::string> order;
    StartCoroutine(h, [](Host* host, std::vector<std::string>* o) -> Routine {
        RoutineHandle inner = StartCoroutine(*host, [](std::vector<std::string>* o2) -> Routine {
            co_await WaitSeconds{0.05};
            o2->push_back("inner");
        }(o));
        // The inner routine is already waiting its 0.05 s, about 3 frames; awaiting the handle
        // holds the outer one back until the inner one has ended.
        co_await inner;
        o->push_back("outer");
    }(&h, &order));
    frames.Step(10);
    EXPECT_EQ(order, (std::vector<std::string>{"inner", "outer"}));
}

TEST_F(RoutineTest, ExceptionEndsTheRoutineAndIsLogged) {
    testing_support::LogCapture log(true);
    Host& h = MakeHost();
    int after = 0;
    StartCoroutine(h, [](int* a) -> Routine {
        co_await NextFrame{};
        throw std::runtime_error("not JSON");
        ++*a;
    }(&after));
    frames.Step(3);
    EXPECT_EQ(after, 0);
    EXPECT_TRUE(log.Contains(LogType::Exception, "not JSON"));
}

TEST_F(RoutineTest, OwnedTaskEndsWithItsOwner) {
    Host& h = MakeHost();
    auto result = RunTask(
        []() -> Task<int> {
            co_await WaitSeconds{10};
            co_return 1;
        }(),
        &h);
    GameObject::Destroy(&h.gameObject());
    frames.Step(2);
    // Two frames are far from the 600 that ten seconds take, so this would also hold for a task
    // still waiting; the count below shows that it has ended.
    EXPECT_FALSE(result->IsDone()) << "a task ended with its owner never completes";
    EXPECT_EQ(runtime().routines().runningCount(), 0u);
}

namespace {

struct Resumed {
    std::string name;
    uint64_t frame;
    bool operator==(const Resumed&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Resumed.
void PrintTo(const Resumed& r, std::ostream* os) { *os << r.name << "@" << r.frame; }

using Note = std::function<void(const char*)>;

}  // namespace

TEST_F(RoutineTest, WaitsDueInOneFrameResumeInTheOrderTheyWereAsked) {
    Host& h = MakeHost();
    std::vector<Resumed> log;
    const Note note = [&log](const char* name) { log.push_back({name, Runtime::Get().frameCount()}); };
    const double due = 0.09;  // falls between frames 5 and 6
    // Started first, but it asks again each frame, so from frame 1 on its wait is the newest.
    StartCoroutine(h, [](double at, Note n) -> Routine {
        do co_await NextFrame{};
        while (Runtime::Get().time() < at);
        n("next-frame");
    }(due, note));
    StartCoroutine(h, [](double at, Note n, Host* host) -> Routine {
        co_await WaitSeconds{at};
        n("scaled");
        // Started inside the phase: its first part runs at once, its wait is for a later frame.
        StartCoroutine(*host, [](Note n2) -> Routine {
            n2("inner-start");
            co_await NextFrame{};
            n2("inner");
        }(n));
    }(due, note, &h));
    StartCoroutine(h, [](double at, Note n) -> Routine {
        co_await WaitUntil{[at] { return Runtime::Get().time() >= at; }};
        n("condition");
    }(due, note));
    StartCoroutine(h, [](double at, Note n) -> Routine {
        co_await WaitRealSeconds{at};
        n("real");
    }(due, note));
    frames.Step(5);
    EXPECT_TRUE(log.empty());
    frames.Step(2);
    ASSERT_FALSE(log.empty());
    const uint64_t f = log.front().frame;
    // The three waits asked once, at the start, come back in starting order. inner-start directly
    // follows scaled because StartCoroutine runs the first part before it returns. next-frame
    // asked its latest wait in the frame before, so it comes after them, and inner, asked in frame
    // f, is due in f + 1.
    EXPECT_EQ(log, (std::vector<Resumed>{{"scaled", f},
                                         {"inner-start", f},
                                         {"condition", f},
                                         {"real", f},
                                         {"next-frame", f},
                                         {"inner", f + 1}}));
}

TEST_F(RoutineTest, StoppedRoutineIsNeitherResumedNorAskedItsCondition) {
    // One kind of wait, with a number of frames that leaves it still pending and the condition
    // tests made by then. `make` turns every kind into a WaitAwaiter, so one routine body serves
    // the whole table.
    struct Case {
        const char* wait;
        int framesBeforeStop;
        int testsBeforeStop;  // of the condition
        std::function<WaitAwaiter(int*)> make;
    };
    // The first two waits would be over after a frame, so they are stopped before one. The waits
    // in seconds need 60 frames. The condition turns true on its third test (3 > 2) and has had
    // one after one frame.
    const std::vector<Case> cases = {
        {"next frame", 0, 0, [](int*) -> WaitAwaiter { return NextFrame{}; }},
        {"end of frame", 0, 0, [](int*) -> WaitAwaiter { return EndOfFrame{}; }},
        {"scaled seconds", 1, 0, [](int*) -> WaitAwaiter { return WaitSeconds{1.0}; }},
        {"real seconds", 1, 0, [](int*) -> WaitAwaiter { return WaitRealSeconds{1.0}; }},
        {"condition", 1, 1, [](int* tests) -> WaitAwaiter { return WaitUntil{[tests] { return ++*tests > 2; }}; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wait);
        Host& h = MakeHost();
        int conditionTests = 0;
        bool after = false;
        RoutineHandle r = StartCoroutine(h, [](WaitAwaiter w, bool* a) -> Routine {
            co_await w;
            *a = true;
        }(c.make(&conditionTests), &after));
        frames.Step(c.framesBeforeStop);
        EXPECT_EQ(conditionTests, c.testsBeforeStop);
        StopCoroutine(r);
        frames.Step(70);  // past every wait's time
        EXPECT_FALSE(after);
        EXPECT_EQ(conditionTests, c.testsBeforeStop);
        EXPECT_EQ(runtime().routines().runningCount(), 0u);
        GameObject::Destroy(&h.gameObject());
    }
}
