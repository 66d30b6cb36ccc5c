// Every modal screen and window of the client, in the scenes the client builds: opened over
// its screen, it lays a backdrop over the whole window at every window shape, and a tap
// anywhere beside its own controls lands on the modal, never on the screen beneath.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/client.h"
#include "app/script_driver.h"
#include "engine/game_object.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "engine/ui/hit_test.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "home/home_fixture.h"
#include "home/modal_open.h"
#include "presentation/ui_factory.h"
#include "presentation/ui_window.h"
#include "support/contrast_check.h"
#include "tournament_flow/tournament_fixture.h"

namespace home_test {
namespace {

using engine::GameObject;

struct Size {
    int width, height;
};
// The widths over the heights are 1.78, 1.33 and 2.33, so a backdrop laid out for one shape only
// would leave a strip bare at another.
constexpr Size kShapes[] = {{1280, 720}, {1024, 768}, {2520, 1080}};

// The backdrop of the open modal `root`: present, active, over the whole window, and the
// topmost catch of a tap at every point beside the modal's controls.
::testing::AssertionResult CoversAndCatches(GameObject& root, const std::vector<engine::Vector2>& beside) {
    // The checks go from cheap to costly, and each relies on the one before: the object must be
    // found before it can be asked whether it is active, and the image must exist before its
    // fields are read.
    GameObject* backdrop = FindIn(root, UiFactory::kModalBackdrop);
    if (!backdrop) return ::testing::AssertionFailure() << "no " << UiFactory::kModalBackdrop;
    if (!backdrop->activeInHierarchy()) return ::testing::AssertionFailure() << "backdrop not active";
    const engine::Image* image = backdrop->GetComponent<engine::Image>();
    // An alpha of 0.75 is the lowest that passes. An image with raycastTarget off would dim the
    // screen but let a tap through, so both are asked for.
    if (!image || !image->raycastTarget || image->color.a < 0.75f)
        return ::testing::AssertionFailure() << "backdrop neither dims nor catches taps";
    // The first shape that fails returns from inside the loop and leaves the window at that size.
    // The fixture's TearDown puts the size back in that case.
    for (const Size& s : kShapes) {
        engine::Screen::SetSize(s.width, s.height);
        // The rectangle is read after SetSize, because it has to be the one for this shape and not
        // for the shape before it.
        const engine::ScreenRect r = engine::RectTransform::Of(*backdrop).GetScreenRect();
        // Half a pixel of slack on each side allows for rounding in the layout. At 1280x720 the
        // right edge has to reach at least 1279.5 and the bottom edge 719.5.
        if (r.x > 0.5f || r.y > 0.5f || r.x + r.width < s.width - 0.5f || r.y + r.height < s.height - 0.5f)
            return ::testing::AssertionFailure() << "at " << s.width << "x" << s.height << " the backdrop covers "
                                                 << r.x << "," << r.y << " " << r.width << "x" << r.height;
        // The four corners and the middles of two edges, a few pixels inside the window. At
        // 1280x720 these include 1277,717 and 640,2.
        std::vector<engine::Vector2> points = {{2, 2},
                                               {s.width - 3.0f, 2},
                                               {2, s.height - 3.0f},
                                               {s.width - 3.0f, s.height - 3.0f},
                                               {s.width * 0.5f, 2},
                                               {2, s.height * 0.5f}};
        // The points of `beside` are fractions of the window, so one list serves every shape:
        // {0.03, 0.3} becomes 38.4,216 at 1280x720 and 75.6,324 at 2520x1080.
        for (engine::Vector2 p : beside) points.push_back({p.x * s.width, p.y * s.height});
        for (engine::Vector2 p : points) {
            // The raycast is given the point alone and not the modal, so an object of the screen
            // beneath that wins the tap shows up here by name. A null hit is named "nothing" in
            // the message.
            GameObject* hit = engine::HitTest::Raycast(p);
            if (!Within(hit, root))
                return ::testing::AssertionFailure()
                       << "at " << s.width << "x" << s.height << " a tap at " << p.x << "," << p.y << " reaches "
                       << (hit ? hit->name() : std::string("nothing")) << " outside the modal";
        }
    }
    engine::Screen::SetSize(1920, 1080);
    return ::testing::AssertionSuccess();
}

// Shares the window size with every other test of the process through engine::Screen, which is why
// it has a TearDown of its own. CheckAll does the work for the lists of modals below.
class ModalScreens : public HomeFlow {
protected:
    void TearDown() override {
        // Runs after a failed assertion too, so a shape left over from CoversAndCatches does not
        // reach the next test.
        engine::Screen::SetSize(1920, 1080);
        HomeFlow::TearDown();
    }

    struct Case {
        const char* scene;
        const char* modal;
    };

    // The scene named in a case must be loaded by the time of the call. A modal that is not found
    // ends CheckAll at once and leaves the later cases unchecked, while the calling test goes on,
    // since the assertion returns from this method only.
    void CheckAll(app::Client& client, const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.scene) + " / " + c.modal);
            GameObject* root = FindInScene(client, c.scene, c.modal);
            ASSERT_NE(root, nullptr);
            Opened opened(*root);
            // A quarter in from the sides: beside every modal's panel, which the centre holds.
            EXPECT_TRUE(CoversAndCatches(*root, {{0.03f, 0.3f}, {0.97f, 0.7f}}));
            // Closed before the next case opens, since a modal left open could catch the taps
            // meant for the next one. The check above is an EXPECT so that a failure still gets
            // here.
            opened.Close();
        }
    }
};

TEST_F(ModalScreens, EveryModalOfTheHomeScreenHidesTheScreenAndTakesItsTaps) {
    app::Client client(Options(), trace, trace);
    // The routes are set before the client starts, because the way to the home screen already asks
    // the server.
    RouteKnownPlayer(server, Profile());
    StartAtHome(client);
    CheckAll(client, {{"Homescreen", "PrematchScreenGO"},
                      {"Homescreen", "PostmatchScreenGO"},
                      {"Homescreen", "SettingsScreen"},
                      {"Homescreen", "ProfileGO"},
                      {"Homescreen", "BoxDetailGO"},
                      {"Homescreen", "CardRevealGO"},
                      {"Homescreen", "BoxOpeningGO"},
                      {"Homescreen", "StageUpWindow"},
                      {"Homescreen", "ProgressScreenGO"},
                      {"Homescreen", "DisciplineSelectWindow"},
                      {"Homescreen", "ConfirmPlayWindow"},
                      {"Homescreen", "DialogRoot"},
                      {"Homescreen", "NotEnoughBackground"},
                      {"Homescreen", "InactivityWindow"},
                      {"Homescreen", "ErrorScreen"},
                      {"Homescreen", "ChallangeBoxScreen"},
                      {"Homescreen", "SkipConfirmWindow"}});
}

// Visits the loadouts and then the shop in one client, each by its button, and checks the windows
// of a scene while that scene is the active one.
TEST_F(ModalScreens, EveryModalOfTheOtherScreensHidesTheScreenAndTakesItsTaps) {
    app::Client client(Options(), trace, trace);
    RouteKnownPlayer(server, Profile());
    // An empty list of deals is enough here, since CheckAll opens the windows by name and not
    // through an offer.
    server.Route("getShopData.php", Reply::Ok(R"({"DailyDeals":[],"RotationPosition":1,"ResetTime":"2030-01-01 00:00:00"})"));
    StartAtHome(client);
    ASSERT_TRUE(Tap(client, "LoadoutsButton"));
    ASSERT_TRUE(RunUntil(client, [&] { return client.ActiveSceneName() == "Loadouts"; })) << trace.str();
    RunFor(client, 0.5);
    CheckAll(client, {{"Loadouts", "CardDetailWindow"},
                      {"Loadouts", "CardUpgradeWindow"},
                      {"Loadouts", "LevelUpWindow"},
                      {"Loadouts", "NotEnoughBackground"},
                      {"Loadouts", "InactivityWindow"},
                      {"Loadouts", "ErrorScreen"}});
    // The way to the shop leads back over the home screen, whose button opens it.
    ASSERT_TRUE(Tap(client, "HomeButton"));
    ASSERT_TRUE(RunUntil(client, [&] { return client.ActiveSceneName() == "Homescreen"; })) << trace.str();
    RunFor(client, 0.5);
    ASSERT_TRUE(Tap(client, "ShopButton"));
    ASSERT_TRUE(RunUntil(client, [&] { return client.ActiveSceneName() == "Shop"; })) << trace.str();
    RunFor(client, 0.5);
    CheckAll(client, {{"Shop", "BoxDetailShop"},
                      {"Shop", "ProcessingGO"},
                      {"Shop", "DialogRoot"},
                      {"Shop", "NotEnoughBackground"},
                      {"Shop", "BoxOpeningGO"},
                      {"Shop", "InactivityWindow"}});
}

// Opened through its own button over the live home screen, the tournaments screen hides it and
// takes its taps; so do its own windows.
TEST_F(ModalScreens, TheTournamentsScreenOpenedByItsButtonCoversTheHomeScreen) {
    app::Client client(Options(), trace, trace);
    // The tournaments open from the third stage on.
    RouteKnownPlayer(server, tournament_flow::StageThreeProfile());
    server.Route("tournamentData.php", Reply::Ok(nlohmann::json::array({tournament_flow::Running()}).dump()));
    StartAtHome(client);
    ASSERT_TRUE(Tap(client, "TournamentsButton"));
    // Both conditions are waited for, as the scene's name alone does not tell that the screen
    // object has registered its instance.
    ASSERT_TRUE(RunUntil(client, [&] {
        return client.ActiveSceneName() == "Tournaments" && TournamentsScreen::instance() != nullptr;
    })) << trace.str();
    RunFor(client, 0.5);
    GameObject* screen = engine::GameObject::Find("TournamentsScreen");
    ASSERT_NE(screen, nullptr);
    // The extra point is at the middle of the width, 640,432 at 1280x720. This screen has to catch
    // taps over its centre as well as along its edges.
    EXPECT_TRUE(CoversAndCatches(*screen, {{0.5f, 0.6f}}));
    // Nothing of the home screen is reached through it: its play button lies under the screen.
    GameObject* play = engine::GameObject::Find("PlayButton");
    // The button must still be found. Otherwise the null tap target expected next would only show
    // that the button is gone, not that it is covered.
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(app::ScriptDriver::TapTarget("PlayButton"), nullptr) << "the home screen shows through";
    CheckAll(client, {{"Tournaments", "TournamentInfoWindow"}, {"Tournaments", "RestartWindow"}});
}

// The texts of the home screen, and of each of its windows opened over it, read against what
// is drawn under them.
TEST_F(ModalScreens, TheTextsOfTheHomeScreenAndItsWindowsReadAgainstWhatLiesUnderThem) {
    app::Client client(Options(), trace, trace);
    RouteKnownPlayer(server, Profile());
    StartAtHome(client);
    const auto home = testing_support::LowContrastLabels();
    EXPECT_TRUE(home.empty()) << "the home screen:\n" << testing_support::Describe(home);
    // The list names the objects whose labels are read, which are not always the roots of the tap
    // tests: NotEnoughPopUp stands here for NotEnoughBackground there.
    for (const char* modal :
         {"PrematchScreenGO", "PostmatchScreenGO", "SettingsScreen", "ProfileGO", "BoxContentPanel", "StageUpWindow",
          "ProgressScreenGO", "DisciplineSelectWindow", "ConfirmPlayWindow", "NotEnoughPopUp", "InactivityWindow",
          "ErrorScreen", "ChallangeBoxScreen", "SkipConfirmWindow", "NonBox"}) {
        SCOPED_TRACE(modal);
        GameObject* root = FindInScene(client, "Homescreen", modal);
        ASSERT_NE(root, nullptr);
        Opened opened(*root);
        // Passing the root limits the reading to this window's labels, so a label of the home
        // screen cannot fail a window's case.
        const auto found = testing_support::LowContrastLabels(4.5f, root);
        EXPECT_TRUE(found.empty()) << testing_support::Describe(found);
        opened.Close();
    }
}

}  // namespace
}  // namespace home_test
