/*
 * Steps the engine by hand through the fixture and checks what runs in a frame, in which order and
 * how often. Components, a phase hook and a coroutine write words into a log that the tests
 * compare or count; the last test posts work from another thread.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "engine/game_object.h"
#include "engine/runtime.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {
class FrameLoopTest : public testing_support::EngineTest {};

// log must be set before the first step, since the phases use it without a null check.
struct Phases : Component {
    std::vector<std::string>* log = nullptr;
    void FixedUpdate() override { log->push_back("fixed"); }
    void Update() override { log->push_back("update"); }
    void LateUpdate() override { log->push_back("late"); }
};
}  // namespace

TEST_F(FrameLoopTest, PhasesRunInTheDocumentedOrder) {
    std::vector<std::string> log;
    GameObject& o = GameObject::Create("o");
    o.AddComponent<Phases>().log = &log;
    runtime().AddPhaseHook(FramePhase::Tweens, [&] { log.push_back("tweens"); });
    // The log goes in as a parameter, which the coroutine frame keeps; a capture would live in the
    // temporary lambda and be gone when the routine resumes.
    StartCoroutine(o.AddComponent<Phases>(), [](std::vector<std::string>* l) -> Routine {
        while (true) {
            co_await NextFrame{};
            l->push_back("routine");
            co_await EndOfFrame{};
            l->push_back("endOfFrame");
        }
    }(&log));
    o.GetComponents<Phases>()[1]->log = &log;
    log.clear();
    runtime().SetFixedDeltaTime(0.02f);
    frames.Step(1, 0.02);
    // Two components log each phase, so two fixed entries mean one fixed step.
    EXPECT_EQ(log, (std::vector<std::string>{"fixed", "fixed", "update", "update", "routine", "late", "late", "tweens",
                                             "endOfFrame"}));
}

TEST_F(FrameLoopTest, FixedStepsFollowScaledTime) {
    std::vector<std::string> log;
    GameObject::Create("o").AddComponent<Phases>().log = &log;
    runtime().SetFixedDeltaTime(0.02f);
    runtime().SetTimeScale(0.5f);
    frames.Step(4, 0.02);  // 0.04 s of scaled time
    EXPECT_EQ(std::count(log.begin(), log.end(), "fixed"), 2);
    runtime().SetTimeScale(0.0f);
    log.clear();
    frames.Step(4, 0.02);
    EXPECT_EQ(std::count(log.begin(), log.end(), "fixed"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "update"), 4) << "frames still run at time scale 0";
    EXPECT_FLOAT_EQ(runtime().deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(runtime().unscaledDeltaTime(), 0.02f);
}

TEST_F(FrameLoopTest, WorkPostedFromAnotherThreadRunsOnTheNextFrame) {
    int value = 0;
    std::thread worker([&] { runtime().PostToMainThread([&] { value = 7; }); });
    // After the join the post is complete, so the 0 below shows that the work was queued and not
    // run at once.
    worker.join();
    EXPECT_EQ(value, 0);
    frames.Step();
    EXPECT_EQ(value, 7);
}
