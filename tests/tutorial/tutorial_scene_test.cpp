// The tutorial scene without a server: the step table, the permissions panel, the name
// rules and the loadout panel's catalogue guard, on the scene as its builder makes it.

#include <gtest/gtest.h>

#include <string>

#include "cards/all_equipment_data.h"
#include "engine/audio.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "engine/ui/toggle.h"
#include "presentation/sound_manager.h"
#include "presentation/ui_window.h"
#include "profile/dev/developer_access.h"
#include "profile/tutorial_step_hooks.h"
#include "support/engine_fixture.h"
#include "support/log_capture.h"
#include "tutorial/tutorial_manager.h"
#include "tutorial/tutorial_manager2.h"
#include "tutorial/tutorial_scene_builder.h"

namespace {

// Runs the tutorial scene, as its real builder makes it, without a server. The fixture loads the
// scene and waits for the manager's instance; the tests then move the script along with
// AdvanceTutorial, or write the step directly, and read which controls, panels and texts the
// manager has switched on. The loadout tests also publish a card catalogue through a static
// instance, which has to be in place before the panel opens and is dropped in TearDown.
class TutorialScene : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        runtime().scenes().RegisterScene("tutorial_scene_1", 6, TutorialSceneBuilder::Build);
        runtime().scenes().LoadSceneAsync("tutorial_scene_1");
        ASSERT_TRUE(frames.StepUntil([] { return TutorialManager::instance.Get() != nullptr; }));
        // The instance can exist before the scene has settled, so two more frames pass before a
        // test reads the controls.
        frames.Step(2);
        manager = TutorialManager::instance.Get();
    }
    void TearDown() override {
        // The catalogue is static and would otherwise still be there for the next test.
        AllEquipmentData::instance.reset();
        EngineTest::TearDown();
    }
    // A missing object counts as inactive, so an expected false also passes when the object was
    // never built; only an expected true proves that it exists. Usable treats a missing button the
    // same way.
    static bool Active(const engine::Handle<engine::GameObject>& o) { return o && o->activeSelf(); }
    static bool Usable(const engine::Handle<engine::Button>& b) { return b && b->interactable; }

    TutorialManager* manager = nullptr;
    testing_support::LogCapture log{true};
};

TEST_F(TutorialScene, TheStepTableRedrawsTheHomeControlsAndSkipsStepFour) {
    ASSERT_NE(manager, nullptr);
    // Without a player object the counter starts at 0: the permissions panel, then step 1.
    EXPECT_TRUE(Active(manager->Permissions));
    struct Row {
        int step;
        // One flag, box, covers both the box and its shine, which have to switch together.
        bool play, playHand, loadouts, loadoutsHand, box;
        float arena;
    };
    // No row has step 4, because one advance from 3 must land on 5. The table repeats a round:
    // play at 1 and 5, the box at 2 and 6, the loadouts at 3 and 7. The arena bar rises as each
    // box appears, from 0 to 0.33 and then to 0.66.
    const Row rows[] = {
        {1, true, true, false, false, false, 0.0f},   {2, false, false, false, false, true, 0.33f},
        {3, false, false, true, true, false, 0.33f},  {5, true, true, false, false, false, 0.33f},
        {6, false, false, false, false, true, 0.66f}, {7, false, false, true, true, false, 0.66f},
        {8, true, true, false, false, false, 0.66f},
    };
    for (const Row& row : rows) {
        // The scene already stands at step 1, so the first row is checked without an advance.
        if (row.step != 1) manager->AdvanceTutorial();
        SCOPED_TRACE("step " + std::to_string(row.step));
        EXPECT_EQ(manager->TutorialStep, row.step);
        ASSERT_NE(TutorialStepLink::Get(), nullptr);
        EXPECT_EQ(TutorialStepLink::Get()->TutorialStep(), row.step) << "what the reveal and card windows read";
        EXPECT_EQ(Usable(manager->PlayButton), row.play);
        EXPECT_EQ(Active(manager->PlayHand), row.playHand);
        EXPECT_EQ(Usable(manager->LoadoutsButton), row.loadouts);
        EXPECT_EQ(Active(manager->LoadoutsHand), row.loadoutsHand);
        EXPECT_EQ(Active(manager->Box), row.box);
        EXPECT_EQ(Active(manager->BoxShine), row.box);
        EXPECT_FLOAT_EQ(manager->ArenaFill->fillAmount(), row.arena);
        if (row.step == 2 || row.step == 6) {
            ASSERT_NE(SoundManager::instance.Get(), nullptr);
            EXPECT_TRUE(SoundManager::instance->MusicAudioSource->isPlaying()) << "the music is back after a race";
        }
    }
    // Read after the loop, so this is the text still in place at step 8, where the last row left
    // the script.
    EXPECT_EQ(manager->LoadoutsBubbleText->text(), "Use your new suit");
    EXPECT_FALSE(Active(manager->RegistrationCanvas));
    manager->AdvanceTutorial();
    EXPECT_EQ(manager->TutorialStep, 9);
    EXPECT_TRUE(Active(manager->RegistrationCanvas));
    EXPECT_FALSE(Active(manager->NormalCanvas));
    // Past 9 nothing on screen changes.
    manager->AdvanceTutorial();
    // The counter itself has no upper stop: it goes on to 10 while the registration canvas stays
    // up.
    EXPECT_EQ(manager->TutorialStep, 10);
    EXPECT_TRUE(Active(manager->RegistrationCanvas));
}

TEST_F(TutorialScene, ContinueNeedsBothConsentTicksAndRestartsTheScriptOnlyAwayFromStepOne) {
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(manager->TutorialStep, 1);
    manager->Permission1->SetIsOn(true);
    manager->OnPermissionsContinueClicked();
    EXPECT_TRUE(Active(manager->Permissions)) << "one tick is not enough";
    manager->Permission2->SetIsOn(true);
    manager->OnPermissionsContinueClicked();
    EXPECT_FALSE(Active(manager->Permissions));
    EXPECT_EQ(manager->TutorialStep, 1) << "at step 1 Continue only hides the panel";

    // Two advances, from 1 to 2 to 3, reach a step where Play is not usable, so the last check
    // shows that the controls were redrawn and not merely that the number changed.
    manager->AdvanceTutorial();
    manager->AdvanceTutorial();
    ASSERT_EQ(manager->TutorialStep, 3);
    // Called directly, with both ticks still set from above. Away from step 1 it puts the script
    // back to the start.
    manager->PermissionsContinue();
    EXPECT_EQ(manager->TutorialStep, 1);
    EXPECT_TRUE(Usable(manager->PlayButton));
}

TEST_F(TutorialScene, TheNameRulesCountUtf16UnitsWithTheTrailingZeroWidthSpace) {
    ASSERT_NE(manager, nullptr);
    while (manager->TutorialStep < 9) manager->AdvanceTutorial();
    engine::InputField& field = *manager->NameInputField;
    // Read before anything is typed, as the colour that the empty field has to keep.
    const engine::Color untinted = manager->InputFieldBG->color;
    struct Case {
        std::string typed;
        // Counts the trailing zero width space as well: "ab" is 2 + 1 = 3 and "abc" is 3 + 1 = 4.
        // The emoji takes two units, so "a😀" is 1 + 2 + 1 = 4 and is long enough with only two
        // visible characters.
        std::size_t units;
        bool sends;
    };
    // "Åsa" is three characters in six bytes; the emoji is one character in two UTF-16 units.
    const Case cases[] = {{"", 1, false}, {"ab", 3, false}, {"abc", 4, true}, {"Åsa", 4, true}, {"a😀", 4, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        field.SetText(c.typed);
        EXPECT_EQ(TutorialManager::Utf16Length(manager->NameText()), c.units);
        EXPECT_EQ(manager->nameInputText->text(), c.typed + "\u200B");
        // The tint is compared only after a frame has run with the new text.
        frames.Step();
        if (c.typed.empty()) {
            EXPECT_EQ(manager->InputFieldBG->color, untinted) << "an empty field is not tinted";
        } else {
            // The limit lies between 3 and 4 units, the added space included, so a name needs at
            // least three units of its own.
            EXPECT_EQ(manager->InputFieldBG->color, c.units <= 3 ? manager->TextRed : manager->TextNormal);
        }
    }
    field.SetText("ab");
    // At 3 units the name is refused with a warning, and the button stays usable so that the
    // player can try again.
    manager->RegisterPlayer();
    EXPECT_EQ(manager->WarningText->text(), TutorialManager::kNameTooShortWarning);
    EXPECT_TRUE(Usable(manager->RegisterButton));
}

TEST_F(TutorialScene, TheDebugLabelStaysBlankOutsideDeveloperBuilds) {
    ASSERT_NE(manager, nullptr);
    DeveloperAccess::SetOverride(false);
    manager->DebugMessage("deviceID: secret-device");
    EXPECT_EQ(manager->LoadingDebugText->text(), "");
    DeveloperAccess::SetOverride(true);
    manager->DebugMessage("deviceID: secret-device");
    EXPECT_EQ(manager->LoadingDebugText->text(), "deviceID: secret-device");
    // Removes the override, which would otherwise carry over into later tests.
    DeveloperAccess::SetOverride(std::nullopt);
}

TEST_F(TutorialScene, TheLoadoutPanelEquipsByCataloguePositionAndGuardsAShortCatalogue) {
    ASSERT_NE(manager, nullptr);
    auto catalogue = std::make_shared<AllEquipmentData>();
    // Three cards are enough for step 5, which takes the first, but not for step 8, which asks for
    // position 6.
    for (int id = 1; id <= 3; ++id) {
        EquipmentInfo card;
        card.ID = id;
        card.slot = id;
        card.sport = 1;
        catalogue->equipList.push_back(card);
    }
    AllEquipmentData::instance = catalogue;
    manager->LoadoutCanvas->SetActive(true);
    // Fetched after the canvas is switched on, and checked before use, since the panel lives on
    // that canvas.
    TutorialManager2* panel = TutorialManager2::instance.Get();
    ASSERT_NE(panel, nullptr);
    while (manager->TutorialStep < 8) manager->AdvanceTutorial();
    // At step 8 with the short catalogue, the call has to leave every card as it was and log the
    // position it could not find.
    panel->EquipTutorialCard();
    for (const EquipmentInfo& card : catalogue->equipList) EXPECT_EQ(card.loadout, "") << card.ID;
    EXPECT_TRUE(log.ContainsText("no card at position 6"));

    // Written directly, because advancing only moves forward from 8. The same panel and catalogue
    // now succeed, so the refusal above came from the missing position alone.
    manager->TutorialStep = 5;
    panel->EquipTutorialCard();
    EXPECT_EQ(catalogue->equipList[0].loadout, "1234");
}

TEST_F(TutorialScene, ThePanelOpenedWithoutItsStepShowsNoTutorialButton) {
    ASSERT_NE(manager, nullptr);
    auto catalogue = std::make_shared<AllEquipmentData>();
    // Six cards, so a catalogue that is too short cannot be the reason why nothing gets equipped
    // here.
    for (int id = 1; id <= 6; ++id) {
        EquipmentInfo card;
        card.ID = id;
        // Cards 1 to 5 share slot 1 and only card 6 sits in slot 2.
        card.slot = id == 6 ? 2 : 1;
        card.sport = 1;
        card.level = 1;
        catalogue->equipList.push_back(card);
    }
    AllEquipmentData::instance = catalogue;
    manager->AdvanceTutorial();
    manager->AdvanceTutorial();
    ASSERT_EQ(manager->TutorialStep, 3);
    manager->GoToTutorialLoadouts();  // not through the Loadouts control: the step stays at 3
    frames.Step(2);
    int shown = 0;
    // Counts the buttons whose window is shown; a button without a window is passed over. The
    // panel is open at step 3, so the expected count is 0.
    for (TutorialButtonScript* button : runtime().scenes().GetActiveScene()->FindObjectsOfType<TutorialButtonScript>())
        if (button->thisWindow && button->thisWindow->isShown) ++shown;
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(catalogue->equipList[0].loadout, "") << "nothing is equipped outside steps 5 and 8";
}

}  // namespace
