#include <gtest/gtest.h>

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
    frames.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "frame", "seconds", "end"}))
        << "an end-of-frame wait resumes in the frame it was asked";
}

TEST_F(RoutineTest, ScaledWaitStandsStillAtTimeScaleZeroRealWaitDoesNot) {
    Host& h = MakeHost();
    bool scaled = false, real = false;
    StartCoroutine(h, [](bool* flag) -> Routine {
        co_await WaitSeconds{0.1};
        *flag = true;
    }(&scaled));
    StartCoroutine(h, [](bool* flag) -> Routine {
        co_await WaitRealSeconds{0.1};
        *flag = true;
    }(&real));
    Time::SetTimeScale(0.0f);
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
    frames.Step(4);
    EXPECT_TRUE(afterStop);
    EXPECT_EQ(runtime().routines().runningCount(), 0u);
}

TEST_F(RoutineTest, TasksReturnValuesAndCarryErrorsToTheAwaiter) {
    auto sum = RunTask([]() -> Task<int> {
        int a = co_await Add(1, 2);
        int b = co_await Add(a, 10);
        co_return b;
    }());
    auto failed = RunTask(Fails());
    EXPECT_FALSE(sum->IsDone());
    frames.StepUntil([&] { return sum->IsDone() && failed->IsDone(); }, 10);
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
    EXPECT_FALSE(result->IsDone()) << "a task ended with its owner never completes";
    EXPECT_EQ(runtime().routines().runningCount(), 0u);
}
