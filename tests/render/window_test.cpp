// The client in its desktop window, under SDL's offscreen video driver: each screen
// is drawn to a PNG and read back, and what a person would see is checked there.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "app/client.h"
#include "engine/audio.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/paths.h"
#include "engine/render/window.h"
#include "engine/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "engine/ui/scroll_list.h"
#include "engine/web_transport.h"
#include "fiveshot_version.h"
#include "presentation/confirmation_dialog.h"
#include "presentation/confirmation_dialog_builder.h"
#include "presentation/ui_factory.h"
#include "profile/my_ui_events.h"
#include "profile/register_screen.h"
#include "profile/remote_logger.h"
#include "profile/server_settings.h"
#include "render/picture_checks.h"
#include "support/client_fixture.h"
#include "support/fake_platform.h"
#include "support/fake_server.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace {

using engine::render::Picture;
using engine::render::Window;
using render_test::PixelRect;
using render_test::RectOf;
using testing_support::FakeServer;
using Reply = FakeServer::Reply;

// Draws the client, and small scenes built by hand, into an off-screen window, reads the pixels
// back and compares them with where the scene's objects say they stand. The client tests share one
// fixture: the fake server is given its replies, the client is started with a window attached, and
// frames run, each one polling events, stepping the game and presenting, until a condition holds.
// Clicks, text and keys are queued on the window and take effect in the frames run after them. The
// tests without a client own their runtime and window, and put the process-wide screen size back
// themselves.
std::unique_ptr<Window> OpenWindow() {
    // No display in CI: SDL draws into memory and plays into nothing.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // The last argument, 0, keeps a value that the environment already has, for this variable and
    // the one above, so a run can still be pointed at another driver from outside.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::render::WindowOptions options;
    options.software = true;
    options.dataRoot = engine::Paths::DataRoot().string();
    options.fontDir = FIVESHOT_FONT_DIR;
    std::string error;
    // A failed open gives a null pointer and puts the reason in error. The EXPECT only records
    // that, so each caller asserts on the pointer before using it.
    std::unique_ptr<Window> window = Window::Open(options, error);
    EXPECT_TRUE(window) << error;
    return window;
}

// Members are destroyed in reverse order, so the client, declared after the server, trace, log and
// platform, goes before them even without the reset in TearDown. Keep it below whatever it is
// started with.
class WindowRun : public ::testing::Test {
protected:
    testing_support::TempDir home;
    testing_support::TempDir shots;
    FakeServer server;
    std::ostringstream trace;
    testing_support::LogCapture log{true};
    testing_support::FakePlatform platform;
    std::unique_ptr<app::Client> client;
    // Borrowed: Start hands the owning pointer to the client. It is null before Start and must not
    // be used once the client is reset.
    Window* window = nullptr;

    void SetUp() override {
        platform.cloudSdk().dependencyStatus = engine::DependencyStatus::Unavailable;
        // The same constant is the second part of the version reply in RouteKnownPlayer, whose
        // test expects the client to reach the home screen.
        platform.deviceInfo().appVersion = FIVESHOT_VERSION;
        // This state and the event listeners are reached through static calls and outlive a test,
        // so what an earlier one left is dropped before the client starts.
        RemoteLogger::ResetForTests();
        MyUIEvents::RemoveAllListeners();
        server.Route("logError.php", Reply::Ok(""));
    }
    void TearDown() override {
        // The client goes first, while the server, trace and platform it was started with still
        // stand, and before the process-wide state below is put back.
        client.reset();
        // The screen size is static and a window can leave it changed; the next test in this
        // process must not inherit it.
        engine::Screen::SetSize(1920, 1080);
        engine::Log::SetEnabled(true);
        RemoteLogger::ResetForTests();
    }

    // Replies that the boot needs must be routed before this call, as Boot sets the client going.
    // The window is attached in between, so nothing started by Boot runs without a display.
    void Start() {
        app::Options options;
        options.fast = true;
        options.server = server.BaseUrl();
        // A directory of this test's own, so that nothing saved by one test is found by another.
        options.homeDir = home.Path().string();
        client = std::make_unique<app::Client>(options, trace);
        std::unique_ptr<Window> w = OpenWindow();
        ASSERT_TRUE(w);
        // Taken before the move below, which leaves w empty.
        window = w.get();
        client->SetDisplay(std::move(w));
        client->Boot();
    }

    // Frames as the window's --fast loop runs them: events, the frame, the picture.
    bool RunUntil(const std::function<bool()>& done, double gameSeconds = 20.0) {
        constexpr double frame = 1.0 / 60.0;
        // Two limits end the loop: gameSeconds on the runtime's unscaled clock, and a minute of
        // real time in case game time hardly moves. With no request in flight, the default of 20
        // seconds is about 1200 frames.
        const double end = client->runtime().unscaledTime() + gameSeconds;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        // The condition is asked before the first frame, so one that already holds costs no frame.
        // It is asked again before each later frame, which RunFrames relies on for its count.
        while (!done()) {
            // Running out of time is no failure here: the condition is asked one last time and its
            // answer returned, for the caller to check.
            if (client->runtime().unscaledTime() > end || std::chrono::steady_clock::now() > deadline) return done();
            if (!window->PollEvents()) return done();
            engine::WebTransport* transport = engine::WebTransport::Current();
            // With a request in flight, the game clock moves by the real time spent waiting, so
            // the game's timers do not run ahead of a server that answers in real time. A wait
            // that ends after 2 ms steps the game 0.002 seconds, not 0.0167. With nothing in
            // flight, a full sixtieth passes without any wait, which is what makes the run fast.
            if (transport != nullptr && transport->HasInFlight()) {
                const auto before = std::chrono::steady_clock::now();
                transport->WaitForActivity(frame);
                const double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count();
                client->Step(real, real);
            } else {
                client->Step(frame, frame);
            }
            window->Present();
        }
        return true;
    }
    // The counter goes up each time the condition is asked. With frames = 2 it compares 0, 1 and 2
    // with 2, so two frames run before it holds. RunUntil's limits still apply, and its result is
    // dropped.
    void RunFrames(int frames) {
        int n = 0;
        RunUntil([&] { return n++ >= frames; });
    }

    // The window's picture, through the PNG file that --screenshot writes.
    Picture Shot(const std::string& name) {
        const std::string path = (shots / (name + ".png")).string();
        std::string error;
        // A failed save or load is recorded but does not stop the test; the caller then gets
        // whatever picture the load returned. The shots directory belongs to one test, so names
        // need only differ within it.
        EXPECT_TRUE(window->SaveScreenshot(path, error)) << error;
        Picture p = engine::render::LoadPng(path, error);
        EXPECT_FALSE(p.empty()) << error;
        return p;
    }

    // A click of the mouse at a pixel of the window.
    void ClickAt(int x, int y) {
        // The coordinates are pixels of the window, the same measure RectOf gives. Press and
        // release are queued together, and the two frames give the interface time to act before
        // the caller checks.
        window->QueueMouse(Window::Mouse::Press, x, y);
        window->QueueMouse(Window::Mouse::Release, x, y);
        RunFrames(2);
    }

    // Starts the client and stops it at the version dialog. The reply has 0.0.1 as its second
    // part, where RouteKnownPlayer has it first and the build's own version second. The screen's
    // instance is null during the first frames, so the condition tests each pointer before
    // following it.
    RegisterScreen& HeldAtVersionCheck() {
        server.Route("checkVersion_android.php", Reply::Ok("none;0.0.1"));
        Start();
        EXPECT_TRUE(RunUntil([&] {
            RegisterScreen* s = RegisterScreen::instance.Get();
            return s != nullptr && s->VersionsGO && s->VersionsGO->activeSelf();
        }));
        return *RegisterScreen::instance.Get();
    }
};

// The object's own label is preferred to a child's. The result is a reference, so the object or
// something under it must have a label; the message names the object if none has.
const engine::Label& LabelIn(const engine::GameObject& o) {
    if (const auto* l = o.GetComponent<engine::Label>()) return *l;
    const engine::Label* found = o.GetComponentInChildren<engine::Label>();
    EXPECT_NE(found, nullptr) << o.name() << " has no label";
    return *found;
}

TEST_F(WindowRun, TheLoadingScreenShowsItsPercentageInsideTheLandscapeWindow) {
    // The delay of 30 seconds is longer than the 20 that RunUntil allows, so the loading screen is
    // still up when its picture is taken.
    server.Route("checkVersion_android.php", Reply::Ok("none").Delayed(30.0));
    Start();
    ASSERT_TRUE(RunUntil([] { return RegisterScreen::instance.Get() != nullptr; }));
    RunFrames(10);
    const Picture picture = Shot("loading");
    EXPECT_EQ(picture.width, window->width());
    EXPECT_EQ(picture.height, window->height());
    // Multiplied crosswise to stay in whole numbers: 1280 x 720 gives 11520 on both sides.
    EXPECT_EQ(picture.width * 9, picture.height * 16) << "a phone on its side, 16:9";

    // No frame runs between the shot and this read, so the label still holds the percentage that
    // was drawn, whatever it had reached.
    const engine::Label& percent = *RegisterScreen::instance->loadingPercentageText.Get();
    EXPECT_TRUE(
        render_test::TextShown(*window, picture, RectOf(percent.gameObject()), percent.PlainText(), percent.color));
    EXPECT_TRUE(render_test::NothingOutside(picture.width, picture.height));
}

TEST_F(WindowRun, TheVersionDialogDrawsItsTextsAndButtonAndTheButtonTakesAClickAtItsCentre) {
    // Set before the client starts, because the check at the end expects the Android store's
    // address.
    platform.deviceInfo().kind = engine::PlatformKind::Android;
    RegisterScreen& screen = HeldAtVersionCheck();
    RunFrames(5);
    const Picture picture = Shot("dialog");

    engine::GameObject& button = screen.UpdateButton->gameObject();
    const PixelRect at = RectOf(button);
    const engine::Label& caption = LabelIn(button);
    EXPECT_TRUE(
        render_test::TextShown(*window, picture, RectOf(caption.gameObject()), caption.PlainText(), caption.color));
    // The button's own colour is what covers most of where it stands.
    const engine::Image* face = button.GetComponent<engine::Image>();
    ASSERT_NE(face, nullptr);
    // Equality would be too strict: the face colour is held in floats, while the picture's comes
    // back from the whole-number samples of a PNG.
    EXPECT_LT(render_test::Distance(render_test::DominantColor(picture, at), face->color), 0.08f);
    EXPECT_TRUE(render_test::NothingOutside(picture.width, picture.height));

    // Beside the button nothing happens; at its centre the store opens.
    ClickAt(at.x - 20, at.y - 20);
    // The click landed twenty pixels outside the button's corner on both axes, so a hit area
    // larger than the button by that much would fail here.
    EXPECT_TRUE(platform.linkOpener().openedUrls.empty());
    ClickAt(at.x + at.w / 2, at.y + at.h / 2);
    // The whole list is compared, so a click that opened the store twice fails too.
    EXPECT_EQ(platform.linkOpener().openedUrls,
              std::vector<std::string>{ServerSettings::Current().AndroidStoreAddress});
}

// A player the server knows, for the whole road to the home screen.
void RouteKnownPlayer(FakeServer& server) {
    server.Route("checkVersion_android.php", Reply::Ok(std::string("0.0.1;") + FIVESHOT_VERSION));
    server.Route("what.php", Reply::Ok("Norway;12"));
    // An empty list still comes as an object with its key, here and in the list replies below, so
    // the client parses a complete document and merely has nothing to show.
    server.Route("getBoxesPreviews.php", Reply::Ok(R"({"BoxPreviews": []})"));
    server.Route("setActiveDeviceID.php", Reply::Ok(""));
    server.Route("setFirebaseID.php", Reply::Ok(""));
    server.Route("getPlayerProfile.php", Reply::Ok(R"({"userID": 42, "user_name": "Kari", "language": "en"})"));
    server.Route("getEquipment.php", Reply::Ok(R"({"equipList": []})"));
    server.Route("getCurrentChallange.php", Reply::Ok(R"({"Challange": []})"));
    server.Route("getShopData.php", Reply::Ok(R"({"DailyDeals": [], "ResetTime": "2030-01-01 00:00:00"})"));
    server.Route("getPlayerBoxes.php", Reply::Ok(R"({"boxList": []})"));
    server.Route("getStageRewards.php", Reply::Ok(R"({"StageInfo": []})"));
    server.Route("getSeasonRecap.php", Reply::Ok(""));
    server.Route("getNationRanking.php", Reply::Ok(R"({"PlayerInfo": []})"));
    server.Route("CountryColors.JSON", Reply::Ok(R"({"items": []})"));
}

TEST_F(WindowRun, TheHomeScreenWithTheConfirmationDialogOverItTakesTheYesAtItsCentre) {
    RouteKnownPlayer(server);
    Start();
    ASSERT_TRUE(RunUntil([&] { return client->ActiveSceneName() == "Homescreen"; }));
    RunFrames(10);
    const Picture home = Shot("home");
    EXPECT_TRUE(render_test::NothingOutside(home.width, home.height));

    // The game's one confirmation dialog, on the home scene's pop-up canvas.
    engine::GameObject& popups = engine::GameObject::Create(*client->runtime().scenes().GetActiveScene(), "Popups");
    UiFactory::RootCanvas(popups);
    engine::RectTransform::Of(popups).Stretch();
    ConfirmationDialog& dialog = ConfirmationDialogBuilder::Build(&popups);
    // Counts the calls, so the check at the end tells a YES that ran once from one that ran twice
    // or a dialog that merely closed.
    int yes = 0;
    dialog.ShowTextDialog("Leave the team?", "Leave", "YES", [&] { ++yes; });
    // Thirty frames are about half a second. The label and button rectangles used below are those
    // of the panel at rest, so the picture must not catch it still growing.
    RunFrames(30);  // the panel pops in
    const Picture picture = Shot("home-dialog");
    for (const engine::Label* label : {dialog.TopicText.Get(), dialog.YesText.Get()}) {
        ASSERT_NE(label, nullptr);
        SCOPED_TRACE(label->gameObject().name());
        EXPECT_TRUE(
            render_test::TextShown(*window, picture, RectOf(label->gameObject()), label->PlainText(), label->color));
    }
    EXPECT_TRUE(render_test::NothingOutside(picture.width, picture.height));
    const PixelRect button = RectOf(dialog.YesButton->gameObject());
    ClickAt(button.x + button.w / 2, button.y + button.h / 2);
    EXPECT_EQ(yes, 1);
    EXPECT_FALSE(dialog.IsOpen());
}

// The hub of a player the server knows well (stage 2, cards, news): its labels are drawn
// where the layout puts them, in the landscape window.
TEST_F(WindowRun, TheHomeHubDrawsItsLabelsInTheirRects) {
    // The qualified name picks the support library's player, not the function of the same name
    // above, whose lists are empty.
    testing_support::canned::RouteKnownPlayer(server, testing_support::canned::Profile());
    server.Route("setActiveDeviceID.php", Reply::Ok(""));
    server.Route("setFirebaseID.php", Reply::Ok(""));
    Start();
    ASSERT_TRUE(RunUntil([&] { return client->ActiveSceneName() == "Homescreen"; }));
    RunFrames(30);
    // (The news ticker's strip enters from beyond the right edge by design, so this screen is
    // not held to lie inside the window.)
    const Picture picture = Shot("hub");

    // Collected after the shot with no frame in between, so texts, colours and rectangles are
    // those that were drawn.
    const std::vector<engine::Label*> labels =
        client->runtime().scenes().GetActiveScene()->FindObjectsOfType<engine::Label>();
    // An empty `text` takes the label's own, which must not be empty (the venue is drawn at random).
    auto shown = [&](const std::string& object, const std::string& text) {
        for (const engine::Label* label : labels) {
            const std::string plain = label->PlainText();
            // The text is compared as well as the name, because several labels of the navigation
            // bar are all called Text. Empty labels are passed over even when no text is asked
            // for, so front() below always has a character to read.
            if (label->gameObject().name() != object || plain.empty() || (!text.empty() && plain != text)) continue;
            // An icon beside the text may reach into its leading blanks (the trophies and coins):
            // the text is looked for right of it.
            PixelRect rect = RectOf(label->gameObject());
            const engine::GameObject* parent = label->gameObject().parent();
            if (parent && plain.front() == ' ') {
                for (const auto& sibling : parent->children()) {
                    const auto* icon = sibling->GetComponent<engine::Image>();
                    // Only an icon that is drawn can cover the blanks, so siblings without a
                    // sprite or switched off are ignored.
                    if (!icon || !icon->sprite || !sibling->activeInHierarchy()) continue;
                    const PixelRect at = RectOf(*sibling);
                    // The icon must start left of the label, end inside it and share some of its
                    // height. With a label from 100 to 300 and an icon from 60 to 130, the width
                    // becomes 200 - 30 = 170 and x becomes 130, so the right edge stays at 300. A
                    // panel that spans the whole label ends beyond it and changes nothing.
                    if (at.x < rect.x && at.right() > rect.x && at.right() < rect.right() && at.y < rect.bottom() &&
                        at.bottom() > rect.y) {
                        // The width comes first, as it is worked out from the old x; after the
                        // move the difference would be zero.
                        rect.w -= at.right() - rect.x;
                        rect.x = at.right();
                    }
                }
            }
            return render_test::TextShown(*window, picture, rect, plain, label->color);
        }
        return ::testing::AssertionFailure() << "no active label " << object << " reads '" << text << "'";
    };
    // The team, trophies and coins of the profile; the stage reached; the play button with the
    // venue drawn for the free discipline; the navigation bar.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"TeamNameText", "Birk"}, {"TrophiesText", "  520"},
        {"CoinsText", "  250"},   {"StageNameText", "Snow Valley"},
        {"PlayText", "PLAY"},     {"PlayButtonResortText", ""},
        {"Text", "Shop"},         {"Text", "Cards"},
        {"Text", "Teams"},        {"Text", "Tournaments"},
        {"Text", "Trophy road"},  {"Text", "Settings"},
    };
    for (const auto& [object, text] : expected) EXPECT_TRUE(shown(object, text)) << object;
    EXPECT_FALSE(shown("StageNameText", "Ice Ridge")) << "a stage not reached is not the one shown";
}

TEST_F(WindowRun, TypedTextReachesTheInputFieldThatWasClicked) {
    RegisterScreen& screen = HeldAtVersionCheck();
    // The dialog is hidden and the form opened by hand, so the field can be used without a version
    // check that lets the client through.
    screen.VersionsGO->SetActive(false);
    engine::GameObject* form = screen.RegisterButton->gameObject().parent();
    ASSERT_NE(form, nullptr);
    form->SetActive(true);
    RunFrames(2);
    engine::GameObject* fieldObject = screen.nameInputText->gameObject().parent();
    ASSERT_NE(fieldObject, nullptr);
    auto* field = fieldObject->GetComponent<engine::InputField>();
    ASSERT_NE(field, nullptr);
    std::string ended;
    field->onEndEdit.AddListener([&](const std::string& t) { ended = t; });

    window->QueueText("Kari");  // before a click, typing goes nowhere
    RunFrames(1);
    // Text typed without focus is dropped, not kept for the field clicked later; otherwise the
    // final text would hold Kari twice.
    EXPECT_EQ(field->text(), "");
    const PixelRect at = RectOf(*fieldObject);
    ClickAt(at.x + at.w / 2, at.y + at.h / 2);
    window->QueueText("Kari");
    // This letter takes two bytes in UTF-8 and the Backspace must remove both: Kari, then the
    // letter, then Backspace, then n gives Karin. Removing one byte would leave a broken character
    // before the n.
    window->QueueText("ø");
    window->QueueKey(engine::Key::Backspace, true);
    window->QueueText("n");
    // Return ends the edit, and only then is the listener expected to have the finished text.
    window->QueueKey(engine::Key::Return, true);
    RunFrames(2);
    EXPECT_EQ(field->text(), "Karin");
    EXPECT_EQ(ended, "Karin");
}

TEST_F(WindowRun, TypedTextReachesAFieldThatAScreenHandedTheFocusWithoutAClick) {
    RegisterScreen& screen = HeldAtVersionCheck();
    screen.VersionsGO->SetActive(false);
    engine::GameObject* form = screen.RegisterButton->gameObject().parent();
    ASSERT_NE(form, nullptr);
    form->SetActive(true);
    RunFrames(2);
    engine::GameObject* fieldObject = screen.nameInputText->gameObject().parent();
    ASSERT_NE(fieldObject, nullptr);
    auto* field = fieldObject->GetComponent<engine::InputField>();
    ASSERT_NE(field, nullptr);
    // No click is queued in this test, so typing can reach the field only through the focus that
    // code gave it.
    field->ActivateInputField();
    window->QueueText("Ola");
    RunFrames(2);
    EXPECT_EQ(field->text(), "Ola");
    EXPECT_TRUE(field->isFocused());
}

}  // namespace

namespace {

// A scroll list and a mask cut what lies under them to their rectangles, and nothing else: a
// control drawn after one of them (a Back button beside a list) is whole.
TEST(WindowClip, AListOrAMaskCutsItsOwnContentAndNotTheSiblingsDrawnAfterIt) {
    auto window = OpenWindow();
    ASSERT_TRUE(window);
    // No client here: the test runs the frames and calls Draw itself, then reads the pixels
    // straight from the window.
    engine::Runtime runtime;
    engine::GameObject& canvas = engine::GameObject::Create("Canvas");
    UiFactory::RootCanvas(canvas);
    // Both ways of clipping go through the same scene and checks. Each pass destroys its screen,
    // so the second does not draw over the first.
    for (bool mask : {false, true}) {
        SCOPED_TRACE(mask ? "a mask" : "a scroll list");
        engine::GameObject& screen = UiFactory::FullScreen(&canvas, "Screen");
        engine::GameObject& view = UiFactory::Panel(&screen, "View", {0, 0}, {600, 300});
        if (mask) {
            view.AddComponent<engine::RectMask>();
        } else {
            auto& list = view.AddComponent<engine::ScrollList>();
            // The list is given the view's own rectangle as its viewport, which makes its cut the
            // same as the mask's.
            list.viewport = &engine::RectTransform::Of(view);
        }
        // Content that reaches beyond the view on the right.
        engine::Image& wide = UiFactory::Picture(&view, "Wide", "", {400, 0}, {600, 100});
        // Measured from the view's centre, the content spans 100 to 700 and the view ends at 300,
        // so 100 to 300 shows and the rest must be cut.
        wide.color = {0.1f, 0.1f, 0.9f, 1.0f};
        // Created after the view, so drawn after it, and placed well outside the view's rectangle:
        // a clip still in force would cut it away.
        engine::Label& back = UiFactory::Text(&screen, "BackText", "Back", {-700, 400}, {300, 100}, 60.0f);
        back.color = {0.0f, 0.0f, 0.0f, 1.0f};
        runtime.Frame(1.0 / 60.0);
        window->Draw();
        const Picture picture = window->ReadPixels();
        EXPECT_TRUE(render_test::TextShown(*window, picture, RectOf(back.gameObject()), "Back", back.color));
        // The content is cut at the view's right edge (x = 300 of 600 from the centre, in reference units).
        const PixelRect inside = RectOf(view);
        // The patch starts 20 pixels past the edge, and the one inside ends 10 pixels before it,
        // so neither touches the edge itself. Both lie at the view's middle height, where the
        // content is.
        const PixelRect beyond{inside.right() + 20, inside.y + inside.h / 2 - 10, 40, 20};
        EXPECT_LT(render_test::Distance(render_test::DominantColor(picture, {inside.right() - 40, beyond.y, 30, 20}),
                                        wide.color),
                  0.1f)
            << "inside the view the content shows";
        EXPECT_GT(render_test::Distance(render_test::DominantColor(picture, beyond), wide.color), 0.1f)
            << "beyond it, it is cut away";
        engine::GameObject::Destroy(&screen);
        // A frame follows Destroy so that the removal has taken hold before the next pass builds
        // its screen.
        runtime.Frame(1.0 / 60.0);
    }
    engine::GameObject::Destroy(&canvas);
    runtime.Frame(1.0 / 60.0);
    // The scene's objects are gone by now; the window follows, and the screen size is put back
    // last, as no fixture does it here.
    window.reset();
    engine::Screen::SetSize(1920, 1080);
}

TEST(WindowSound, ClipsWithAFileUnderDataSoundAndOthersStaySilent) {
    testing_support::LogCapture log(true);
    auto window = OpenWindow();
    ASSERT_TRUE(window);
    engine::Runtime runtime;
    engine::GameObject& object = engine::GameObject::Create("Speaker");
    auto& source = object.AddComponent<engine::AudioSource>();
    source.clip = engine::Audio::Clip("NoSuchClip");
    source.Play();
    // A name without a file still gives a clip that can be played; it must start no sound and not
    // fail.
    EXPECT_EQ(window->soundsPlaying(), 0);
    // The source's own clip is still the one without a file, so the sound counted next comes from
    // the argument alone.
    source.PlayOneShot(engine::Audio::Clip("ShootSound"));
    EXPECT_EQ(window->soundsPlaying(), 1) << "data/sounds/ShootSound.wav";
    source.clip = engine::Audio::Clip("AmbientWindSound");
    // Looping keeps the source's own sound from ending by itself, so the drop in the count below
    // is due to Stop.
    source.loop = true;
    source.Play();
    EXPECT_EQ(window->soundsPlaying(), 2);
    source.Stop();
    EXPECT_EQ(window->soundsPlaying(), 1) << "a stop ends the source's own sound, not the one-shot";
    engine::GameObject::Destroy(&object);
    runtime.Frame(1.0 / 60.0);
    window.reset();
    engine::Screen::SetSize(1920, 1080);
}

}  // namespace
