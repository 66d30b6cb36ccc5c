/*
 * Checks how a window's shown state, canvas group, scale and active flag move together when it is
 * shown or hidden at once, with a pop, with a fade or for a set time. The tests step a fixed
 * number of frames and look at the window before, during and after an animation. A pop lasts 0.2
 * s, so 13 frames at sixty a second are just past its end. Several tests aim at leftovers: a
 * scale, timer or routine from an earlier hide that must not disturb the next show.
 */
#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/runtime.h"
#include "engine/ui/canvas_group.h"
#include "presentation/ui_window.h"
#include "support/engine_fixture.h"

using engine::GameObject;

namespace {

class UIWindowTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        object = &GameObject::Create("Panel");
        window = &object->AddComponent<UIWindow>();
        // The test adds no canvas group itself; it has to be there once the window component has
        // been added. The first test asserts that.
        group = object->GetComponent<engine::CanvasGroup>();
    }
    void TearDown() override {
        GameObject::Destroy(object);
        EngineTest::TearDown();
    }
    float Scale() const { return object->transform().localScale().x; }

    GameObject* object = nullptr;
    UIWindow* window = nullptr;
    engine::CanvasGroup* group = nullptr;
};

TEST_F(UIWindowTest, StartsHiddenWithoutInputAndShowAndHideDoNothingTwice) {
    ASSERT_NE(group, nullptr);
    EXPECT_FALSE(window->isShown);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    EXPECT_FALSE(group->blocksRaycasts);
    EXPECT_FALSE(group->interactable);

    // A repeated hide returns before it gets to its deactivate flag, so even true has no effect
    // here.
    window->Hide(true);  // already hidden: the object stays active
    EXPECT_TRUE(object->activeSelf());

    window->Show();
    EXPECT_TRUE(window->isShown);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    // An odd scale serves as a marker: a Show that did its work again would set it back to 1.
    object->transform().SetLocalScale(engine::Vector3(0.5f));
    window->Show();  // already shown: no scale reset
    EXPECT_FLOAT_EQ(Scale(), 0.5f);

    window->Hide(true);
    EXPECT_FALSE(window->isShown);
    EXPECT_FALSE(object->activeSelf());
}

TEST_F(UIWindowTest, AWindowShownOrHiddenBeforeItWakesKeepsThatStateWhenItWakes) {
    // A screen built switched off and filled and opened in one go: its windows wake after.
    for (const bool shown : {true, false}) {
        SCOPED_TRACE(shown);
        GameObject& holder = GameObject::Create("Holder");
        // Under an inactive parent the new window does not wake when it is added, so the calls
        // below reach it before its start-up code runs.
        holder.SetActive(false);
        GameObject& panel = GameObject::Create("Late", &holder);
        UIWindow& late = panel.AddComponent<UIWindow>();
        // Built to start as the opposite, as the factory builds a window that starts shown.
        if (!shown) late.ApplyVisualState(WindowStatus::Shown, false);
        // The starting state is the opposite of what was asked for, so a wake-up that simply
        // applied it would fail the checks below.
        late.StartingState = shown ? WindowStatus::Hidden : WindowStatus::Shown;
        if (shown) {
            late.Show();
        } else {
            late.Hide(false);
        }
        holder.SetActive(true);
        // Fetched only after the holder is switched on, when the window has woken.
        const engine::CanvasGroup* lateGroup = panel.GetComponent<engine::CanvasGroup>();
        ASSERT_NE(lateGroup, nullptr);
        EXPECT_EQ(late.isShown, shown);
        EXPECT_FLOAT_EQ(lateGroup->alpha, shown ? 1.0f : 0.0f);
        EXPECT_EQ(lateGroup->blocksRaycasts, shown);
        GameObject::Destroy(&holder);
    }
    // Untouched before it wakes, a window takes its starting state.
    GameObject& holder = GameObject::Create("Holder");
    holder.SetActive(false);
    UIWindow& plain = GameObject::Create("Plain", &holder).AddComponent<UIWindow>();
    plain.StartingState = WindowStatus::Shown;
    holder.SetActive(true);
    EXPECT_TRUE(plain.isShown);
    GameObject::Destroy(&holder);
}

TEST_F(UIWindowTest, CanvasAlphaZeroOnlySwitchesPointerBlockingOff) {
    window->Show();
    window->SetCanvasAlpha(0.5f);
    EXPECT_TRUE(group->blocksRaycasts);
    EXPECT_TRUE(group->interactable);
    // Zero alpha stops the group from catching the pointer, but interactable and the window's
    // state stay. A window faded out this way still counts as shown.
    window->SetCanvasAlpha(0.0f);
    EXPECT_FALSE(group->blocksRaycasts);
    EXPECT_TRUE(group->interactable);
    EXPECT_EQ(window->CurrentState, WindowStatus::Shown);
}

TEST_F(UIWindowTest, ShowForSecondsTimelineAtSixtyFramesASecond) {
    window->ShowForSeconds(2.0f);
    EXPECT_FLOAT_EQ(Scale(), 0.0f);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f) << "visible at once";
    EXPECT_FALSE(group->blocksRaycasts) << "but takes no input during the pop";
    // Six frames are 0.1 s, half of the pop, so the scale must lie strictly between its ends. The
    // window counts as shown only when the pop is over.
    frames.Step(6);
    EXPECT_GT(Scale(), 0.0f);
    EXPECT_LT(Scale(), 1.0f);
    EXPECT_FALSE(window->isShown);
    frames.Step(7);  // past 0.2 s
    EXPECT_TRUE(window->isShown);
    EXPECT_TRUE(group->blocksRaycasts);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);

    // The pop-out starts once at about 2 s and ends hidden and inactive.
    int framesToHide = 13;
    while (window->timer >= 0.0f && framesToHide < 200) {
        frames.Step(1);
        ++framesToHide;
    }
    EXPECT_NEAR(framesToHide, 120, 1) << "the hide starts at about 2 s";
    EXPECT_TRUE(window->isShown) << "still shown while it shrinks";
    frames.Step(13);
    EXPECT_FALSE(window->isShown);
    EXPECT_FALSE(object->activeSelf());
    EXPECT_FLOAT_EQ(Scale(), 0.0f);
}

TEST_F(UIWindowTest, TimedHideStartsOnceAlsoWhenTheGameIsPaused) {
    window->Show();
    // With the timer at zero and time stopped, subtracting elapsed time would leave it at zero and
    // start a hide in each frame. It has to be pushed below zero when the hide begins.
    window->timer = 0.0f;
    runtime().SetTimeScale(0.0f);
    frames.Step(1);
    EXPECT_LT(window->timer, 0.0f);
    // Counted after the first frame, when the one hide routine has been started; ten more frames
    // must not add another.
    const size_t routines = runtime().routines().runningCount();
    frames.Step(10);
    EXPECT_EQ(runtime().routines().runningCount(), routines) << "no second hide routine";
}

TEST_F(UIWindowTest, ScaleStaysZeroAfterHideWithAnimUntilAnInstantShow) {
    window->Show();
    window->HideWithAnim(false);
    // Fifteen frames are 0.25 s, past the 0.2 s pop. The scale then stays at zero, and the instant
    // Show below has to put it back to 1.
    frames.Step(15);
    EXPECT_FALSE(window->isShown);
    EXPECT_TRUE(object->activeSelf());
    EXPECT_FLOAT_EQ(Scale(), 0.0f);
    window->Show();
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

TEST_F(UIWindowTest, AWindowHiddenWithItsPopAndSwitchedOffShowsWholeWhenOpenedAgain) {
    // Frames of many lengths, so that the hide's last step falls before, on and after its end.
    for (const double frame : {1.0 / 60.0, 1.0 / 30.0, 0.07, 0.2}) {
        SCOPED_TRACE(frame);
        window->Show();
        window->HideWithAnim(true);
        for (int i = 0; i < 20 && object->activeSelf(); ++i) frames.Step(1, frame);
        // Aborts on failure, because the reopening below only means something for a window that
        // was switched off.
        ASSERT_FALSE(object->activeSelf());
        object->SetActive(true);
        window->Show();
        // Half a second is enough for a leftover scale-out to shrink the window again, if one were
        // still running.
        frames.Step(30);
        EXPECT_FLOAT_EQ(Scale(), 1.0f) << "the old scale-out does not go on";
        EXPECT_TRUE(window->isShown);
        window->ShowWithAnim();
        frames.Step(30);
        EXPECT_FLOAT_EQ(Scale(), 1.0f);
    }
}

TEST_F(UIWindowTest, EasedFadesAndToggle) {
    window->easeDuration = 0.5f;
    window->ShowWithEase();
    // Half of the 0.5 s fade, so alpha is between its ends; 20 more frames make 35, past the 30 it
    // needs.
    frames.Step(15);
    EXPECT_GT(group->alpha, 0.0f);
    EXPECT_LT(group->alpha, 1.0f);
    frames.Step(20);
    EXPECT_TRUE(window->isShown);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    window->HideWithEase(true);
    frames.Step(35);
    EXPECT_FALSE(object->activeSelf());
    // The eased hide switched the object off, so it is made active again before Toggle is tried.
    object->SetActive(true);
    window->Toggle();
    EXPECT_TRUE(window->isShown);
    window->Toggle();
    EXPECT_FALSE(window->isShown);
    EXPECT_TRUE(object->activeSelf()) << "toggle never deactivates";
}

}  // namespace
