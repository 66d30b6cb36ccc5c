// The logo tile: pictures, selection, and where a click goes in each scene.

#include <gtest/gtest.h>

#include <vector>

#include "engine/game_object.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "home_social/team_logo.h"
#include "home_social/team_logo_form_hooks.h"
#include "presentation/preloaded_assets.h"
#include "presentation/ui_window.h"
#include "profile/register_screen.h"
#include "support/engine_fixture.h"
#include "support/log_capture.h"

namespace {

// A team form that takes logo choices, as the create and edit forms will.
template <class Hooks>
class FormDouble : public engine::Component, public Hooks {
public:
    // Every call is appended, so a test can tell one click from two and see the order.
    std::vector<int> chosen;
    // Registered in Awake and withdrawn in OnDestroy, so the double stands in for the form as long
    // as its object lives. A test without a double therefore has no such form.
    void Awake() override { ServiceLink<Hooks>::Register(*this, *this); }
    void OnDestroy() override { ServiceLink<Hooks>::Unregister(*this); }
    void SelectTeamLogo(int SelectedLogo) override { chosen.push_back(SelectedLogo); }
};

class LogoTile : public testing_support::EngineTest {
protected:
    // Quiet: the stderr sink is taken away for as long as each test's fixture lives.
    testing_support::LogCapture log{true};

    void SetUp() override {
        EngineTest::SetUp();
        for (const char* name : {"Teams", "Registration", "Homescreen"}) {
            // The second argument follows from the first letter of the name: Teams gets 3,
            // Registration 0 and Homescreen 1. The scene callbacks build nothing, so each test
            // creates the objects it needs.
            runtime().scenes().RegisterScene(name, name[0] == 'T' ? 3 : name[0] == 'R' ? 0 : 1, [](engine::Scene&) {});
        }
    }

    void Enter(const char* scene) {
        runtime().scenes().LoadSceneAsync(scene, engine::LoadSceneMode::Single);
        // The load is asynchronous, so frames are stepped before PreloadedAssets is created; it
        // should belong to the new scene, not to the one being replaced.
        frames.Step(2);
        engine::GameObject::Create("PreloadedAssets").AddComponent<PreloadedAssets>();
    }

    // Call Enter first: which click actions a tile gets depends on the scene. The object is built
    // inactive so that its components are not started before the image, button and border are
    // assigned. Activating it and stepping one frame then completes the set-up.
    TeamLogo& Tile(bool withBorder = false) {
        engine::GameObject& object = engine::GameObject::Create("Tile");
        object.SetActive(false);
        TeamLogo& tile = object.AddComponent<TeamLogo>();
        tile.LogoImage = &object.AddComponent<engine::Image>();
        tile.SelectButton = &object.AddComponent<engine::Button>();
        if (withBorder) {
            engine::GameObject& border = engine::GameObject::Create("Border", &object);
            tile.SelectionBorder = &border.AddComponent<UIWindow>();
        }
        object.SetActive(true);
        frames.Step();
        return tile;
    }
};

TEST_F(LogoTile, ShowsTheLogoOrAvatarPictureOfItsNumber) {
    Enter("Teams");
    TeamLogo& tile = Tile();
    tile.SetLogoNumber(3);
    EXPECT_EQ(tile.LogoNumber, 3);
    EXPECT_EQ(tile.LogoImage->sprite, PreloadedAssets::instance->TeamLogo.At(3));
    // Logos and avatars share LogoNumber; what differs is the table the picture is taken from.
    tile.SetAvatarLogoNumber(4);
    EXPECT_EQ(tile.LogoNumber, 4);
    ASSERT_TRUE(tile.LogoImage->sprite);
    EXPECT_EQ(tile.LogoImage->sprite, PreloadedAssets::instance->Avatars.At(4));
    // A number outside the table clears the sprite; avatar 4 must not stay in view.
    tile.SetAvatarLogoNumber(100000);
    EXPECT_FALSE(tile.LogoImage->sprite) << "no picture past the table";
}

TEST_F(LogoTile, SelectionSetsOpacityAndBorder) {
    Enter("Teams");
    TeamLogo& tile = Tile(true);
    tile.SelectLogo();
    EXPECT_TRUE(tile.isSelected);
    EXPECT_FLOAT_EQ(tile.LogoImage->color.a, 1.0f);
    EXPECT_TRUE(tile.SelectionBorder->isShown);
    tile.DeselectLogo();
    EXPECT_FALSE(tile.isSelected);
    // A deselected tile is dimmed to alpha 100 of 255, about 0.39, not hidden.
    EXPECT_FLOAT_EQ(tile.LogoImage->color.a, 100.0f / 255.0f);
    EXPECT_FALSE(tile.SelectionBorder->isShown);
    TeamLogo& plain = Tile(false);
    plain.SelectLogo();
    EXPECT_TRUE(plain.isSelected) << "a tile without a border is selected all the same";
}

TEST_F(LogoTile, InTheTeamSceneAClickGoesToEachFormThatExists) {
    Enter("Teams");
    auto& create = engine::GameObject::Create("CreateForm").AddComponent<FormDouble<CreateTeamLogoHooks>>();
    TeamLogo& tile = Tile();
    tile.SetLogoNumber(7);
    tile.SelectButton->onClick.Invoke();
    EXPECT_EQ(create.chosen, std::vector<int>{7}) << "the edit form does not exist yet and is skipped";
    // This form appears after the tile was set up, yet the next click reaches it. The forms must
    // therefore be looked up at the click, not once when the tile starts.
    auto& edit = engine::GameObject::Create("EditForm").AddComponent<FormDouble<TeamEditLogoHooks>>();
    tile.SelectButton->onClick.Invoke();
    EXPECT_EQ(create.chosen, (std::vector<int>{7, 7}));
    EXPECT_EQ(edit.chosen, std::vector<int>{7});
    // In this scene the call changes nothing: the third click still delivers 7 to the edit form
    // exactly once, which makes two entries.
    tile.SetAvatarCallFunction();
    tile.SelectButton->onClick.Invoke();
    EXPECT_EQ(edit.chosen, (std::vector<int>{7, 7})) << "outside the registration scenes avatars are not wired";
}

TEST_F(LogoTile, InTheRegistrationSceneAClickChoosesTheAvatarAndLeavesTheTeamFormsAlone) {
    Enter("Registration");
    auto& create = engine::GameObject::Create("CreateForm").AddComponent<FormDouble<CreateTeamLogoHooks>>();
    engine::GameObject& screenObject = engine::GameObject::Create("RegisterScreen");
    RegisterScreen& screen = screenObject.AddComponent<RegisterScreen>();
    TeamLogo& first = Tile();
    TeamLogo& second = Tile();
    // The position in this list decides the choice, counted from 1: a click on the second tile
    // gives AvatarSelected 2. SetUpLogos comes after the assignment because it works on this list.
    screen.avatars = {engine::Handle<TeamLogo>(&first), engine::Handle<TeamLogo>(&second)};
    screen.SetUpLogos();
    second.SelectButton->onClick.Invoke();
    EXPECT_EQ(screen.AvatarSelected, 2);
    EXPECT_TRUE(second.isSelected);
    EXPECT_FALSE(first.isSelected);
    EXPECT_TRUE(create.chosen.empty());
    // A frame is stepped after Destroy, so the screen is really gone when the click comes. The
    // tile outlives it and must cope with that.
    engine::GameObject::Destroy(&screenObject);
    frames.Step();
    first.SelectButton->onClick.Invoke();  // the screen is gone: the click does nothing
    EXPECT_FALSE(first.isSelected);
}

TEST_F(LogoTile, OutsideTheTeamAndRegistrationScenesATileHasNoClickActions) {
    Enter("Homescreen");
    TeamLogo& tile = Tile();
    // Counting listeners says more than a click without effect would: nothing is attached at all,
    // neither by the set-up nor by SetAvatarCallFunction.
    EXPECT_EQ(tile.SelectButton->onClick.ListenerCount(), 0u);
    tile.SetAvatarCallFunction();
    EXPECT_EQ(tile.SelectButton->onClick.ListenerCount(), 0u);
}

}  // namespace
