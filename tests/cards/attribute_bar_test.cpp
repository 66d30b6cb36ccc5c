// The attribute bars of the loadouts and the plain attribute value widget.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cards/attribute.h"
#include "cards/attribute_bar_builder.h"
#include "cards/attribute_loadouts.h"
#include "cards/loadout_screen_hooks.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/toggle.h"
#include "presentation/ui_factory.h"
#include "widgets_fixture.h"

namespace {

using cards_test::WidgetsTest;

// Builds the attribute descriptions that the bars turn into fill, percentage and in-game effect. A
// test writes a total for a discipline and an attribute id into the player's grid, calls
// UpdateAttribute with that discipline and reads the widgets. The effect runs linearly from low to
// high as the total goes from 0 to the maximum: with 10 to 20 and a maximum of 10000, a total of
// 50 gives 10.05. The unit is appended as it stands, so it brings its own leading space. Later
// tests cover the fade loop between the two texts, the detail toggle and the plain widget.
TestScriptableAttribute Description(int id, int maximum, float low, float high, const std::string& unit) {
    TestScriptableAttribute info;
    info.ID = id;
    info.Icon = engine::MakeSprite("attribute_" + std::to_string(id));
    info.maximumValue = maximum;
    info.MinInGamevalue = low;
    info.MaxInGamevalue = high;
    info.InGameUnit = unit;
    return info;
}

class AttributeBarTest : public WidgetsTest {
protected:
    void SetUp() override {
        // The base setup comes first because the lines below write into PreloadedAssets::instance.
        WidgetsTest::SetUp();
        // The ids match the attributes the tests build bars for; 9 has a maximum of zero on
        // purpose.
        PreloadedAssets::instance->AttributeInfo = {
            Description(1, 10000, 10.0f, 20.0f, " km/h"), Description(6, 10000, 0.0f, 10.0f, " s"),
            Description(8, 10000, 0.0f, 10.0f, ""), Description(9, 0, 0.0f, 10.0f, " %")};
        // The position in the set is the number of stars the picture shows, from none to four.
        PreloadedAssets::instance->SortedStars = engine::SpriteSet(
            "SortedStars", {engine::MakeSprite("stars0"), engine::MakeSprite("stars1"), engine::MakeSprite("stars2"),
                            engine::MakeSprite("stars3"), engine::MakeSprite("stars4")});
    }

    // Steps one frame after building so the bar has started before a test reads it.
    AttributeLoadouts& Bar(AttributeLoadouts::Attribute attribute, bool withToggle = false) {
        AttributeLoadouts& bar = AttributeBarBuilder::Build(canvas, "Bar", attribute, {0, 0}, withToggle);
        frames.Step(1);
        return bar;
    }
    // Rows are disciplines and columns are attribute ids; the value is the raw total, not a
    // percentage.
    void Total(int discipline, int id, int value) {
        player->CurrentSportAttributes[static_cast<std::size_t>(discipline)][static_cast<std::size_t>(id)] = value;
    }
};

TEST_F(AttributeBarTest, FillPercentageAndEffectWithItsUnit) {
    AttributeLoadouts& bar = Bar(AttributeLoadouts::Attribute::Speed);
    Total(2, 1, 10000);
    bar.UpdateAttribute(2);
    EXPECT_EQ(bar.AttributeIcon->sprite->name, "attribute_1");
    EXPECT_FLOAT_EQ(bar.Fill->fillAmount(), 1.0f);
    EXPECT_EQ(bar.AttributePercentage->text(), "100.00 %");
    EXPECT_EQ(bar.AttributeInGameEffect->text(), "20.00 km/h");
    EXPECT_FALSE(bar.StarsGO->activeSelf());

    Total(2, 1, 0);
    bar.UpdateAttribute(2);
    EXPECT_EQ(bar.AttributePercentage->text(), "0.00 %");
    Total(2, 1, 50);
    bar.UpdateAttribute(2);
    EXPECT_EQ(bar.AttributePercentage->text(), ".50 %") << "the pattern writes no whole digit for 0";
    EXPECT_EQ(bar.AttributeInGameEffect->text(), "10.05 km/h");
    // A discipline past the last row counts as a total of 0 instead of reading out of bounds.
    bar.UpdateAttribute(7);
    EXPECT_EQ(bar.AttributePercentage->text(), "0.00 %") << "a discipline outside the grid reads nothing";
}

TEST_F(AttributeBarTest, BoostDurationShowsAWholeNumber) {
    AttributeLoadouts& bar = Bar(AttributeLoadouts::Attribute::Boost_Duration);
    Total(1, 6, 6250);  // 6.25 s
    bar.UpdateAttribute(1);
    EXPECT_EQ(bar.AttributeInGameEffect->text(), "6 s");
    // 6.25 alone would not settle the rounding rule; 6.5 does, since rounding halves up would give
    // 7.
    Total(1, 6, 6500);  // 6.5 s: half to even
    bar.UpdateAttribute(1);
    EXPECT_EQ(bar.AttributeInGameEffect->text(), "6 s");
}

TEST_F(AttributeBarTest, StarsAreDealtInTurn) {
    AttributeLoadouts& bar = Bar(AttributeLoadouts::Attribute::Shooting_Standing);
    // 7900 of 10000 on a range of 0 to 10 is 7.9, cut down to 7 stars. Dealt one at a time over
    // three pictures that makes 3, 2 and 2; rounding to 8 would have made 3, 3 and 2.
    Total(4, 8, 7900);  // an effect of 7.9
    bar.UpdateAttribute(4);
    EXPECT_TRUE(bar.StarsGO->activeSelf());
    EXPECT_EQ(bar.Stars[0]->sprite->name, "stars3");
    EXPECT_EQ(bar.Stars[1]->sprite->name, "stars2");
    EXPECT_EQ(bar.Stars[2]->sprite->name, "stars2");
    EXPECT_EQ(AttributeLoadouts::DealStars(0), (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(AttributeLoadouts::DealStars(4), (std::array<int, 3>{2, 1, 1}));
    // The sequence fades the stars, not the number, for an attribute shown as stars.
    EXPECT_EQ(bar.SequenceGroup, bar.StarsCanvas);
}

// The share of a zero maximum counts as 0, so the effect stays at the low end of its range and no
// infinity or NaN reaches the texts.
TEST_F(AttributeBarTest, AMaximumOfZeroDividesNothing) {
    AttributeLoadouts& bar = Bar(AttributeLoadouts::Attribute::Shooting_Prone);
    Total(1, 9, 5000);
    bar.UpdateAttribute(1);
    EXPECT_FLOAT_EQ(bar.Fill->fillAmount(), 0.0f);
    EXPECT_EQ(bar.AttributePercentage->text(), "0.00 %");
    EXPECT_EQ(bar.AttributeInGameEffect->text(), "0.00 %");
}

// One loop takes 8 s: the percentage fades in for 1.5 s, holds for 1 s and fades out for 1.5 s,
// then the effect does the same. The checks fall at 0.75, 1.5, 4, 5.5 and 8 s, and at 8.75 s,
// which is 0.75 s into the second loop.
TEST_F(AttributeBarTest, FadeLoopAlternatesAndStops) {
    AttributeLoadouts& bar = Bar(AttributeLoadouts::Attribute::Speed);
    EXPECT_EQ(bar.SequenceGroup, bar.InGameGroup);
    const engine::CanvasGroup& percentage = *bar.PercentageGroup;
    const engine::CanvasGroup& effect = *bar.InGameGroup;
    frames.StepSeconds(0.75);
    // Halfway through the fade the bounds are loose, so the check does not depend on the easing
    // curve.
    EXPECT_GT(percentage.alpha, 0.2f);
    EXPECT_LT(percentage.alpha, 0.95f);
    frames.StepSeconds(0.75);
    EXPECT_NEAR(percentage.alpha, 1.0f, 0.05f);
    frames.StepSeconds(1.0 + 1.5);  // held, then faded out
    EXPECT_NEAR(percentage.alpha, 0.0f, 0.05f);
    EXPECT_NEAR(effect.alpha, 0.0f, 0.05f);
    frames.StepSeconds(1.5);
    EXPECT_NEAR(effect.alpha, 1.0f, 0.05f);
    frames.StepSeconds(1.0 + 1.5);
    EXPECT_NEAR(effect.alpha, 0.0f, 0.05f);
    frames.StepSeconds(0.75);
    EXPECT_GT(percentage.alpha, 0.2f) << "the loop starts again";

    // Stopping hides both groups at once, wherever the loop was, and they stay hidden until
    // StartSequence.
    bar.StopSequence();
    EXPECT_FLOAT_EQ(percentage.alpha, 0.0f);
    EXPECT_FLOAT_EQ(effect.alpha, 0.0f);
    frames.StepSeconds(1.0);
    EXPECT_FLOAT_EQ(percentage.alpha, 0.0f) << "paused";
    bar.StartSequence();
    frames.StepSeconds(1.5);
    EXPECT_NEAR(percentage.alpha, 1.0f, 0.05f) << "restarted from the beginning";
}

// Records the two attribute detail calls; the other hooks are empty because a bar's toggle has no
// use for them here.
class DetailScreen : public LoadoutScreenHooks {
public:
    std::vector<std::string> calls;
    int discipline() const override { return 1; }
    void SetSelectedCardID(int) override {}
    void SetSelectedCard(std::shared_ptr<EquipmentInfo>) override {}
    void DeselectAll() override {}
    void SelectCard() override {}
    void ShowCardDetail() override {}
    void UseSelectedCard() override {}
    void ShowAttributeDetail(const TestScriptableAttribute& a) override {
        calls.push_back("show " + std::to_string(a.ID));
    }
    void HideAttributeDetail() override { calls.push_back("hide"); }
};

TEST_F(AttributeBarTest, ToggleOpensTheAttributeDetailOnlyOnTheLoadoutScreen) {
    AttributeLoadouts& bar = Bar(AttributeLoadouts::Attribute::Boost_Duration, true);
    DetailScreen screen;
    // Ties the screen to the bar through the link, which is how the toggle finds whom to call.
    LoadoutScreenLink::Register(bar, screen);
    bar.toggle->SetIsOn(true);
    EXPECT_TRUE(screen.calls.empty()) << "another scene is active";

    auto& scenes = runtime().scenes();
    scenes.RegisterScene("Loadouts", 4, [](engine::Scene&) {});
    // Additive loading keeps the test's own scene, and the bar in it, alive.
    auto load = scenes.LoadSceneAsync("Loadouts", engine::LoadSceneMode::Additive);
    ASSERT_TRUE(frames.StepUntil([&] { return load->IsDone(); }, 10));
    engine::Scene* before = scenes.GetActiveScene();
    scenes.SetActiveScene(scenes.GetSceneByName("Loadouts"));
    // The toggle is already on from the first part, so it goes off first to make a real change:
    // off logs "hide", on logs "show 6", the id of Boost_Duration.
    bar.toggle->SetIsOn(false);
    bar.toggle->SetIsOn(true);
    EXPECT_EQ(screen.calls, (std::vector<std::string>{"hide", "show 6"}));
    // The screen is a local object, so it must leave the link before the test ends. The former
    // scene becomes active again before the other is unloaded.
    LoadoutScreenLink::Unregister(screen);
    scenes.SetActiveScene(before);
    scenes.UnloadSceneAsync("Loadouts");
    frames.Step(2);
}

TEST_F(AttributeBarTest, PlainAttributeWidgetShowsNameIconAndValue) {
    engine::GameObject& root = UiFactory::Panel(canvas, "Attribute", {0, 0}, {400, 60});
    // No builder here: the widget's two labels are wired by hand before the first SetAtributeValue
    // call, which writes to them.
    auto& widget = root.AddComponent<Attribute>();
    widget.AttributeNameText = &UiFactory::Text(&root, "Name", "", {-100, 0}, {200, 60});
    widget.AttributeText = &UiFactory::Text(&root, "Value", "", {100, 0}, {200, 60});
    widget.attribute = 40;
    widget.SetAtributeValue(1500);
    // The limit is written back to the field, so 40 stays 11 after the call.
    EXPECT_EQ(widget.attribute, 11) << "ids past the last attribute read the last";
    EXPECT_EQ(widget.AttributeNameText->text(), "Hold Breath");
    EXPECT_EQ(widget.AttributeText->text(), "1500");
    widget.attribute = 2;
    widget.SetAtributeValue(7);
    EXPECT_EQ(widget.AttributeNameText->text(), "Strenght");
}

}  // namespace
