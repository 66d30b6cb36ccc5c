/*
 * Plays scripted tween groups through a sequencer and turns objects with a rotator, stepping the
 * engine's frames by hand and reading back positions, rotations and progress. The fixture's
 * helpers build each object with its component, and the tests then set the component's fields
 * before the next frame, when it acts on them. Objects are remembered in two lists that the
 * teardown empties of living ones, so a test leaves nothing behind for the next.
 */
#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/tween.h"
#include "race/rotator.h"
#include "race/sequence_item.h"
#include "race/sequencer.h"
#include "race/tween_animation.h"
#include "support/engine_fixture.h"
#include "support/log_capture.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace {

class ScriptedSequenceTest : public testing_support::EngineTest {
protected:
    // Objects go first, then one more frame runs, and only then is the base fixture taken down,
    // since the frame still needs its engine. An object that has already been destroyed is passed
    // over.
    void TearDown() override {
        for (engine::GameObject* o : made)
            if (o->IsAlive()) engine::GameObject::Destroy(o);
        for (engine::GameObject* o : made_)
            if (o->IsAlive()) engine::GameObject::Destroy(o);
        frames.Step();
        EngineTest::TearDown();
    }
    engine::GameObject& Make(const std::string& name) {
        // The list holds pointers, so a reference returned earlier stays good when the list grows.
        made.push_back(&engine::GameObject::Create(name));
        return *made.back();
    }
    // A group whose one tween moves its object 10 units along x in `seconds`.
    race::SequenceItem& Item(const std::string& name, float seconds) {
        engine::GameObject& o = Make(name);
        // The duration is captured by value because the component keeps this factory and can call
        // it after Item has returned. With the linear ease a 0.5 s tween has covered 6 of its 10
        // units after 0.3 s.
        o.AddComponent<race::TweenAnimation>().make = [seconds](engine::GameObject& g) {
            return engine::Tweens::Move(g, {10.0f, 0.0f, 0.0f}, seconds).SetEase(engine::Ease::Linear);
        };
        return o.AddComponent<race::SequenceItem>();
    }
    std::vector<engine::GameObject*> made;
    std::vector<engine::GameObject*> made_;  // made by templates the test hands over
};

TEST_F(ScriptedSequenceTest, AnEmptySequencerEndsAfterOneFrame) {
    testing_support::LogCapture log(true);
    race::Sequencer& sequencer = Make("Sequencer").AddComponent<race::Sequencer>();
    sequencer.PlaySequence();
    // Even with no groups the end is not reported from inside PlaySequence; it takes stepped
    // frames to arrive.
    EXPECT_FALSE(sequencer.finished);
    frames.Step(2);
    EXPECT_TRUE(sequencer.finished);
}

TEST_F(ScriptedSequenceTest, GroupsPlayOneAfterAnotherEachAfterTheLastHasCompleted) {
    testing_support::LogCapture log(true);
    race::SequenceItem& first = Item("First", 0.5f);
    race::SequenceItem& second = Item("Second", 0.5f);
    frames.Step();
    race::Sequencer& sequencer = Make("Sequencer").AddComponent<race::Sequencer>();
    sequencer.sequences = {&first, &second};
    // No PlaySequence call follows: autoStart, set before the sequencer's first frame, is what
    // begins the play-through.
    sequencer.autoStart = true;
    frames.StepSeconds(0.3);
    EXPECT_GT(first.transform().position().x, 0.0f);
    EXPECT_EQ(second.transform().position().x, 0.0f) << "the second group waits for the first";
    // Now 0.7 s in: the first group ended at about 0.5 s and the second has had roughly 0.2 s of
    // its own 0.5 s, so exactly one item is done.
    frames.StepSeconds(0.4);
    EXPECT_EQ(sequencer.itemsDone, 1);
    EXPECT_GT(second.transform().position().x, 0.0f);
    frames.StepSeconds(1.5);
    EXPECT_TRUE(sequencer.finished);
    EXPECT_EQ(sequencer.itemsDone, 2);
    // The sequencer's "Done" messages are looked up among the errors, one for each of the two
    // groups, so logging them at another level would fail this count.
    size_t done = 0;
    for (const auto& m : log.MessagesOfType(engine::LogType::Error))
        if (m.condition == "Done") ++done;
    EXPECT_EQ(done, 2u);
}

// The play-through's end puts every tween of the game back to its start, not only the staged
// tweens of the sequencer's scene.
TEST_F(ScriptedSequenceTest, TheEndOfAPlayThroughRewindsEveryTween) {
    testing_support::LogCapture log(true);
    race::SequenceItem& only = Item("Only", 0.2f);
    engine::GameObject& elsewhere = Make("Elsewhere");
    // This tween belongs to no group. When the 0.2 s group ends, its 0.1 s delay is over and its
    // 10 s run has barely begun, so a zero position shows a rewind and not a tween that reached
    // its end.
    engine::Tween loose = engine::Tweens::Move(elsewhere, {0.0f, 5.0f, 0.0f}, 10.0f).SetDelay(0.1f);
    frames.Step();
    race::Sequencer& sequencer = Make("Sequencer").AddComponent<race::Sequencer>();
    sequencer.sequences = {&only};
    sequencer.PlaySequence();
    // The limit of 120 frames turns a sequencer that never ends into a failure instead of an
    // endless wait.
    ASSERT_TRUE(frames.StepUntil([&] { return sequencer.finished; }, 120));
    EXPECT_EQ(elsewhere.transform().position(), engine::Vector3(0.0f)) << "back at its start";
    EXPECT_FALSE(loose.IsPlaying()) << "and paused there";
    EXPECT_FLOAT_EQ(loose.Elapsed(), 0.0f);
}

// The kind that blends mixes the two rotations linearly (and makes the mix a unit rotation
// again); it does not turn at an even angular pace as a spherical blend would.
TEST_F(ScriptedSequenceTest, RotatorOfTheBlendingKindMixesLinearly) {
    engine::GameObject& goal = Make("Goal");
    const engine::Quaternion to = glm::angleAxis(glm::radians(90.0f), engine::Vector3(0, 1, 0));
    goal.transform().SetRotation(to);
    race::Rotator& blender = Make("Blender").AddComponent<race::Rotator>();
    blender.types = race::RotTypes::two;
    blender.finalOne = &goal;
    // For this kind the value is the weight of the goal, from 0 to 1, and not an angle.
    blender.value = 0.25f;
    frames.Step(1);
    // The mix is 0.75 + 0.25 x 0.707 = 0.927 in w and 0.177 in y, a half angle of about 10.8
    // degrees. The turn is therefore about 21.6 degrees, far enough from 22.5 for the check below
    // to tell the blends apart.
    const engine::Quaternion mixed = glm::normalize(engine::Quaternion(1, 0, 0, 0) * 0.75f + to * 0.25f);
    const float angle = glm::degrees(glm::angle(blender.transform().rotation()));
    EXPECT_NEAR(angle, glm::degrees(glm::angle(mixed)), 0.01f);
    EXPECT_GT(std::fabs(angle - 22.5f), 0.5f) << "a spherical blend would give a quarter of the angle";
    // A quaternion and its negative are the same rotation. Without a sign flip the full weight
    // would return the negated goal, and the dot product would be -1.
    EXPECT_NEAR(glm::dot(race::Rotator::LinearBlend(engine::Quaternion(1, 0, 0, 0), -to, 1.0f), to), 1.0f, 1e-5f)
        << "the shorter way round";
}

TEST_F(ScriptedSequenceTest, RotatorMakesItsStartSequenceOnce) {
    // Inside this test the counter hides the fixture's list of the same name, which is why the
    // factory records its objects in the other list.
    int made = 0;
    race::Rotator& rotator = Make("WithSequence").AddComponent<race::Rotator>();
    rotator.value = 3.0f;
    rotator.test = [&](engine::GameObject* parent) -> engine::GameObject& {
        ++made;
        engine::GameObject& o = engine::GameObject::Create("StartSequence", parent);
        made_.push_back(&o);
        return o;
    };
    frames.Step(3);
    EXPECT_EQ(made, 1);
    ASSERT_TRUE(rotator.testInstance);
    EXPECT_EQ(rotator.testInstance->name(), "StartSequence");
    EXPECT_FLOAT_EQ(rotator.testPathDuration, 3.0f);
}

TEST_F(ScriptedSequenceTest, RotatorTurnsByItsKind) {
    engine::GameObject& goal = Make("Goal");
    goal.transform().SetRotation(glm::angleAxis(glm::radians(90.0f), engine::Vector3(0, 1, 0)));
    // These two kinds leave the object alone even with a goal set: the rotation must stay exactly
    // the identity.
    for (race::RotTypes kind : {race::RotTypes::three, race::RotTypes::four}) {
        race::Rotator& still = Make("Still").AddComponent<race::Rotator>();
        still.types = kind;
        still.finalOne = &goal;
        frames.Step(3);
        EXPECT_EQ(still.transform().rotation(), engine::Quaternion(1, 0, 0, 0));
    }
    race::Rotator& stepper = Make("Stepper").AddComponent<race::Rotator>();
    stepper.types = race::RotTypes::one;
    stepper.finalOne = &goal;
    // For this kind the value is degrees per frame. Four frames of 30 would make 120, but the turn
    // stops at the goal's 90.
    stepper.value = 30.0f;
    frames.Step(1);
    EXPECT_NEAR(glm::degrees(glm::angle(stepper.transform().rotation())), 30.0f, 0.01f);
    frames.Step(3);
    EXPECT_NEAR(glm::degrees(glm::angle(stepper.transform().rotation())), 90.0f, 0.01f);
}

}  // namespace
