// The box reveal's ending in the tutorial scene: the tutorial's own grants and step, no refresh
// and no claim; outside the tutorial (no tutorial registered) the ordinary ending.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "boxes_shop/box_opening_data.h"
#include "boxes_shop/box_opening_manager.h"
#include "boxes_shop/box_reveal_builder.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "engine/settings_store.h"
#include "engine/ui/button.h"
#include "presentation/ui_factory.h"
#include "profile/my_ui_events.h"
#include "profile/tutorial_step_hooks.h"
#include "support/engine_fixture.h"
#include "support/fake_platform.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace {

using Stage = BoxOpeningManager::Stage;

// Stands in for the tutorial so a test can see which hooks the box reveal calls when it ends. The
// component registers itself on Awake and unregisters on destruction, so destroying its object is
// how a test gets a scene without a tutorial. The fixture loads the tutorial scene with this
// double and a real reveal, and RevealAndLeave presses the reveal's one button from start to
// finish. The step and the call log are static and outlive the scene, so they must be set or
// cleared before use.
class TutorialDouble : public engine::Component, public TutorialStepHooks {
public:
    static inline int step = 2;
    static inline std::vector<std::string> calls;
    void Awake() override { TutorialStepLink::Register(*this, *this); }
    void OnDestroy() override { TutorialStepLink::Unregister(*this); }
    int TutorialStep() const override { return step; }
    void AdvanceTutorial() override {
        calls.push_back("advance");
        ++step;
    }
    // Logs the step at the moment of the grant, which exposes the order: at step 2 a grant after
    // the advance would read "grant 3".
    void GrantTutorialBox() override { calls.push_back("grant " + std::to_string(step)); }
    void HideBoxOpening() override { calls.push_back("hide"); }
    void UpdateLoadoutsUI() override {}
    void EnableLoadoutHome() override {}
};

// Counts OnRewardClaimed beside the double's log, so a test can tell the tutorial ending from the
// ordinary one.
class TutorialRevealTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::SettingsStore::Open(home.Path());
        TutorialDouble::calls.clear();
        auto& scenes = runtime().scenes();
        // The builder runs when the scene loads and sets up the tutorial double before the reveal.
        scenes.RegisterScene(BoxOpeningManager::kTutorialScene, 6, [](engine::Scene& scene) {
            engine::GameObject::Create(scene, "TutorialManager").AddComponent<TutorialDouble>();
            engine::GameObject& canvas = engine::GameObject::Create(scene, "Canvas");
            UiFactory::RootCanvas(canvas);
            BoxRevealBuilder::Build(UiFactory::FullScreen(&canvas, "BoxOpeningGO"), nullptr);
        });
        auto load = scenes.LoadSceneAsync(BoxOpeningManager::kTutorialScene, engine::LoadSceneMode::Single);
        // Loading is asynchronous and moves on with the frames; the bound keeps a stuck load from
        // hanging the run.
        ASSERT_TRUE(frames.StepUntil([&] { return load->IsDone(); }, 10));
        scenes.SetActiveScene(load->scene());
        // The listener captures this fixture, so TearDown has to remove it before the fixture is
        // destroyed.
        MyUIEvents::OnRewardClaimed.AddListener([this] { ++claims; });
    }
    void TearDown() override {
        MyUIEvents::RemoveAllListeners();
        // Unloading also needs frames to finish. The opening data is a static pointer and is
        // dropped so the next test starts without boxes.
        runtime().scenes().UnloadSceneAsync(BoxOpeningManager::kTutorialScene);
        frames.Step(2);
        BoxOpeningData::instance.reset();
        EngineTest::TearDown();
    }
    static void Press() { BoxOpeningManager::instance()->ContinueButton->onClick.Invoke(); }
    // Opens one box of one card that adds nothing, and leaves it.
    void RevealAndLeave() {
        auto boxes = std::make_shared<BoxOpeningData>();
        // emplace_back returns the new element, so the chain adds a box, then a card in it, and
        // sets the id; cards_added keeps its default.
        boxes->Boxes.emplace_back().cards.emplace_back().card_id = 1;
        // The reveal takes its boxes from this static instance, so it must be set before
        // StartReveal.
        BoxOpeningData::instance = boxes;
        BoxOpeningManager& reveal = *BoxOpeningManager::instance();
        reveal.StartReveal(false);
        Press();
        // The first press opens the box, about a second later the card shows, the second press
        // reaches AllDone and the third leaves. A fatal check here returns from this helper but
        // not from the calling test.
        ASSERT_EQ(reveal.stage(), Stage::BoxOpen);
        frames.StepSeconds(1.1);
        ASSERT_EQ(reveal.stage(), Stage::ShowingCard);
        Press();
        ASSERT_EQ(reveal.stage(), Stage::AllDone);
        Press();
    }

    testing_support::TempDir home;
    testing_support::FakePlatform platform;
    testing_support::LogCapture log{true};
    int claims = 0;
};

TEST_F(TutorialRevealTest, StepTwoAndStepSixGrantTheTutorialBoxAndAdvanceWithoutAClaim) {
    for (const int step : {2, 6}) {
        SCOPED_TRACE(step);
        TutorialDouble::step = step;
        TutorialDouble::calls.clear();
        RevealAndLeave();
        EXPECT_EQ(TutorialDouble::calls, (std::vector<std::string>{"grant " + std::to_string(step), "advance"}));
        EXPECT_EQ(TutorialDouble::step, step + 1);
        // The counter is not reset between rounds, so zero after step 6 covers both endings.
        EXPECT_EQ(claims, 0) << "the tutorial ending raises no claim and refreshes nothing";
        frames.StepSeconds(0.5);
        Press();
        EXPECT_EQ(TutorialDouble::calls.back(), "hide") << "the buttons now hide the tutorial's reveal";
    }
    TutorialDouble::step = 4;
    TutorialDouble::calls.clear();
    // This is the third reveal on the same manager, so StartReveal must also make the button open
    // boxes again after it was left hiding the reveal.
    RevealAndLeave();
    EXPECT_TRUE(TutorialDouble::calls.empty()) << "other steps grant nothing";
}

TEST_F(TutorialRevealTest, WithoutATutorialTheRevealEndsTheOrdinaryWay) {
    engine::GameObject* tutorial = engine::GameObject::Find("TutorialManager");
    ASSERT_NE(tutorial, nullptr);
    engine::GameObject::Destroy(tutorial);
    // Gives the destroyed object a frame for OnDestroy, which unregisters the tutorial; the reveal
    // then finds none.
    frames.Step(1);
    RevealAndLeave();
    EXPECT_EQ(claims, 1);
    EXPECT_EQ(BoxOpeningManager::instance()->stage(), Stage::Closed);
    EXPECT_TRUE(TutorialDouble::calls.empty());
}

}  // namespace
