// The loading screen as a player meets it: the real client, headless, over the real
// transport against the fake game server.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/client.h"
#include "app/options.h"
#include "boxes_shop/box_preview_database.h"
#include "engine/game_object.h"
#include "engine/random.h"
#include "engine/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/hit_test.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "engine/web_transport.h"
#include "fiveshot_version.h"
#include "home_social/team_logo.h"
#include "presentation/preloaded_assets.h"
#include "profile/error_message.h"
#include "profile/my_ui_events.h"
#include "profile/player_manager.h"
#include "profile/register_screen.h"
#include "profile/remote_logger.h"
#include "profile/server_settings.h"
#include "support/damaged_replies.h"
#include "support/fake_platform.h"
#include "support/fake_server.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace {

using testing_support::FakeServer;
using Reply = FakeServer::Reply;

// No ban key here, unlike the ban test's reply, so a start-up or registration that receives this
// profile treats the player as accepted.
constexpr const char* kProfile = R"({"userID": 42, "user_name": "Kari", "nationality": 12, "language": "en"})";

class LoadingScreen : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the client goes before the platform, the trace
    // stream it was given by reference and the server it talks to.
    testing_support::TempDir home;
    FakeServer server;
    std::ostringstream trace;
    testing_support::LogCapture log{true};
    testing_support::FakePlatform platform;
    std::unique_ptr<app::Client> client;

    // Listeners and logger state are static and outlive a test, so they are cleared before a
    // client exists. A derived fixture has to run this before it starts one.
    void SetUp() override {
        platform.cloudSdk().dependencyStatus = engine::DependencyStatus::Unavailable;
        // The version check compares the server's list with this value: "0.0.1;" followed by
        // FIVESHOT_VERSION passes, "none;0.0.1" does not.
        platform.deviceInfo().appVersion = FIVESHOT_VERSION;
        RemoteLogger::ResetForTests();
        MyUIEvents::RemoveAllListeners();
        server.Route("logError.php", Reply::Ok(""));
    }
    void TearDown() override {
        // The client goes first, while the server and platform still exist and before the static
        // state below is reset under it.
        client.reset();
        // The timeout override is static too. The damaged-reply test sets it, and without this
        // line it would carry over into later tests in the same process.
        ServerSettings::OverrideRequestTimeout(0.0);
        engine::Log::SetEnabled(true);
        RemoteLogger::ResetForTests();
    }

    // Routes that the start-up needs belong before this call, because Boot sets the client going.
    // The home directory is the fixture's own temporary one, so no saved state comes from another
    // test.
    void Start() {
        app::Options options;
        options.headless = true;
        options.fast = true;
        options.server = server.BaseUrl();
        options.homeDir = home.Path().string();
        client = std::make_unique<app::Client>(options, trace);
        client->Boot();
    }

    // Frames as --fast runs them; `each` is called after every frame.
    bool RunUntil(const std::function<bool()>& done, double gameSeconds = 20.0,
                  const std::function<void()>& each = {}) {
        constexpr double frame = 1.0 / 60.0;
        // Two limits apply: game time on the client's own clock, and 40 real seconds in case that
        // clock hardly moves. With nothing in flight, 20 game seconds are about 1200 steps of 1/60
        // and pass as fast as the machine can run them.
        const double end = client->runtime().unscaledTime() + gameSeconds;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(40);
        while (!done()) {
            // Running out of time is not a failure in itself: the condition is asked once more and
            // its answer returned, so the caller has to assert on the result.
            if (client->runtime().unscaledTime() > end || std::chrono::steady_clock::now() > deadline) return done();
            engine::WebTransport* transport = engine::WebTransport::Current();
            // The fake server's delays pass in real time. While a request is in flight the game
            // therefore advances by the real time waited; fixed steps would race ahead and could
            // use up the game-time limit before a 0.3 s reply arrived.
            if (transport != nullptr && transport->HasInFlight()) {
                const auto before = std::chrono::steady_clock::now();
                transport->WaitForActivity(frame);
                const double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count();
                client->Step(real, real);
            } else {
                client->Step(frame, frame);
            }
            // Runs after the step, so the callback sees the finished frame but not the state
            // before the first one. The default is an empty function, hence the test.
            if (each) each();
        }
        return true;
    }
    // The condition is never met, so this steps until the game time is used up: 0.5 is about 30
    // idle frames. The false result is expected and dropped.
    void RunFor(double seconds) {
        RunUntil([] { return false; }, seconds);
    }

    // The start-up held at the version check, with the loading screen up.
    RegisterScreen& HeldAtVersionCheck() {
        // Neither entry equals the client's version, so the start-up stops with the version panel
        // open and no downloads move the bar or change the scene behind the test's back.
        server.Route("checkVersion_android.php", Reply::Ok("none;0.0.1"));
        Start();
        // EXPECT rather than ASSERT, because gtest's fatal assertions return without a value and
        // cannot be used in a function that returns a reference.
        EXPECT_TRUE(RunUntil([&] {
            RegisterScreen* s = RegisterScreen::instance.Get();
            return s != nullptr && s->VersionsGO && s->VersionsGO->activeSelf();
        }));
        return *RegisterScreen::instance.Get();
    }

    // Goes through the hit test instead of calling the listeners, so the button must really be
    // reachable on screen. False means either that there is no button or that nothing took the
    // click.
    static bool Click(const engine::Handle<engine::Button>& button) {
        return button && engine::HitTest::Click(button->gameObject()) != nullptr;
    }
};

// --- loading bar and tips ---------------------------------------------------------------------

TEST_F(LoadingScreen, TheBarFillsInSeventhsAsTheStartUpDownloadsArrive) {
    // Every catalogue answers at its own time, so each seventh can be seen on its own.
    server.Route("checkVersion_android.php", Reply::Ok(std::string("0.0.1;") + FIVESHOT_VERSION));
    server.Route("what.php", Reply::Ok("Norway;12"));
    server.Route("getBoxesPreviews.php", Reply::Ok(R"({"BoxPreviews": []})"));
    server.Route("getPlayerProfile.php", Reply::Ok(kProfile));
    // Six replies are spaced 0.3 s apart, from 0.3 to 1.8. That gap leaves the bar time to come to
    // rest on one value before the next download moves it.
    server.Route("getEquipment.php", Reply::Ok(R"({"equipList": []})").Delayed(0.3));
    server.Route("getCurrentChallange.php", Reply::Ok(R"({"Challange": []})").Delayed(0.6));
    server.Route("getShopData.php", Reply::Ok(R"({"ResetTime": "2030-01-01 00:00:00"})").Delayed(0.9));
    server.Route("getPlayerBoxes.php", Reply::Ok(R"({"boxList": []})").Delayed(1.2));
    server.Route("getStageRewards.php", Reply::Ok(R"({"StageInfo": []})").Delayed(1.5));
    server.Route("CountryColors.JSON", Reply::Ok(R"({"items": []})").Delayed(1.8));
    server.Route("getSeasonRecap.php", Reply::Ok(""));
    server.Route("getNationRanking.php", Reply::Ok(R"({"MyPosition": 1, "PlayerInfo": []})"));
    server.Route("setFirebaseID.php", Reply::Ok(""));
    server.Route("setActiveDeviceID.php", Reply::Ok(""));
    Start();

    // The values the percentage rested at for a few frames, in order.
    std::vector<std::string> settled;
    std::string last;
    int sameFrames = 0;
    // Passed to RunUntil as the per-frame callback. It tells resting values from those the text
    // only passes through on its way, such as 20 % between 14 % and 29 %.
    auto sample = [&] {
        RegisterScreen* screen = RegisterScreen::instance.Get();
        if (screen == nullptr || !screen->loadingPercentageText) return;
        const std::string shown = screen->loadingPercentageText->text();
        // A new text starts at 0, so a count of 4 is its fifth frame in a row. Testing for exactly
        // 4 records a rest once, however long it lasts.
        sameFrames = shown == last ? sameFrames + 1 : 0;
        last = shown;
        if (sameFrames == 4 && (settled.empty() || settled.back() != shown)) settled.push_back(shown);
    };
    ASSERT_TRUE(RunUntil([&] { return client->ActiveSceneName() == "Homescreen"; }, 30.0, sample)) << trace.str();
    // Each is k/7 rounded to a whole number: 1/7 is 14.29 and gives 14, 2/7 is 28.57 and gives 29,
    // 6/7 is 85.71 and gives 86.
    const std::vector<std::string> sevenths{"14 %", "29 %", "43 %", "57 %", "71 %", "86 %"};
    std::vector<std::string> seen;
    // The bar also rests at 0 % before the first download arrives, which is not one of the
    // sevenths.
    for (const std::string& value : settled) {
        if (value != "0 %") seen.push_back(value);
    }
    if (!seen.empty() && seen.back() == "100 %") {
        seen.pop_back();  // the last seventh may or may not settle before the scene changes
    }
    EXPECT_EQ(seen, sevenths) << "one seventh per download, in the order they arrived";
}

TEST_F(LoadingScreen, ThePercentageFollowsTheBarToTheNearestWholeNumber) {
    RegisterScreen& screen = HeldAtVersionCheck();
    // 3/7 is 42.86 %, so 43 also rules out cutting off the decimals. The text catches up over
    // frames, which is why half a second is run before reading it.
    screen.UpdateLoadingBar(3.0f / 7.0f);
    RunFor(0.5);
    EXPECT_EQ(screen.loadingPercentageText->text(), "43 %");
    screen.UpdateLoadingBar(1.0f);
    RunFor(0.5);
    EXPECT_EQ(screen.loadingPercentageText->text(), "100 %");
    // 0.125 is exact in binary, so this is a true half: 12.5 becomes 13, where rounding to even
    // would give 12.
    EXPECT_EQ(RegisterScreen::PercentageText(0.125f), "13 %") << "halves away from zero";
    EXPECT_EQ(RegisterScreen::PercentageText(0.0f), "0 %");
}

TEST_F(LoadingScreen, OverManyStartsEveryTipIsShown) {
    RegisterScreen& screen = HeldAtVersionCheck();
    std::set<std::string> shown{screen.LoadingTipText->text()};
    // A fixed seed makes the 300 draws the same on each run, so the test cannot fail by bad luck.
    engine::Random::InitState(7);
    for (int i = 0; i < 300; ++i) {
        // A fresh screen wired before it wakes, as the scene builder does it.
        engine::GameObject& object = engine::GameObject::Create("ExtraScreen");
        // Inactive until the label is wired: the tip is chosen on waking, and the text is read
        // straight after activation without a frame in between.
        object.SetActive(false);
        RegisterScreen& extra = object.AddComponent<RegisterScreen>();
        engine::Label& tip = engine::GameObject::Create("Tip", &object).AddComponent<engine::Label>();
        extra.LoadingTipText = &tip;
        // Cleared on each round so that the extra screen wakes with no other screen registered as
        // the instance.
        RegisterScreen::instance.Reset();
        object.SetActive(true);
        shown.insert(tip.text());
        engine::GameObject::Destroy(&object);
    }
    // Puts the client's own screen back, since the loop left the static instance pointing
    // elsewhere.
    RegisterScreen::instance = &screen;
    // Equal size together with the loop below means the set holds exactly the listed tips: none
    // missing, none foreign and none listed twice.
    EXPECT_EQ(shown.size(), RegisterScreen::LoadingTips.size());
    for (const char* tip : RegisterScreen::LoadingTips) EXPECT_TRUE(shown.count(tip)) << tip;
}

// --- end states --------------------------------------------------------------------------------

TEST_F(LoadingScreen, VersionMismatchShowsThePanelAndItsButtonOpensTheStoreOfThePlatform) {
    // An empty address stands for a platform on which the button opens no link.
    struct Case {
        engine::PlatformKind kind;
        std::string opened;
    };
    const std::vector<Case> cases{{engine::PlatformKind::Android, ServerSettings::Current().AndroidStoreAddress},
                                  {engine::PlatformKind::IPhone, ServerSettings::Current().AppleStoreAddress},
                                  {engine::PlatformKind::Desktop, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::PlatformKindName(c.kind));
        // Set before the client is started, so that the whole start-up of this round runs on the
        // chosen platform.
        platform.deviceInfo().kind = c.kind;
        // The fake platform outlives each round's client, so links opened in the previous round
        // would otherwise still be listed.
        platform.linkOpener().openedUrls.clear();
        RegisterScreen& screen = HeldAtVersionCheck();
        // The reply was "none;0.0.1", yet 0.0.1 follows the label directly: the "none" entry is
        // not shown there as a version.
        EXPECT_NE(screen.VersionsText->text().find("Supported version(s): 0.0.1"), std::string::npos);
        // The click is tried on each platform, as it stands first in the condition, but it has to
        // land only where a store link is expected.
        ASSERT_TRUE(Click(screen.UpdateButton) || c.opened.empty());
        if (c.opened.empty()) {
            EXPECT_TRUE(platform.linkOpener().openedUrls.empty()) << "elsewhere the button keeps its listeners";
        } else {
            EXPECT_EQ(platform.linkOpener().openedUrls, std::vector<std::string>{c.opened});
        }
        EXPECT_EQ(client->ActiveSceneName(), "Registration");
        // Repeats the clean-up between tests, because the next round boots a new client in the
        // same process.
        client.reset();
        MyUIEvents::RemoveAllListeners();
        RemoteLogger::ResetForTests();
    }
}

TEST_F(LoadingScreen, ABannedPlayerSeesTheBanWindowWithTheAccountId) {
    // A single version with no semicolon is a valid list too, so the start-up passes the check and
    // gets as far as the profile.
    server.Route("checkVersion_android.php", Reply::Ok(FIVESHOT_VERSION));
    server.Route("what.php", Reply::Ok("Norway;12"));
    server.Route("getBoxesPreviews.php", Reply::Ok(R"({"BoxPreviews": []})"));
    server.Route("setActiveDeviceID.php", Reply::Ok(""));
    server.Route("getPlayerProfile.php", Reply::Ok(R"({"userID": 9031, "ban": true})"));
    Start();
    ASSERT_TRUE(RunUntil([&] {
        RegisterScreen* s = RegisterScreen::instance.Get();
        return s != nullptr && s->BanWindow->activeSelf();
    })) << trace.str();
    RegisterScreen& screen = *RegisterScreen::instance.Get();
    EXPECT_EQ(screen.accountIDtext->text(), "Account ID: 9031");
    // Gives the start-up two more seconds in which it could wrongly move on; the scene must still
    // be the same afterwards.
    RunFor(2.0);
    EXPECT_EQ(client->ActiveSceneName(), "Registration");
    // No frame is stepped between the click and the next check, so the quit request has to be made
    // by the click itself.
    EXPECT_TRUE(Click(screen.QuitButton));
    EXPECT_TRUE(client->ShouldQuit());
}

// --- the register form -----------------------------------------------------------------------

class RegisterForm : public LoadingScreen {
protected:
    // Both pointers refer to objects in the running client and own nothing; they are dead once
    // TearDown resets it.
    RegisterScreen* screen = nullptr;
    engine::GameObject* assets = nullptr;

    void SetUp() override {
        LoadingScreen::SetUp();
        screen = &HeldAtVersionCheck();
        // The picture tables the avatar tiles show.
        assets = &engine::GameObject::Create("PreloadedAssets");
        assets->AddComponent<PreloadedAssets>();
        // Hidden so that the panel left open by the held version check cannot take clicks meant
        // for the form.
        screen->VersionsGO->SetActive(false);
        engine::GameObject* form = screen->RegisterButton->gameObject().parent();
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs on a
        // half-prepared form.
        ASSERT_NE(form, nullptr);
        form->SetActive(true);
        client->Step(1.0 / 60.0, 1.0 / 60.0);
        screen->SetUpLogos();
        // The start-up was held before it could supply these, so they are set by hand. The
        // registration test expects both values in the posted form.
        PlayerManager::Instance()->countryName = "Norway;12";
        PlayerManager::Instance()->deviceID = "device-7";
        // Drops the start-up's own requests, so the tests count from zero.
        server.ClearRequests();
    }

    // The input field sits on the parent of the text label. A failed assertion here leaves only
    // this helper, not the calling test.
    void Type(const std::string& name) {
        auto* input = screen->nameInputText->gameObject().parent()->GetComponent<engine::InputField>();
        ASSERT_NE(input, nullptr);
        input->SubmitText(name);
    }
    // Tile numbers start at 1 and the list at 0, so Tile(5) is avatars[4]. A number outside the
    // list is not checked for.
    TeamLogo& Tile(int number) { return *screen->avatars[static_cast<std::size_t>(number - 1)].Get(); }
    // True as soon as the server has received a request, whether or not its answer has reached the
    // client.
    bool RegisterRequestDone() const { return !server.RequestsTo("register.php").empty(); }
};

TEST_F(RegisterForm, TilesAreNumberedAndAClickChoosesItsAvatar) {
    EXPECT_EQ(screen->AvatarSelected, 1);
    EXPECT_TRUE(Tile(1).isSelected);
    ASSERT_TRUE(engine::HitTest::Click(Tile(5).gameObject()) != nullptr);
    EXPECT_EQ(screen->AvatarSelected, 5);
    for (std::size_t i = 0; i < screen->avatars.size(); ++i) {
        const TeamLogo& tile = *screen->avatars[i].Get();
        SCOPED_TRACE(tile.LogoNumber);
        EXPECT_EQ(tile.LogoNumber, static_cast<int>(i) + 1);
        EXPECT_EQ(tile.isSelected, tile.LogoNumber == 5);
        // The chosen tile is opaque, the others are dimmed to an alpha of 100/255, about 0.39.
        EXPECT_FLOAT_EQ(tile.LogoImage->color.a, tile.LogoNumber == 5 ? 1.0f : 100.0f / 255.0f);
    }
    // Checked first, since the comparison below would also hold if both sprites were empty.
    ASSERT_TRUE(screen->Avatar->sprite);
    EXPECT_EQ(screen->Avatar->sprite, PreloadedAssets::instance->Avatars.At(5));
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "Selected logo number: 5"));

    // The number and the display part ways here: AvatarSelected stays 5, while the picture is
    // emptied and no tile remains marked.
    screen->SelectTeamLogo(999);
    EXPECT_EQ(screen->AvatarSelected, 5) << "a number no tile carries changes nothing";
    EXPECT_FALSE(screen->Avatar->sprite) << "and shows no picture from past the table";
    for (const auto& tile : screen->avatars) EXPECT_FALSE(tile->isSelected);
}

TEST_F(RegisterForm, AShortNameOnlyWarnsAndSendsNothing) {
    // "Ål" has two characters but three bytes in UTF-8, so a check that counted bytes would let it
    // through.
    for (const char* name : {"", "Al", "Ål"}) {
        SCOPED_TRACE(name);
        Type(name);
        ASSERT_TRUE(Click(screen->RegisterButton));
        // Long enough for the warning to become visible and for a wrongly sent request to show up
        // at the server.
        RunFor(0.2);
        EXPECT_EQ(screen->WarningText->text(), "Username must be at least 3 characters long.");
        EXPECT_GT(screen->WarningText->color.a, 0.5f);
        EXPECT_TRUE(screen->RegisterButton->interactable);
        EXPECT_FALSE(RegisterRequestDone());
    }
    RunFor(3.5);
    EXPECT_FLOAT_EQ(screen->WarningText->color.a, 0.0f) << "the warning fades out";
}

TEST_F(RegisterForm, ARegistrationPostsTheFormAndDownloadsTheWholeProfile) {
    server.Route("register.php", Reply::Ok("Success"));
    server.Route("getPlayerProfile.php", Reply::Ok(kProfile));
    // Calls the listeners directly, without the hit test; reaching a tile by a real click is
    // covered by the tile test.
    Tile(3).SelectButton->onClick.Invoke();
    Type("Kari");
    ASSERT_TRUE(Click(screen->RegisterButton));
    // No frame has run since the click, so the button is locked within the click itself and a
    // second press cannot slip in.
    EXPECT_FALSE(screen->RegisterButton->interactable) << "one request at a time";
    // The profile is asked for only after a confirmed registration, so this request shows that
    // "Success" was accepted.
    ASSERT_TRUE(RunUntil([&] { return !server.RequestsTo("getPlayerProfile.php").empty(); })) << trace.str();
    const auto sent = server.RequestsTo("register.php");
    ASSERT_EQ(sent.size(), 1u);
    // Compares vectors, so the order of the fields counts as well as their names.
    EXPECT_EQ(sent[0].FieldNames(),
              (std::vector<std::string>{"user_name", "deviceID", "nationality", "firebaseID", "avatar"}));
    EXPECT_EQ(sent[0].Field("user_name"), "Kari");
    EXPECT_EQ(sent[0].Field("deviceID"), "device-7");
    // The stored country text is sent whole, not just the number after the semicolon.
    EXPECT_EQ(sent[0].Field("nationality"), "Norway;12");
    EXPECT_EQ(sent[0].Field("avatar"), "3");
}

TEST_F(RegisterForm, ATakenNameOrAFailedRequestStopsAndTheFormCanBeUsedAgain) {
    struct Case {
        const char* what;
        Reply reply;
        std::string warning;  // empty: the error panel instead
    };
    const std::vector<Case> cases{
        {"taken", Reply::Ok("Error: username is already taken"), "Username already taken."},
        {"other error reply", Reply::Ok("Error: database busy"), "Error: database busy"},
        {"refusal in markup", Reply::Ok("Error: <color=red>no</color>"), "Error: <color=red>no</color>"},
        {"server error", Reply::Status(500, "boom"), ""},
        {"dropped", Reply::Dropped(), ""},
    };
    server.Route("getPlayerProfile.php", Reply::Ok(kProfile));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server.ClearRequests();
        server.Route("register.php", c.reply);
        // Without hiding it, the "dropped" case would pass on the panel left open by "server
        // error". The instance may still be null before the first error, hence the test.
        if (ErrorMessage* panel = ErrorMessage::instance.Get()) panel->GO->SetActive(false);
        screen->WarningText->SetText("");
        Type("Kari");
        ASSERT_TRUE(Click(screen->RegisterButton));
        // The click has already locked the button, so this waits for the reply to be handled
        // instead of succeeding at once.
        ASSERT_TRUE(RunUntil([&] { return screen->RegisterButton->interactable; })) << "the form is usable again";
        // Leaves a second for a mistaken profile request to reach the server before its absence is
        // checked.
        RunFor(1.0);
        EXPECT_TRUE(server.RequestsTo("getPlayerProfile.php").empty()) << "nobody was registered";
        if (c.warning.empty()) {
            ASSERT_NE(ErrorMessage::instance.Get(), nullptr);
            EXPECT_TRUE(ErrorMessage::instance->GO->activeSelf());
        } else {
            // A taken name gets the client's own wording; the other error replies appear exactly
            // as sent, tags included.
            EXPECT_EQ(screen->WarningText->text(), c.warning);
            EXPECT_FALSE(screen->WarningText->richText) << "the server's words, never its markup";
        }
    }
}

// Only the server's confirmation registers: every damaged or unreadable reply shows the panel,
// asks for no profile (the server does not know the player) and leaves the form usable.
TEST_F(RegisterForm, EveryReplyButTheConfirmationShowsThePanelAndKeepsTheFormUsable) {
    // Limits how long a reply that does not arrive can hold the form; TearDown sets the override
    // back to 0.0.
    ServerSettings::OverrideRequestTimeout(testing_support::kDamageTimeoutSeconds);
    testing_support::DamagedRoute registration(server, "register.php", "Success");
    server.Route("getPlayerProfile.php", Reply::Ok(kProfile));
    int sent = 0;
    for (const testing_support::Damage& damage : testing_support::AllDamage()) {
        const Reply reply = damage.Make("Success");
        // Some damage leaves this short reply whole. That would be a real confirmation and
        // register the player, so such entries are skipped.
        if (reply.status == 200 && !reply.drop && reply.delaySeconds == 0.0 && reply.body == "Success") continue;
        SCOPED_TRACE(damage.name);
        registration.Set(&damage);
        if (ErrorMessage* panel = ErrorMessage::instance.Get()) panel->GO->SetActive(false);
        Type("Kari");
        ASSERT_TRUE(screen->RegisterButton->interactable);
        ASSERT_TRUE(Click(screen->RegisterButton));
        ++sent;
        // Requests are not cleared between rounds, so the total must match the clicks so far:
        // after the third click, three. This also makes sure that the button is checked only once
        // the request has arrived.
        ASSERT_TRUE(RunUntil([&] { return server.RequestsTo("register.php").size() == static_cast<std::size_t>(sent); }));
        ASSERT_TRUE(RunUntil([&] { return screen->RegisterButton->interactable; }, 30.0)) << "the form is usable again";
        RunFor(0.5);
        EXPECT_TRUE(ErrorMessage::IsShown()) << "no confirmation is no registration";
        EXPECT_TRUE(server.RequestsTo("getPlayerProfile.php").empty()) << "nobody was registered";
        EXPECT_EQ(client->ActiveSceneName(), "Registration");
    }
    registration.Set(nullptr);
}

TEST_F(RegisterForm, BoxCataloguesOfTheFormReplaceTheSharedOne) {
    server.Route("getBoxesPreviews.php", Reply::Ok(R"({"BoxPreviews": [{"ID": 4, "Stage": 2, "Size": 11}]})"));
    // Runs the download on its own, outside the start-up, with the screen as the routine's owner;
    // the handle tells when it has ended.
    engine::RoutineHandle download = engine::StartCoroutine(*screen, screen->GetBoxesPreviews());
    ASSERT_TRUE(RunUntil([&] { return !download.IsRunning(); }));
    ASSERT_NE(BoxPreviewDatabase::instance, nullptr);
    // Fatal on purpose, because the next line reads the first entry.
    ASSERT_EQ(BoxPreviewDatabase::instance->BoxPreviews.size(), 1u);
    EXPECT_EQ(BoxPreviewDatabase::instance->BoxPreviews[0].ID, 4);

    // The second download fails with a 500: the routine must still come to an end, and the error
    // panel must open.
    server.Route("getBoxesPreviews.php", Reply::Status(500));
    engine::RoutineHandle failing = engine::StartCoroutine(*screen, screen->GetBoxesPreviews());
    ASSERT_TRUE(RunUntil([&] { return !failing.IsRunning(); }));
    EXPECT_TRUE(ErrorMessage::instance->GO->activeSelf());
}

}  // namespace
