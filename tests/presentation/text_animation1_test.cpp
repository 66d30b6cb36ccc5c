/*
 * Checks two components that count a number up inside a label. Most tests put a text in the label,
 * start the count-up and step frames while recording each change, then compare the whole sequence,
 * so a skipped or repeated step is noticed. A shared event marks a count-up that ran to its end;
 * stopping early or adding nothing must not raise it. The second component, tested last, is paced
 * by a total duration and can be skipped to its end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/ui/label.h"
#include "presentation/text_animation1.h"
#include "profile/my_ui_events.h"
#include "support/engine_fixture.h"
#include "support/log_capture.h"

using engine::GameObject;

namespace {

class TextAnimation1Test : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        object = &GameObject::Create("Count");
        label = &object->AddComponent<engine::Label>();
        anim = &object->AddComponent<textAnimation1>();
        // The listener captures this fixture, so TearDown has to remove it before the fixture is
        // gone.
        MyUIEvents::OnAddCardsAnimationFinish.AddListener([this] { ++finishEvents; });
    }
    void TearDown() override {
        MyUIEvents::RemoveAllListeners();
        GameObject::Destroy(object);
        EngineTest::TearDown();
    }
    // Every distinct text the label shows while the count-up runs.
    std::vector<std::string> RunAndRecord(int maxFrames = 600) {
        // Starts with the text before the first step, so an expected list begins with the label's
        // old value.
        std::vector<std::string> seen{label->text()};
        // The frame limit ends the loop if the count-up never finishes; at sixty frames a second,
        // 600 frames are 10 s.
        for (int i = 0; i < maxFrames && anim->isAnimating; ++i) {
            frames.Step(1);
            if (label->text() != seen.back()) seen.push_back(label->text());
        }
        return seen;
    }

    GameObject* object = nullptr;
    engine::Label* label = nullptr;
    textAnimation1* anim = nullptr;
    int finishEvents = 0;
};

TEST_F(TextAnimation1Test, CountsUpInStepsAndKeepsTheMaximum) {
    label->SetText("12/20");
    // An amount of 5 is below the 10 loops asked for, so it takes five steps of 1. A step lasts
    // twice the 0.2 s passed in, 0.4 s, and the part after the slash stays as it is.
    anim->ChangeValueSequenceStart(5, 10, false, 0.2f);
    EXPECT_TRUE(anim->isAnimating);
    const double start = runtime().time();
    const auto seen = RunAndRecord();
    const std::vector<std::string> expected{"12/20", "13/20", "14/20", "15/20", "16/20", "17/20"};
    EXPECT_EQ(seen, expected);
    EXPECT_NEAR(runtime().time() - start, 5 * 0.4, 0.05) << "five steps of 0.4 s";
    EXPECT_EQ(finishEvents, 1);
    EXPECT_FLOAT_EQ(object->transform().localScale().x, 1.0f);
}

TEST_F(TextAnimation1Test, SignedStepsAndTheFinalRemainder) {
    label->SetText("3");
    // Whole-number division gives 25 / 10 = 2 a step, so ten steps add 20 and the last 5 are added
    // at the end: 3 + 20 + 5 = 28. The flag puts a plus sign in front.
    anim->ChangeValueSequenceStart(25, 10, true, 0.2f);
    const auto seen = RunAndRecord();
    // The tenth step (+23) and the final value land in the same frame, so the frame
    // after the ninth step shows the final +28.
    const std::vector<std::string> expected{"3", "+5", "+7", "+9", "+11", "+13", "+15", "+17", "+19", "+21", "+28"};
    EXPECT_EQ(seen, expected);
}

TEST_F(TextAnimation1Test, ANegativeCountUpShowsOnlyItsEnd) {
    label->SetText("8");
    // Nothing is counted down: the label goes from 8 straight to 8 - 8 = 0, yet the end still
    // raises the event.
    anim->ChangeValueSequenceStart(-8, 10, false, 0.2f);
    const auto seen = RunAndRecord();
    const std::vector<std::string> expected{"8", "0"};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(finishEvents, 1);
}

TEST_F(TextAnimation1Test, ZeroAmountEndsAtOnceWithoutAnEvent) {
    label->SetText("4");
    anim->ChangeValueSequenceStart(0, 10, false, 0.2f);
    EXPECT_FALSE(anim->isAnimating);
    // A full second passes, so an event raised late would be caught as well.
    frames.Step(60);
    EXPECT_EQ(finishEvents, 0);
    EXPECT_EQ(label->text(), "4");
}

TEST_F(TextAnimation1Test, StopShowsTheFinalValueAtOnceWithoutAnEvent) {
    anim->ChangeValueSequenceStop();  // nothing started yet: harmless
    label->SetText("10");
    anim->ChangeValueSequenceStart(6, 0, false, 0.2f);  // loops below 1 count as 1
    // Three frames are 0.05 s, well inside the single 0.4 s step, so the stop falls in
    // mid-animation.
    frames.Step(3);
    anim->ChangeValueSequenceStop();
    EXPECT_EQ(label->text(), "16");
    EXPECT_FALSE(anim->isAnimating);
    // Two seconds are far longer than the stopped step, so a routine still alive would have raised
    // its event by now.
    frames.Step(120);
    EXPECT_EQ(finishEvents, 0);
    EXPECT_FLOAT_EQ(object->transform().localScale().x, 1.0f);
}

TEST_F(TextAnimation1Test, ChangeValuePunchesAndAddsOnlyGains) {
    label->SetText("7");
    // A loss leaves the number alone but still punches the label; a gain, as below, is added to
    // the text at once, 7 + 3 = 10.
    anim->ChangeValue(-1, 0.3f, 0.2f, true);
    EXPECT_EQ(label->text(), "7");
    float peak = 1.0f;
    for (int i = 0; i < 30; ++i) {
        frames.Step(1);
        // The punch goes out and back, so the largest scale has to be caught frame by frame.
        peak = std::max(peak, object->transform().localScale().x);
    }
    EXPECT_GT(peak, 1.05f) << "the label was punched";
    anim->ChangeValue(3, 0.3f, 0.2f, true);
    EXPECT_EQ(label->text(), "+10");
}

TEST_F(TextAnimation1Test, LabelsReadLikeIntegersAndOtherTextIsLeftAlone) {
    struct Case {
        const char* text;
        bool ok;
        int value;
    };
    // Outer spaces and a sign are accepted, a space between digits is not. 2147483647 is the
    // largest 32-bit int, and one more is refused instead of wrapping round.
    const Case cases[] = {
        {" 42 ", true, 42},       {"+5", true, 5},      {"-3", true, -3},  {"2147483647", true, 2147483647},
        {"2147483648", false, 0}, {" 1 500", false, 0}, {"abc", false, 0}, {"", false, 0}};
    for (const Case& c : cases) {
        int v = 0;
        EXPECT_EQ(textAnimation1::ParseLabelInt(c.text, v), c.ok) << c.text;
        // The value is compared only after a success, so what a failed parse leaves in v is not
        // fixed here.
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
    // The capture starts after the parsing cases, so the single error counted below belongs to the
    // refused start.
    testing_support::LogCapture log(true);
    label->SetText("abc");
    anim->ChangeValueSequenceStart(5, 10, false, 0.2f);
    EXPECT_EQ(label->text(), "abc");
    EXPECT_FALSE(anim->isAnimating);
    EXPECT_EQ(log.Count(engine::LogType::Error), 1u);
}

}  // namespace

#include "presentation/text_animation.h"

namespace {

// Adds nothing to the engine fixture; it gives the second component a test suite name of its own.
class TextAnimationTest : public testing_support::EngineTest {};

TEST_F(TextAnimationTest, ThreeUnitsRunThreeStepsAndTheShorterLengthStays) {
    GameObject& o = GameObject::Create("Pulse");
    auto& label = o.AddComponent<engine::Label>();
    label.SetText("4/9");
    label.fontSize = 30;
    auto& anim = o.AddComponent<TextAnimation>();
    anim.IncreaseValue(3);
    EXPECT_FLOAT_EQ(anim.AnimationDuration, 0.6f);
    std::vector<std::string> seen{label.text()};
    int frame = 0;
    // The frame == 0 part lets the body run once even if AddAnimation is set only during the first
    // frame. At sixty frames a second, 0.6 s is 36 frames.
    for (; frame < 120 && (anim.AddAnimation || frame == 0); ++frame) {
        frames.Step(1);
        if (label.text() != seen.back()) seen.push_back(label.text());
    }
    const std::vector<std::string> expected{"4/9", "5/9", "6/9", "7/9"};
    EXPECT_EQ(seen, expected);
    EXPECT_NEAR(frame, 36, 2) << "about 0.6 s";
    EXPECT_FLOAT_EQ(label.fontSize, 30.0f);

    anim.IncreaseValue(30);  // a later, larger count-up keeps the 0.6 s
    EXPECT_FLOAT_EQ(anim.AnimationDuration, 0.6f);
    anim.SkipAnimation();
    // The part after the slash is no upper limit: 7 + 30 gives 37/9.
    EXPECT_EQ(label.text(), "37/9");
    EXPECT_EQ(anim.niecoNove, "37/9");
    GameObject::Destroy(&o);
}

}  // namespace
