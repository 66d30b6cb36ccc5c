/*
 * Drives an Animator through frame steps and checks which state it is in, which clip events it
 * fired and which parameter writes it recorded. The fixture builds one object holding the animator
 * and a probe that collects event names, so a test steps frames and then compares the probe's
 * list. The four states form a cycle: Idle, Enter, Aim, Leave and back to Idle, with Idle and Aim
 * looping until a trigger or Play moves them on. Triggers are taken during a frame step, not
 * inside SetTrigger, so a test steps at least one frame before it expects a new state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animator.h"
#include "engine/game_object.h"
#include "support/engine_fixture.h"

namespace {

using engine::Animator;
using engine::GameObject;

class EventProbe : public engine::Component, public engine::AnimationEventReceiver {
public:
    std::vector<std::string> events;
    void OnAnimationEvent(const std::string& function) override { events.push_back(function); }
};

class AnimatorTest : public testing_support::EngineTest {
protected:
    // A state lists its name, length in seconds, whether it loops, its timed events and the state
    // that follows it. No Play call is made here, yet the tests start in Idle, the state added
    // first. The transition with an empty source is taken from Idle; the one from Aim is not.
    void SetUp() override {
        EngineTest::SetUp();
        GameObject& o = GameObject::Create("skier");
        animator = &o.AddComponent<Animator>();
        probe = &o.AddComponent<EventProbe>();
        animator->AddState({"Idle", 1.0f, true, {}, ""});
        animator->AddState({"Enter", 1.0f, false, {{0.5f, "TriggerCameraToZoomIn"}}, "Aim"});
        animator->AddState({"Aim", 2.0f, true, {}, ""});
        // The event sits exactly on the clip's end, 0.6 s of 0.6 s, so it has to fire before the
        // hand-over to Idle.
        animator->AddState({"Leave", 0.6f, false, {{0.6f, "ContinueAfterShooting"}}, "Idle"});
        animator->AddTransition("", "EnterRange", "Enter");
        animator->AddTransition("Aim", "LeaveRange", "Leave");
    }
    Animator* animator = nullptr;
    EventProbe* probe = nullptr;
};

TEST_F(AnimatorTest, TriggerStartsClipWhoseEventFiresAtItsTime) {
    EXPECT_EQ(animator->currentState(), "Idle");
    animator->SetTrigger("EnterRange");
    frames.Step(29);  // 29/60 s into the clip
    EXPECT_EQ(animator->currentState(), "Enter");
    EXPECT_TRUE(probe->events.empty());
    // 31 frames are 0.517 s, just past the event at 0.5 s. The 40 after them pass the clip's end
    // at 1.0 s.
    frames.Step(2);
    EXPECT_EQ(probe->events, (std::vector<std::string>{"TriggerCameraToZoomIn"}));
    frames.Step(40);
    EXPECT_EQ(animator->currentState(), "Aim") << "the clip hands over to its next state at its end";
    EXPECT_EQ(probe->events.size(), 1u);
}

TEST_F(AnimatorTest, TriggerWaitsForAStateThatTakesIt) {
    animator->SetTrigger("LeaveRange");  // no transition from Idle takes it
    frames.Step(5);
    EXPECT_EQ(animator->currentState(), "Idle");
    EXPECT_TRUE(animator->IsTriggerSet("LeaveRange"));
    animator->Play("Aim");
    frames.Step(1);
    EXPECT_EQ(animator->currentState(), "Leave");
    EXPECT_FALSE(animator->IsTriggerSet("LeaveRange")) << "a transition consumes its trigger";
    frames.Step(40);
    EXPECT_EQ(probe->events, (std::vector<std::string>{"ContinueAfterShooting"}));
    EXPECT_EQ(animator->currentState(), "Idle");
}

TEST_F(AnimatorTest, DisabledAnimatorHoldsItsClip) {
    animator->SetTrigger("EnterRange");
    frames.Step(1);
    animator->SetEnabled(false);
    // These 60 frames alone would pass the event at 0.5 s if a disabled animator kept counting
    // time.
    frames.Step(60);
    EXPECT_TRUE(probe->events.empty());
    animator->SetEnabled(true);
    frames.Step(30);
    EXPECT_EQ(probe->events.size(), 1u);
}

TEST_F(AnimatorTest, RecordsParameterWrites) {
    animator->SetBool("IsStandStance", true);
    animator->SetInteger("IdleAnim", 2);
    animator->SetBool("IsStandStance", false);
    animator->SetFloat("Blend", 0.25f);
    EXPECT_FALSE(animator->GetBool("IsStandStance"));
    EXPECT_EQ(animator->GetInteger("IdleAnim"), 2);
    EXPECT_EQ(animator->GetFloat("Blend"), 0.25f);
    EXPECT_EQ(animator->GetInteger("Unknown"), 0);
    EXPECT_EQ(animator->WriteCount("IsStandStance"), 2u);
    ASSERT_EQ(animator->history().size(), 4u);
    // The history keeps the order of writes across parameters and stores each value as a float, so
    // the integer 2 reads back as 2.0f. Reads add no entry, even for an unknown name.
    EXPECT_EQ(animator->history()[1].kind, Animator::ParameterKind::Int);
    EXPECT_EQ(animator->history()[1].value, 2.0f);
}

TEST_F(AnimatorTest, LoopingClipFiresItsEventEveryLap) {
    animator->AddState({"Breath", 0.5f, true, {{0.25f, "Inhale"}}, ""});
    animator->Play("Breath");
    frames.Step(90);  // 1.5 s: three laps
    EXPECT_EQ(probe->events, (std::vector<std::string>(3, "Inhale")));
}

class PlaysOnEvent : public engine::Component, public engine::AnimationEventReceiver {
public:
    std::string state;
    void OnAnimationEvent(const std::string&) override {
        if (auto* a = GetComponent<Animator>()) a->Play(state);
    }
};

TEST_F(AnimatorTest, StatePlayedFromAnEventStartsAtItsBeginning) {
    animator->gameObject().AddComponent<PlaysOnEvent>().state = "Leave";
    animator->SetTrigger("EnterRange");
    // The event at 0.5 s plays the leave clip.
    ASSERT_TRUE(frames.StepUntil([&] { return animator->currentState() == "Leave"; }, 40));
    // Play is called from inside the old clip's event, while the animator is still handling that
    // frame.
    EXPECT_EQ(animator->stateTime(), 0.0f) << "the entered clip keeps its start, not the old clip's time";
    frames.Step(1);
    EXPECT_GT(animator->stateTime(), 0.0f);
}

TEST_F(AnimatorTest, TriggerResetBeforeTheFrameIsNotTakenButCanBeSetAgain) {
    animator->SetTrigger("EnterRange");
    animator->ResetTrigger("EnterRange");
    frames.Step(3);
    EXPECT_EQ(animator->currentState(), "Idle");
    animator->SetTrigger("EnterRange");
    frames.Step(1);
    EXPECT_EQ(animator->currentState(), "Enter");
}

TEST_F(AnimatorTest, RedefinedCurrentStatePlaysOnItsNewClip) {
    animator->AddState({"Idle", 0.25f, false, {{0.1f, "Blink"}}, "Aim"});
    EXPECT_EQ(animator->currentState(), "Idle");
    // 20 frames are 0.333 s, past both the event at 0.1 s and the end at 0.25 s. On the old 1.0 s
    // looping clip the state would still be Idle.
    frames.Step(20);  // a third of a second: past the new, shorter clip
    EXPECT_EQ(probe->events, (std::vector<std::string>{"Blink"}));
    EXPECT_EQ(animator->currentState(), "Aim");
    animator->Play("Missing");
    frames.Step(1);
    EXPECT_EQ(animator->currentState(), "Aim") << "an unknown state is not entered";
}

}  // namespace
