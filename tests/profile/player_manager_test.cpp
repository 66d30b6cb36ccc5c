// The player object's rules, driven headless over the fake transport.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/scene_registry.h"
#include "boxes_shop/all_box_data.h"
#include "boxes_shop/challange_box.h"
#include "boxes_shop/shop_data.h"
#include "cards/all_equipment_data.h"
#include "competitions/ranking_data.h"
#include "competitions/stage_progress.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/paths.h"
#include "engine/runtime.h"
#include "engine/settings_store.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "profile/consent.h"
#include "profile/error_message.h"
#include "profile/facebook_sdk_init.h"
#include "profile/google_sign_in_demo.h"
#include "profile/my_ui_events.h"
#include "profile/player_manager.h"
#include "profile/profile_window_hooks.h"
#include "profile/register_screen.h"
#include "profile/remote_logger.h"
#include "profile/server_settings.h"
#include "profile/team_page_hooks.h"
#include "profile/tutorial_manager_hooks.h"
#include "support/engine_fixture.h"
#include "support/fake_platform.h"
#include "support/fake_transport.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace {

using testing_support::FakeTransport;

class PlayerObject : public testing_support::EngineTest {
protected:
    testing_support::LogCapture log{true};
    testing_support::TempDir home;
    testing_support::FakePlatform platform;
    FakeTransport transport;

    // The base fixture comes first because the runtime it provides is used in the last step. The
    // home root and the request address have to be in place before a scene is loaded, since the
    // player object reads its stored settings and its address when it is created.
    void SetUp() override {
        EngineTest::SetUp();
        engine::Paths::SetHomeRoot(home.Path());  // the device files of this test only
        // The signals are static, and the tests add listeners that capture their own locals by
        // reference. A listener left over from an earlier test would write to a stack frame that
        // no longer exists, so the lists are emptied here and again in TearDown.
        MyUIEvents::RemoveAllListeners();
        RemoteLogger::ResetForTests();
        ServerSettings::OverrideRequestAddress("http://game.test/");
        platform.cloudSdk().dependencyStatus = engine::DependencyStatus::Unavailable;
        // The road stops at the version check unless a test scripts more.
        transport.SetReply("checkVersion_android.php", FakeTransport::Reply::Ok("none;0.0.0"));
        transport.Install();
        // Scenes are loaded by name, so the names have to be registered before StartRegistration
        // asks for "Registration".
        app::RegisterGameScenes(runtime().scenes());
    }
    // Clears the process-wide state before the base fixture is taken down. The shared records are
    // static shared pointers, so a sentinel set by a download test would otherwise still be the
    // current record in the next test.
    void TearDown() override {
        engine::Input::Reset();
        AllEquipmentData::instance.reset();
        ChallangeBox::instance.reset();
        ShopData::instance.reset();
        AllBoxData::instance.reset();
        StageProgress::instance.reset();
        RankingData::instance.reset();
        // The transport is a member of the fixture and is destroyed after TearDown, while the
        // current-transport pointer is static. Clearing it here keeps it from pointing at a
        // destroyed object.
        engine::WebTransport::SetCurrent(nullptr);
        engine::Log::SetEnabled(true);
        MyUIEvents::RemoveAllListeners();
        RemoteLogger::ResetForTests();
        ServerSettings::OverrideRequestAddress("");
        Consent::ResetForTests();
        engine::Paths::Reset();
        EngineTest::TearDown();
    }

    // Loads the start scene and steps until its player object exists, then two frames more so that
    // the start-up can get going. Replies, platform kind and stored settings that the start-up
    // reads must be set before this call. The returned reference is good until the app reloads;
    // tests that provoke a reload watch the player through an engine::Handle instead.
    PlayerManager& StartRegistration() {
        runtime().scenes().LoadSceneAsync("Registration", engine::LoadSceneMode::Single);
        EXPECT_TRUE(frames.StepUntil([] { return PlayerManager::Instance() != nullptr; }));
        frames.Step(2);
        return *PlayerManager::Instance();
    }

    // Gives an empty string when no scene is active, so a StepUntil condition that compares names
    // is simply false during a change of scene instead of dereferencing null.
    std::string ActiveScene() {
        engine::Scene* scene = runtime().scenes().GetActiveScene();
        return scene != nullptr ? scene->name() : std::string();
    }

    // The flag is the position in the array: 0 raises OnLocalizationLoad, 3 raises OnShopLoad and
    // 6 raises OnColorsLoad. The index is not checked, so callers stay within 0 to 6. Raising the
    // signals directly fills the gate without any download.
    static void RaiseGateEvent(int flag) {
        engine::Signal<>* events[] = {&MyUIEvents::OnLocalizationLoad, &MyUIEvents::OnEquipmentLoad,
                                      &MyUIEvents::OnChallangeLoad,    &MyUIEvents::OnShopLoad,
                                      &MyUIEvents::OnBoxesLoad,        &MyUIEvents::OnStagesLoad,
                                      &MyUIEvents::OnColorsLoad};
        events[flag]->Invoke();
    }
};

TEST_F(PlayerObject, CreationReadsTheStoredSettingsAndLoadsTheBackupTrack) {
    PlayerManager& player = StartRegistration();
    EXPECT_EQ(player.deviceID, platform.deviceInfo().deviceId);
    EXPECT_EQ(player.RequestAddress, "http://game.test/");
    EXPECT_TRUE(player.attFlowFinished);
    EXPECT_TRUE(log.ContainsText("ATT done. Continue"));
    // An ASSERT rather than an EXPECT, because the track pointer is dereferenced right after it.
    // The track arrives some frames after creation, hence the wait of up to 30 steps.
    ASSERT_TRUE(frames.StepUntil([&] { return player.backupTrack != nullptr; }, 30))
        << "the shipped track of arena 1, venue 0, Individual";
    EXPECT_TRUE(player.backupTrack->Succeeded());
}

// Traces the percentage: event 0 raised twice counts once, and 1/7 is 14.3, shown as "14 %".
// Events 1, 2 and 1 again bring the count to three, and 3/7 is 42.9, shown as "43 %", so the value
// is rounded and not cut off. Three of seven leave the scene as it is; events 3 to 6 complete the
// gate and open the Homescreen.
TEST_F(PlayerObject, LoadingBarMovesInSeventhsAndARepeatedEventDoesNotMoveIt) {
    StartRegistration();
    RegisterScreen* screen = RegisterScreen::instance.Get();
    ASSERT_NE(screen, nullptr);
    RaiseGateEvent(0);
    RaiseGateEvent(0);
    frames.Step(20);
    EXPECT_EQ(screen->loadingPercentageText->text(), "14 %");
    RaiseGateEvent(1);
    RaiseGateEvent(2);
    RaiseGateEvent(1);
    frames.Step(20);
    EXPECT_EQ(screen->loadingPercentageText->text(), "43 %");
    EXPECT_EQ(ActiveScene(), "Registration");
    for (int flag = 3; flag < 7; ++flag) {
        RaiseGateEvent(flag);
    }
    ASSERT_TRUE(frames.StepUntil([&] { return ActiveScene() == "Homescreen"; }));
    EXPECT_TRUE(frames.StepUntil([&] { return runtime().scenes().GetSceneByName("Registration") == nullptr; }, 10))
        << "the loading scene is unloaded";
}

TEST_F(PlayerObject, CompleteGateOutsideTheStartScenesChangesNothing) {
    PlayerManager& player = StartRegistration();
    for (int flag = 0; flag < 7; ++flag) {
        RaiseGateEvent(flag);
    }
    ASSERT_TRUE(frames.StepUntil([&] { return ActiveScene() == "Homescreen"; }));
    frames.Step(5);
    engine::Scene* home = runtime().scenes().GetActiveScene();
    // A reload of the Homescreen would show the same name, so the scene is told apart by its
    // handle. LoadingProcess is compared as well, which catches a load that was started but had
    // not yet changed the active scene.
    const int handle = home->handle();
    const auto loadsBefore = player.LoadingProcess;
    for (int flag = 0; flag < 7; ++flag) {
        RaiseGateEvent(flag);
    }
    frames.Step(10);
    EXPECT_EQ(runtime().scenes().GetActiveScene()->handle(), handle);
    EXPECT_EQ(player.LoadingProcess, loadsBefore) << "no further scene load was started";
}

struct MultiLoginCase {
    std::string reply;
    bool detected;
};

class MultiLoginTest : public PlayerObject, public ::testing::WithParamInterface<MultiLoginCase> {};

// The reply must begin with the exact text: a suffix such as " on device 7" is accepted, while one
// missing letter, other case or a leading space is not. The window starts hidden because its
// active state is what tells detection from no detection.
TEST_P(MultiLoginTest, OnlyTheExactPrefixOpensTheReloadWindow) {
    PlayerManager& player = StartRegistration();
    engine::GameObject& window = engine::GameObject::Create("ReloadWindow");
    engine::Label& label = engine::GameObject::Create("Text", &window).AddComponent<engine::Label>();
    window.SetActive(false);
    player.InactivityWindow = &window;
    player.InactivityText = &label;

    player.CheckResponseForMultiLogin(GetParam().reply);
    EXPECT_EQ(window.activeSelf(), GetParam().detected) << GetParam().reply;
    // Compares two truth values, so one line covers both directions: the label must carry the
    // multi-login text when it was detected and must not carry it otherwise.
    EXPECT_EQ(label.text() == PlayerManager::kMultiLoginText, GetParam().detected);
    EXPECT_FALSE(runtime().quitRequested());
}

INSTANTIATE_TEST_SUITE_P(PlayerObject, MultiLoginTest,
                         ::testing::Values(MultiLoginCase{"MultiLogin Detected", true},
                                           MultiLoginCase{"MultiLogin Detected on device 7", true},
                                           MultiLoginCase{"MultiLogin Detecte", false},
                                           MultiLoginCase{"multilogin detected", false},
                                           MultiLoginCase{" MultiLogin Detected", false}, MultiLoginCase{"", false}));

// The window is left active after its creation, unlike in the cases above, and so counts as
// already shown. The inactivity question on its label then stays, although the reply does report a
// multi-login.
TEST_F(PlayerObject, MultiLoginKeepsTheTextOfAWindowAlreadyShown) {
    PlayerManager& player = StartRegistration();
    engine::GameObject& window = engine::GameObject::Create("ReloadWindow");
    engine::Label& label = engine::GameObject::Create("Text", &window).AddComponent<engine::Label>();
    label.SetText("Are you still there ?");
    player.InactivityWindow = &window;
    player.InactivityText = &label;
    player.CheckResponseForMultiLogin("MultiLogin Detected");
    EXPECT_EQ(label.text(), "Are you still there ?");
}

struct PriceCase {
    float amount;
    std::string currency;
    bool affordable;
};

class PriceTest : public PlayerObject, public ::testing::WithParamInterface<PriceCase> {};

// With 100 coins and 5 diamonds a price equal to the balance is affordable and one more is not:
// 100 against 101 coins, 5 against 6 diamonds. The currency may be a full name or a single letter,
// in either case. "FREE" and "EUR" pass whatever the balances are, while an unknown or empty
// currency is refused even at a price of 0.
TEST_P(PriceTest, ComparesBalancesByCurrencyCode) {
    PlayerManager& player = StartRegistration();
    player.coins = 100;
    player.diamonds = 5;
    EXPECT_EQ(player.CanIBuyThis(GetParam().amount, GetParam().currency), GetParam().affordable)
        << GetParam().amount << " " << GetParam().currency;
}

INSTANTIATE_TEST_SUITE_P(PlayerObject, PriceTest,
                         ::testing::Values(PriceCase{100, "Coins", true}, PriceCase{101, "c", false},
                                           PriceCase{5, "D", true}, PriceCase{6, "diamonds", false},
                                           PriceCase{99999, "FREE", true}, PriceCase{4.99f, "EUR", true},
                                           PriceCase{1, "gems", false}, PriceCase{0, "", false}));

// The code is upper-cased and put into a file name, so anything that is not a short run of letters
// falls back to EN. Three letters pass; nine letters, an empty code and codes with dots or slashes
// do not. Without that rule, path parts in the code would become part of the file name.
TEST(PlayerObjectNames, LocalisationFileNameTakesOnlyAShortLetterCode) {
    EXPECT_EQ(PlayerManager::LocalizationFileName("en"), "localization-EN.json");
    EXPECT_EQ(PlayerManager::LocalizationFileName("ukr"), "localization-UKR.json");
    EXPECT_EQ(PlayerManager::LocalizationFileName("../../etc/passwd"), "localization-EN.json");
    EXPECT_EQ(PlayerManager::LocalizationFileName("de/../x"), "localization-EN.json");
    EXPECT_EQ(PlayerManager::LocalizationFileName("abcdefghi"), "localization-EN.json");
    EXPECT_EQ(PlayerManager::LocalizationFileName(""), "localization-EN.json");
}

// Neither value is given to LogRedaction::Remember here, so the masking has to go by key, also for
// a key inside a nested object. The reply is written out again as JSON for the log, which is why
// the id is looked for without the space that the input has after the colon.
TEST(PlayerObjectNames, LoggedRepliesCarryNoTokenValues) {
    const std::string logged = PlayerManager::RedactForLog(
        R"({"userID": 4, "notification_token": "secret-push", "data": {"playToken": "secret-play"}})");
    EXPECT_EQ(logged.find("secret"), std::string::npos) << logged;
    EXPECT_NE(logged.find("\"userID\":4"), std::string::npos);
}

TEST_F(PlayerObject, ProfileAndShopRepliesReachTheLogWithoutTheirTokens) {
    PlayerManager& player = StartRegistration();
    // Switched on after the start-up, so that the replies below are captured whatever state the
    // log switch was in. The two checks for logged text matter for the same reason: with an empty
    // log, the check that no secret appears would pass without proving anything.
    engine::Log::SetEnabled(true);
    transport.SetReply("getPlayerProfile.php",
                       FakeTransport::Reply::Ok(R"({"userID": 42, "notification_token": "secret-push"})"));
    transport.SetReply("getShopData.php", FakeTransport::Reply::Ok(
                                              R"({"ResetTime": "2030-01-01 00:00:00", "offerToken": "secret-offer"})"));
    player.getProfile();
    player.GetShopData();
    frames.Step(3);
    EXPECT_EQ(player.notification_token, "secret-push") << "the record itself keeps the value";
    EXPECT_TRUE(log.ContainsText("\"userID\":42")) << "the reply is logged";
    EXPECT_TRUE(log.ContainsText("2030-01-01 00:00:00"));
    EXPECT_FALSE(log.ContainsText("secret"));
}

// A refresh answered with user id 0 reloads the app instead of raising OnProfileLoad. The reloaded
// player starts its own road, but that stops at the version check scripted in SetUp, so an event
// counted here could only come from the refresh itself.
TEST_F(PlayerObject, RefreshWithoutAPlayerIdReloadsAndRaisesNothingMore) {
    PlayerManager& player = StartRegistration();
    // The handle turns false when the player is destroyed. After the wait below, the plain
    // reference no longer refers to a living object and must not be used.
    const engine::Handle<PlayerManager> first(&player);
    int profileEvents = 0;
    MyUIEvents::OnProfileLoad.AddListener([&] { ++profileEvents; });
    transport.SetReply("getPlayerProfile.php", FakeTransport::Reply::Ok(R"({"userID": 0})"));
    player.getProfile();
    ASSERT_TRUE(frames.StepUntil([&] { return !first; }));
    frames.Step(5);
    EXPECT_EQ(profileEvents, 0);
    EXPECT_EQ(ActiveScene(), "Registration");
    ASSERT_NE(PlayerManager::Instance(), nullptr) << "the reloaded start scene brings a new player object";
    EXPECT_NE(PlayerManager::Instance(), first.Get());
}

TEST_F(PlayerObject, ReloadCancelsASceneLoadStillPending) {
    PlayerManager& player = StartRegistration();
    player.MyLoadScene("Homescreen", true);
    // No frame runs between the two calls, so the Homescreen load is still pending when the reload
    // begins. If it were not cancelled, it would finish later and replace the fresh start scene.
    // The new player also begins with an empty gate.
    player.RestartApp();
    frames.Step(10);
    EXPECT_EQ(ActiveScene(), "Registration");
    EXPECT_EQ(runtime().scenes().GetSceneByName("Homescreen"), nullptr);
    ASSERT_NE(PlayerManager::Instance(), nullptr);
    EXPECT_EQ(PlayerManager::Instance()->GateFlagsSet(), 0);
}

TEST_F(PlayerObject, SecondSceneRequestWhileLoadingIsDropped) {
    PlayerManager& player = StartRegistration();
    player.MyLoadScene("Homescreen", true);
    auto second = player.MyLoadScene("tutorial_scene_1", true);
    // The refused request still returns a task, and that task is already done. A caller that waits
    // on it goes on at once instead of waiting for a load that never began.
    EXPECT_TRUE(second->IsDone());
    EXPECT_TRUE(log.ContainsText("Scene is already loading"));
    ASSERT_TRUE(frames.StepUntil([&] { return ActiveScene() == "Homescreen"; }));
    EXPECT_EQ(runtime().scenes().GetSceneByName("tutorial_scene_1"), nullptr);
}

TEST_F(PlayerObject, StoredFreeDisciplineOfZeroIsWrittenBackAsOne) {
    // Stored before StartRegistration, because the player reads the setting while it is created.
    // The default of -1 in the read below differs from both 0 and 1, so it shows that a value
    // really was written.
    engine::Settings().SetInt("FreeDiscipline", 0);
    PlayerManager& player = StartRegistration();
    EXPECT_EQ(player.freeDiscipline, 1);
    EXPECT_EQ(engine::Settings().GetInt("FreeDiscipline", -1), 1);
    // Removed again because StoredMusicOtherThanOneIsOffAndMissingSettingsAreOn expects 1 from a
    // FreeDiscipline that was never stored.
    engine::Settings().DeleteKey("FreeDiscipline");
}

// The panel's text is built from the transport's own error, a line feed and the reconnect hint.
// The boxes event stays silent, so listeners that would read the record are not told of data that
// never came.
TEST_F(PlayerObject, FailedRequestShowsThePanelWithTheTransportText) {
    PlayerManager& player = StartRegistration();
    transport.SetReply("getPlayerBoxes.php", FakeTransport::Reply::ConnectionFailure("Couldn't connect to server"));
    int boxEvents = 0;
    MyUIEvents::OnBoxesLoad.AddListener([&] { ++boxEvents; });
    player.UpdateBoxesInfo();
    frames.Step(3);
    ErrorMessage* panel = ErrorMessage::instance.Get();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->GO->activeSelf());
    EXPECT_EQ(panel->ErrorText->text(), std::string("Couldn't connect to server\n") + ErrorMessage::kReconnectHint);
    EXPECT_EQ(boxEvents, 0) << "a download that failed has not arrived";
}

// The loadout "13" is read digit by digit as loadouts 1 and 3, not as thirteen: columns 1 and 3 of
// sport 1 both reach 200 while column 2 stays 0. The two cards lead to one upgrade notice; the
// second is the one that is marked as owned and has spare cards.
TEST_F(PlayerObject, CardDownloadWritesLoadoutPowersBeforeItsEvent) {
    PlayerManager& player = StartRegistration();
    player.userID = 42;
    transport.SetReply("getEquipment.php", FakeTransport::Reply::Ok(R"({"equipList": [
        {"ID": 1, "sport": 1, "slot": 1, "level": 13, "loadout": "13", "max_attributes": [0, 1100, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1100, 0]},
        {"ID": 2, "sport": 1, "slot": 2, "rarity": 1, "level": 5, "cards": 50, "owns": true}]})"));
    int powerAtEvent = -1;
    // The power is read inside the listener, at the moment of the event. Reading it after the
    // frames would not notice if the event were raised before the powers were written.
    MyUIEvents::OnEquipmentLoad.AddListener([&] { powerAtEvent = player.LoadoutPowers[1][3]; });
    player.UpdateEquipmentInfo();
    frames.Step(3);
    EXPECT_EQ(powerAtEvent, 200);
    EXPECT_EQ(player.LoadoutPowers[1][1], 200);
    EXPECT_EQ(player.LoadoutPowers[1][2], 0);
    EXPECT_EQ(player.LoadoutPowers[0][3], 0) << "row 0 stays as it was";
    EXPECT_EQ(player.UserAttributes.Speed, 1100);
    EXPECT_EQ(player.UpgradeNotification, 1);
    const auto sent = transport.RequestsTo("getEquipment.php");
    ASSERT_EQ(sent.size(), 1u);
    // The vector comparison also fixes the order of the fields: the request's own field comes
    // first, followed by the two device fields. The field names have to be spelled exactly as they
    // are sent.
    EXPECT_EQ(sent[0].FieldNames(), (std::vector<std::string>{"userID", "deviceID", "gloabalFirebaseID"}));
    EXPECT_EQ(sent[0].Field("userID"), "42");
}

// One catalogue download: its script, how it is started, its event and its shared record.
struct DownloadCase {
    const char* script;
    // A plain function pointer, so the lambdas passed for it cannot capture anything and receive
    // the player as their argument.
    void (*start)(PlayerManager&);
    engine::Signal<>* event;
    std::function<void*()> shared;       // the shared record now (null when unset)
    std::function<void*()> setSentinel;  // makes a record the shared one and returns it
    const char* goodReply;
};

// Hides the record type behind void pointers, so that records of different types fit into one
// parameter list. The lambdas capture the static shared pointer by reference and read it when they
// are called; a copy taken when the cases are built would never see a later download.
template <class Record>
DownloadCase Download(const char* script, void (*start)(PlayerManager&), engine::Signal<>& event,
                      std::shared_ptr<Record>& instance, const char* goodReply) {
    return DownloadCase{script,
                        start,
                        &event,
                        [&instance] { return static_cast<void*>(instance.get()); },
                        [&instance] {
                            instance = std::make_shared<Record>();
                            return static_cast<void*>(instance.get());
                        },
                        goodReply};
}

class DownloadTest : public PlayerObject, public ::testing::WithParamInterface<DownloadCase> {};

// A reply that is not the record (an error page, a blank or truncated body, a wrong
// root) is a failed download: the panel, no event, and the previous record stays.
TEST_P(DownloadTest, AFailedOrUnreadableReplyKeepsTheRecordAndRaisesNothing) {
    const DownloadCase& c = GetParam();
    PlayerManager& player = StartRegistration();
    player.userID = 42;
    int events = 0;
    c.event->AddListener([&] { ++events; });

    // Set after the start-up, so that nothing in the start-up can replace the sentinel. From here
    // on its address stands for the record that the failed downloads must leave alone.
    void* previous = c.setSentinel();
    // Four ways to fail. Status 500 carries a good body, so the status has to be checked and not
    // just the text. Next come a blank body and the first eight characters of a good one, for
    // example {"equipL, which is no complete JSON. The last, [], is valid JSON but has an array as
    // its root.
    for (const FakeTransport::Reply& reply :
         {FakeTransport::Reply::Status(500, c.goodReply), FakeTransport::Reply::Ok(""),
          FakeTransport::Reply::Ok(std::string(c.goodReply).substr(0, 8)), FakeTransport::Reply::Ok("[]")}) {
        // Hidden again on each pass; otherwise the panel left open by the previous reply would
        // satisfy the check for this one.
        ErrorMessage::instance->GO->SetActive(false);
        transport.SetReply(c.script, reply);
        c.start(player);
        frames.Step(3);
        EXPECT_EQ(events, 0) << reply.body;
        EXPECT_EQ(c.shared(), previous) << "the previous record stays: " << reply.body;
        EXPECT_TRUE(ErrorMessage::instance->GO->activeSelf()) << "the panel shows: " << reply.body;
    }

    // The same listener and counter go on from the failures, so a count of exactly one also shows
    // that none of the four failed downloads raised its event late.
    transport.SetReply(c.script, FakeTransport::Reply::Ok(c.goodReply));
    c.start(player);
    frames.Step(3);
    EXPECT_EQ(events, 1);
    EXPECT_NE(c.shared(), nullptr);
    EXPECT_NE(c.shared(), previous) << "a new record replaces the old one";
}

// The good replies are as small as they can be: an empty list or a single field is enough for a
// record. Five cases call a method that starts the download by itself; the ranking case has to
// start the coroutine on the player, because GetRankingsIE returns one instead of running it.
INSTANTIATE_TEST_SUITE_P(
    PlayerObject, DownloadTest,
    ::testing::Values(Download(
                          "getEquipment.php", [](PlayerManager& p) { p.UpdateEquipmentInfo(); },
                          MyUIEvents::OnEquipmentLoad, AllEquipmentData::instance, R"({"equipList": []})"),
                      Download(
                          "getCurrentChallange.php", [](PlayerManager& p) { p.GetChallangeBox(); },
                          MyUIEvents::OnChallangeLoad, ChallangeBox::instance, R"({"Challange": []})"),
                      Download(
                          "getShopData.php", [](PlayerManager& p) { p.GetShopData(); }, MyUIEvents::OnShopLoad,
                          ShopData::instance, R"({"ResetTime": "2030-01-01 00:00:00"})"),
                      Download(
                          "getPlayerBoxes.php", [](PlayerManager& p) { p.UpdateBoxesInfo(); }, MyUIEvents::OnBoxesLoad,
                          AllBoxData::instance, R"({"boxList": []})"),
                      Download(
                          "getStageRewards.php", [](PlayerManager& p) { p.GetStages(); }, MyUIEvents::OnStagesLoad,
                          StageProgress::instance, R"({"StageInfo": []})"),
                      Download(
                          "getNationRanking.php",
                          [](PlayerManager& p) { engine::StartCoroutine(p, p.GetRankingsIE()); },
                          MyUIEvents::OnRankingsLoad, RankingData::instance, R"({"MyPosition": 3})")));

// On Android the version check waits for the sign-in, so the platform kind must be set before the
// scene is loaded. The completion comes from another thread and reaches the player only while
// frames are stepped. The id that arrives is that of the platform player, not the "cloud-user"
// named in the completion.
TEST_F(PlayerObject, SignInCompletionFromAWorkerThreadReachesTheProfileRequests) {
    platform.deviceInfo().kind = engine::PlatformKind::Android;
    transport.SetReply("checkVersion_android.php",
                       FakeTransport::Reply::Ok(std::string("x;") + platform.deviceInfo().appVersion));
    StartRegistration();
    ASSERT_NE(platform.cloudSdk().lastSignIn, nullptr);
    EXPECT_TRUE(transport.RequestsTo("checkVersion_android.php").empty()) << "no load before the id";
    platform.cloudSdk().CompleteSignInOnWorkerThread({engine::CloudTaskStatus::Completed, "cloud-user", ""});
    ASSERT_TRUE(frames.StepUntil([] { return PlayerManager::Instance()->firebaseID != "0"; }, 30));
    EXPECT_EQ(PlayerManager::Instance()->firebaseID, "fake-player-id");
    frames.Step(3);
    EXPECT_EQ(transport.RequestsTo("checkVersion_android.php").size(), 1u);
}

TEST_F(PlayerObject, SignInCompletionForAComponentThatIsGoneIsDropped) {
    platform.deviceInfo().kind = engine::PlatformKind::Android;
    PlayerManager& player = StartRegistration();
    // Keeps the first sign-in task beyond the reload, where the new component may put another in
    // its place. The task is then completed on a thread that is joined before any frame is
    // stepped, so the late result is certain to be there. The new component must not take it over
    // and still holds "0".
    const auto firstSignIn = platform.cloudSdk().lastSignIn;
    ASSERT_NE(firstSignIn, nullptr);
    player.RestartApp();
    frames.Step(2);
    std::thread worker([&] { firstSignIn->Complete({engine::CloudTaskStatus::Completed, "cloud-user", ""}); });
    worker.join();
    frames.Step(3);
    ASSERT_NE(GoogleSignInDemo::instance.Get(), nullptr);
    EXPECT_EQ(GoogleSignInDemo::instance->localFirebaseID(), "0");
}

// The developer paths of the sign-in component: the dependency check takes the cloud
// user as the sign-in id and holds back the fall-back; the id-token sign-in, completed
// on a worker thread, takes its user and posts the id.
TEST_F(PlayerObject, DeveloperCloudChecksTakeTheCloudUserAsTheSignInId) {
    platform.deviceInfo().kind = engine::PlatformKind::Android;
    StartRegistration();
    GoogleSignInDemo* signIn = GoogleSignInDemo::instance.Get();
    ASSERT_NE(signIn, nullptr);

    // SetUp makes the dependencies unavailable for the other tests. Available alone is not enough,
    // though: with an empty user id the check finds no account and the player keeps "0".
    platform.cloudSdk().dependencyStatus = engine::DependencyStatus::Available;
    platform.cloudSdk().currentUserId = "";
    signIn->CheckFirebaseDependencies();
    frames.Step(3);
    EXPECT_FALSE(signIn->accountFound) << "no signed-in user, no account";
    EXPECT_EQ(PlayerManager::Instance()->firebaseID, "0");

    platform.cloudSdk().currentUserId = "cloud-user-1";
    signIn->CheckFirebaseDependencies();
    frames.Step(3);
    EXPECT_TRUE(signIn->accountFound);
    EXPECT_EQ(PlayerManager::Instance()->firebaseID, "cloud-user-1");
    frames.Step(20, 1.0);  // past the fifteen seconds
    EXPECT_TRUE(transport.RequestsTo("checkVersion_android.php").empty()) << "a found account holds the fall-back";

    transport.SetReply("setFirebaseID.php", FakeTransport::Reply::Ok("Success! SetFirebaseID"));
    // Gives the platform id a value of its own, so that the two ids can be told apart below: the
    // posted field carries "platform-player" while the player object takes "cloud-user-2".
    // initialCheck is set to false as well, the state that the component is in once the load has
    // begun.
    signIn->SetLocalFirebaseID("platform-player");
    signIn->initialCheck = false;
    signIn->SignInWithGoogleOnFirebase("id-token-secret");
    ASSERT_EQ(platform.cloudSdk().signInIdTokens, std::vector<std::string>{"id-token-secret"});
    platform.cloudSdk().CompleteSignInOnWorkerThread({engine::CloudTaskStatus::Completed, "cloud-user-2", ""});
    ASSERT_TRUE(frames.StepUntil([&] { return !transport.RequestsTo("setFirebaseID.php").empty(); }, 30));
    EXPECT_EQ(PlayerManager::Instance()->firebaseID, "cloud-user-2");
    EXPECT_EQ(transport.RequestsTo("setFirebaseID.php")[0].Field("firebaseID"), "platform-player");
    EXPECT_FALSE(log.ContainsText("id-token-secret"));
}

TEST_F(PlayerObject, InactivityWithoutAWindowReloadsTheApp) {
    PlayerManager& player = StartRegistration();
    const engine::Handle<PlayerManager> first(&player);
    // The limit is 300 seconds. Half a second brings the count to about 299.5 and nothing happens;
    // one more second takes it to about 300.5, and with no window to ask the player, the app
    // reloads.
    player.inactivityTime = 299.0f;
    frames.StepSeconds(0.5);
    EXPECT_TRUE(first) << "below the limit";
    frames.StepSeconds(1.0);
    EXPECT_FALSE(first) << "no reload window registered: the app reloads";
}

// Follows the token through the profile events. While it is "0" nothing is posted; "device-token"
// leads to one post, and the same value at the next profile load to none. An empty token differs
// from the last one sent and is posted, which makes two.
TEST_F(PlayerObject, ChangedPushTokenIsPostedOnceToItsOwnAddress) {
    PlayerManager& player = StartRegistration();
    player.userID = 42;
    transport.SetReply("setNotificationToken.php", FakeTransport::Reply::Ok(""));
    GoogleSignInDemo* signIn = GoogleSignInDemo::instance.Get();
    ASSERT_NE(signIn, nullptr);
    MyUIEvents::OnProfileLoad.Invoke();
    frames.Step(2);
    EXPECT_TRUE(transport.RequestsTo("setNotificationToken.php").empty()) << "a token of \"0\" is never posted";

    platform.cloudSdk().tokenReceived.Invoke("device-token");
    EXPECT_EQ(signIn->notificationToken, "device-token");
    EXPECT_FALSE(log.ContainsText("device-token")) << "the token itself never reaches the log";
    MyUIEvents::OnProfileLoad.Invoke();
    frames.Step(2);
    const auto posts = transport.RequestsTo("setNotificationToken.php");
    ASSERT_EQ(posts.size(), 1u);
    // Compares the whole address, since RequestsTo picks requests by script name and would also
    // find a post sent to the general request address.
    EXPECT_EQ(posts[0].url, ServerSettings::Current().NotificationTokenAddress);
    EXPECT_EQ(posts[0].FieldNames(),
              (std::vector<std::string>{"userID", "notification_token", "deviceID", "gloabalFirebaseID"}));
    // The player's own copy takes the posted value, so the profile load that follows finds nothing
    // new to send.
    EXPECT_EQ(player.notification_token, "device-token");
    MyUIEvents::OnProfileLoad.Invoke();
    frames.Step(2);
    EXPECT_EQ(transport.RequestsTo("setNotificationToken.php").size(), 1u) << "the same token is not sent again";
    platform.cloudSdk().tokenReceived.Invoke("");
    MyUIEvents::OnProfileLoad.Invoke();
    frames.Step(2);
    EXPECT_EQ(transport.RequestsTo("setNotificationToken.php").size(), 2u) << "only \"0\" is never posted";
}

TEST_F(PlayerObject, EveryRequestCarriesTheTimeOutSetting) {
    PlayerManager& player = StartRegistration();
    player.GetStages();
    frames.Step(2);
    // Without this line an empty list of requests would let the loop below pass without checking
    // anything. The list also holds what the start-up sent before GetStages.
    ASSERT_FALSE(transport.Requests().empty());
    for (const auto& request : transport.Requests()) {
        EXPECT_DOUBLE_EQ(request.timeoutSeconds, ServerSettings::Current().RequestTimeoutSeconds) << request.url;
    }
    EXPECT_DOUBLE_EQ(ServerSettings::Current().RequestTimeoutSeconds, 60.0);
}

TEST_F(PlayerObject, FailureWithNoPanelRegisteredIsLoggedAndTheDownloadEndsThere) {
    PlayerManager& player = StartRegistration();
    engine::GameObject::Destroy(&ErrorMessage::instance->gameObject());
    // The destruction takes a frame to be carried out, and the assertion after it makes sure that
    // the panel really is unregistered before the failure is provoked.
    frames.Step(1);
    ASSERT_EQ(ErrorMessage::instance.Get(), nullptr);
    transport.SetReply("getStageRewards.php", FakeTransport::Reply::ConnectionFailure("Connection refused"));
    int stageEvents = 0;
    MyUIEvents::OnStagesLoad.AddListener([&] { ++stageEvents; });
    player.GetStages();
    frames.Step(3);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "no error panel is registered"));
    EXPECT_EQ(stageEvents, 0);
    EXPECT_FALSE(player.StagesLoaded) << "no stage table has arrived";
}

// The second number of a FrameStep is the real time that passes, while the first stays at one
// normal frame. Sixty seconds in the background are allowed and 61 are not. In the middle round
// the 61 seconds pass while the app is not paused, so they must not be measured from the earlier
// pause.
TEST_F(PlayerObject, BackgroundLongerThanAMinuteReloadsExactlyAMinuteDoesNot) {
    PlayerManager& player = StartRegistration();
    const engine::Handle<PlayerManager> first(&player);
    runtime().SetPaused(true);
    runtime().Frame(engine::FrameStep{1.0 / 60.0, 60.0});
    runtime().SetPaused(false);
    EXPECT_TRUE(first) << "exactly 60 seconds do not count";
    runtime().Frame(engine::FrameStep{1.0 / 60.0, 61.0});
    runtime().SetPaused(false);
    EXPECT_TRUE(first) << "a resume without a pause before it is no time in the background";
    runtime().SetPaused(true);
    runtime().Frame(engine::FrameStep{1.0 / 60.0, 61.0});
    runtime().SetPaused(false);
    // Checked directly after the resume, with no frame in between: the old player is already gone
    // when SetPaused(false) returns.
    EXPECT_FALSE(first);
}

// A count of 400 is well past the limit of 300, so the scene alone holds back the time-out. The
// same player object is carried from Registration into the tutorial scene.
TEST_F(PlayerObject, InactivityInTheTutorialSceneNeverTimesOut) {
    PlayerManager& player = StartRegistration();
    const engine::Handle<PlayerManager> first(&player);
    player.LoadScene("tutorial_scene_1");
    ASSERT_TRUE(frames.StepUntil([&] { return ActiveScene() == "tutorial_scene_1"; }));
    player.inactivityTime = 400.0f;
    frames.StepSeconds(1.0);
    EXPECT_TRUE(first);
}

TEST_F(PlayerObject, InactivityShowsARegisteredWindowWithItsText) {
    PlayerManager& player = StartRegistration();
    engine::GameObject& window = engine::GameObject::Create("ReloadWindow");
    engine::Label& label = engine::GameObject::Create("Text", &window).AddComponent<engine::Label>();
    window.SetActive(false);
    player.InactivityWindow = &window;
    player.InactivityText = &label;
    // Starts at the limit itself, so the next frames take it over. With a window registered the
    // player is asked instead of being reloaded, and the same player object stays in place.
    player.inactivityTime = 300.0f;
    frames.Step(2);
    EXPECT_TRUE(window.activeSelf());
    EXPECT_EQ(label.text(), PlayerManager::kInactivityTextFocused);
    EXPECT_TRUE(PlayerManager::Instance() == &player);
}

// Holding for 600 seconds is twice the limit. If the count only stood still or ran on in that
// time, the window would open too early: it has to stay hidden 299 seconds after the release and
// appear once 301 have passed.
TEST_F(PlayerObject, HeldTouchNeverTimesOutAndTheCountStartsAgainOnRelease) {
    PlayerManager& player = StartRegistration();
    engine::GameObject& window = engine::GameObject::Create("ReloadWindow");
    engine::Label& label = engine::GameObject::Create("Text", &window).AddComponent<engine::Label>();
    window.SetActive(false);
    player.InactivityWindow = &window;
    player.InactivityText = &label;
    engine::Input::SetAnyHeld(true);
    frames.StepSeconds(600.0, 0.1);
    EXPECT_FALSE(window.activeSelf()) << "ten minutes of a held touch";
    engine::Input::SetAnyHeld(false);
    frames.StepSeconds(299.0, 0.1);
    EXPECT_FALSE(window.activeSelf());
    frames.StepSeconds(2.0, 0.1);
    EXPECT_TRUE(window.activeSelf());
    EXPECT_EQ(label.text(), PlayerManager::kInactivityTextFocused);
}

// The first jump is made before a "Shop" scene is registered, yet it already sets section 6. It
// leaves no pending load behind, so the jump to the diamonds is accepted as soon as the scene
// exists. With the shop open, a jump changes the section to 7 and leaves LoadingProcess as it was.
TEST_F(PlayerObject, ShopJumpOnlySetsTheSectionWhileTheShopIsActive) {
    PlayerManager& player = StartRegistration();
    player.GoToCoinsShop();
    EXPECT_EQ(player.GoToShopSection, 6);
    EXPECT_TRUE(log.ContainsText("Scene is already loading") == false);
    runtime().scenes().RegisterScene("Shop", 2, [](engine::Scene&) {});
    player.GoToDiamondsShop();
    ASSERT_TRUE(frames.StepUntil([&] { return ActiveScene() == "Shop"; }));
    const auto load = player.LoadingProcess;
    player.GoToSeasonPassShop();
    EXPECT_EQ(player.GoToShopSection, 7);
    EXPECT_EQ(player.LoadingProcess, load) << "no scene change while the shop is open";
}

TEST_F(PlayerObject, ErrorReportAnalyticsEventAndAttributePrint) {
    PlayerManager& player = StartRegistration();
    player.userID = 42;
    // The report itself is answered with a server error. It must neither open the panel nor be
    // sent again, as reporting a failed report could go round in circles.
    transport.SetReply("logError.php", FakeTransport::Reply::Status(500));
    player.LogEngineError("unexpected server code 7");
    frames.Step(3);
    const auto reports = transport.RequestsTo("logError.php");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].FieldNames(),
              (std::vector<std::string>{"userID", "error_message", "deviceID", "gloabalFirebaseID"}));
    EXPECT_EQ(reports[0].Field("error_message"), "unexpected server code 7");
    EXPECT_FALSE(ErrorMessage::instance->GO->activeSelf()) << "a failed report shows nothing";

    player.FirebaseLogEvent("PlayPM");
    EXPECT_EQ(platform.cloudSdk().loggedEvents, (std::vector<std::string>{"PlayPM"}));

    engine::Log::SetEnabled(true);
    // Sets one value in row 1. The printed line holds all thirteen values of a row in order, with
    // a space after the last one as well, and the expected text includes that space.
    player.CurrentSportAttributes[1][1] = 1100;
    player.PrintAttributes();
    EXPECT_TRUE(log.ContainsText("0 1100 0 0 0 0 0 0 0 0 0 0 0 "));
}

// Nothing limits the number of prompts on the game's side: two events give two requests and two
// launches.
TEST_F(PlayerObject, EachRateUsEventAsksForAReview) {
    StartRegistration();
    MyUIEvents::PlsRateUs.Invoke();
    MyUIEvents::PlsRateUs.Invoke();
    frames.Step(3);
    EXPECT_EQ(platform.reviewPrompt().requestCalls, 2);
    EXPECT_EQ(platform.reviewPrompt().launchCalls, 2);
}

TEST_F(PlayerObject, TrackingAnswerIsStoredAsConsent) {
    Consent::ResetForTests();
    PlayerManager& player = StartRegistration();
    EXPECT_TRUE(player.attFlowFinished) << "the start-up goes on while the prompt waits";
    EXPECT_EQ(platform.trackingPrompt().requestCalls, 1);
    EXPECT_FALSE(Consent::haveConsent());
    platform.trackingPrompt().Answer(engine::TrackingStatus::AUTHORIZED);
    ASSERT_TRUE(Consent::haveConsent());
    EXPECT_TRUE(Consent::Current()->trackAcrossApps);
    // Drops the answer held in memory but leaves the device file, so the consent found afterwards
    // must have been read back from it. A second answer then replaces the first, here from
    // authorised to denied.
    Consent::ResetForTests();
    ASSERT_TRUE(Consent::haveConsent()) << "the answer was written to the device file";
    EXPECT_TRUE(Consent::Current()->trackAcrossApps);
    platform.trackingPrompt().Answer(engine::TrackingStatus::DENIED);
    EXPECT_FALSE(Consent::Current()->trackAcrossApps);
    Consent::ResetForTests();
}

// An empty auth code keeps the sign-in from delivering an id. At 14 seconds nothing is sent;
// another 1.5 seconds make 15.5 and pass the limit. The load then runs with the id "0". The game
// time barely moves in either frame, so it is the real time that counts.
TEST_F(PlayerObject, SignInFallBackStartsTheLoadAfterFifteenSecondsOfRealTime) {
    platform.deviceInfo().kind = engine::PlatformKind::Android;
    platform.gameSignIn().serverAuthCode = "";  // no code: only the fall-back can start the load
    StartRegistration();
    runtime().Frame(engine::FrameStep{1.0 / 60.0, 14.0});
    frames.Step(2);
    EXPECT_TRUE(transport.RequestsTo("checkVersion_android.php").empty());
    runtime().Frame(engine::FrameStep{1.0 / 60.0, 1.5});
    frames.Step(2);
    EXPECT_EQ(transport.RequestsTo("checkVersion_android.php").size(), 1u);
    EXPECT_EQ(PlayerManager::Instance()->firebaseID, "0");
}

// Here the fall-back wins the race: one frame of 15.5 seconds starts the load before the sign-in
// completes. The component still records the id for itself, but the player, whose requests are
// already under way, keeps "0".
TEST_F(PlayerObject, SignInIdArrivingAfterTheFallBackNeverReachesTheProfile) {
    platform.deviceInfo().kind = engine::PlatformKind::Android;
    StartRegistration();
    ASSERT_NE(platform.cloudSdk().lastSignIn, nullptr);
    runtime().Frame(engine::FrameStep{1.0 / 60.0, 15.5});
    frames.Step(2);
    EXPECT_EQ(transport.RequestsTo("checkVersion_android.php").size(), 1u) << "the fall-back started the load";
    platform.cloudSdk().CompleteSignInOnWorkerThread({engine::CloudTaskStatus::Completed, "cloud-user", ""});
    frames.Step(5);
    ASSERT_NE(GoogleSignInDemo::instance.Get(), nullptr);
    EXPECT_EQ(GoogleSignInDemo::instance->localFirebaseID(), "fake-player-id");
    EXPECT_EQ(PlayerManager::Instance()->firebaseID, "0") << "the late id is not copied";
    EXPECT_EQ(transport.RequestsTo("checkVersion_android.php").size(), 1u) << "and starts no second load";
}

// The fifteen seconds are measured from the start of the app and not from the creation of the
// component. After 120 seconds they have long passed, so the component of the reloaded scene
// starts its load without any wait. That gives one version check for each of the two player
// objects.
TEST_F(PlayerObject, ReloadLongAfterTheStartBeginsTheLoadInTheFirstFrame) {
    platform.deviceInfo().kind = engine::PlatformKind::Android;
    platform.gameSignIn().deferAuthentication = true;  // the new sign-in never answers in time
    PlayerManager& player = StartRegistration();
    runtime().Frame(engine::FrameStep{1.0 / 60.0, 120.0});
    frames.Step(2);
    ASSERT_EQ(transport.RequestsTo("checkVersion_android.php").size(), 1u);
    const engine::Handle<GoogleSignInDemo> firstSignIn(GoogleSignInDemo::instance.Get());
    player.RestartApp();
    // Both conditions are needed: during the reload there can be no component at all, and until
    // then the registered one is still the old one.
    ASSERT_TRUE(frames.StepUntil([&] {
        return GoogleSignInDemo::instance.Get() != nullptr && GoogleSignInDemo::instance.Get() != firstSignIn.Get();
    }));
    frames.Step(2);
    EXPECT_FALSE(firstSignIn) << "the sign-in component went with the player object";
    EXPECT_FALSE(GoogleSignInDemo::instance->initialCheck);
    EXPECT_EQ(transport.RequestsTo("checkVersion_android.php").size(), 2u);
    EXPECT_EQ(platform.gameSignIn().authenticateCalls, 2) << "the new player object signs in again";
}

// Initialising and activating are counted apart. The start-up does both once, and a further Init
// on a ready SDK only activates, which gives two. After the SDK is made to fail, the activations
// stay at two and the failure is logged.
TEST_F(PlayerObject, SocialSdkReportsTheActivationOnceInitialised) {
    StartRegistration();
    EXPECT_EQ(platform.socialSdk().initCalls, 1);
    EXPECT_EQ(platform.socialSdk().activations, 1);
    FacebookSDKinit* social = PlayerManager::Instance()->FacebookInit.Get();
    ASSERT_NE(social, nullptr);
    social->Init();
    EXPECT_EQ(platform.socialSdk().initCalls, 1) << "an initialised SDK is not initialised again";
    EXPECT_EQ(platform.socialSdk().activations, 2);
    platform.socialSdk().initialized = false;
    platform.socialSdk().initSucceeds = false;
    social->Init();
    EXPECT_EQ(platform.socialSdk().activations, 2);
    EXPECT_TRUE(log.ContainsText("Failed to Initialize the Facebook SDK"));
}

TEST_F(PlayerObject, VersionMismatchPanelOffersTheStorePageOfThePhonePlatform) {
    StartRegistration();
    RegisterScreen* screen = RegisterScreen::instance.Get();
    ASSERT_NE(screen, nullptr);
    screen->ShowVersionMismatch("Your version: 1");
    screen->UpdateButton->Press();
    EXPECT_TRUE(platform.linkOpener().openedUrls.empty()) << "the desktop keeps the button as it was";

    // The platform is looked at when the mismatch is shown, so the panel has to be shown again
    // after the change. One press opens exactly one address, although the panel was shown twice.
    platform.deviceInfo().kind = engine::PlatformKind::Android;
    screen->ShowVersionMismatch("Your version: 1");
    screen->UpdateButton->Press();
    ASSERT_EQ(platform.linkOpener().openedUrls.size(), 1u);
    EXPECT_EQ(platform.linkOpener().openedUrls[0], ServerSettings::Current().AndroidStoreAddress);
    EXPECT_TRUE(screen->VersionsGO->activeSelf());
    EXPECT_EQ(screen->VersionsText->text(), "Your version: 1");
}

// The answers the road needs up to the profile, for the build's own version.
void ScriptRoadToTheProfile(FakeTransport& transport, const std::string& appVersion) {
    // The build's version stands second behind one that does not match, which is enough because
    // any element of the list may match.
    transport.SetReply("checkVersion_android.php", FakeTransport::Reply::Ok("0.0.1;" + appVersion));
    transport.SetReply("what.php", FakeTransport::Reply::Ok("Norway;12"));
    transport.SetReply("getBoxesPreviews.php", FakeTransport::Reply::Ok(R"({"BoxPreviews": []})"));
}

// The queued replies are used up first and in order, so the tries see a time-out, a 503 and then a
// refused connection. The panel must carry the last of these. The waits of 2, 4 and 6 seconds add
// up to 12, less half a second of tolerance, so the panel may not appear before 11.5 seconds.
TEST_F(PlayerObject, ProfileThatFailsThreeTimesShowsThePanelWithTheLastErrorAfterTheWaits) {
    ScriptRoadToTheProfile(transport, platform.deviceInfo().appVersion);
    transport.QueueReply("getPlayerProfile.php", FakeTransport::Reply::TimedOut());
    transport.QueueReply("getPlayerProfile.php", FakeTransport::Reply::Status(503, "busy"));
    transport.SetReply("getPlayerProfile.php", FakeTransport::Reply::ConnectionFailure("Connection refused"));
    int profileEvents = 0;
    MyUIEvents::OnProfileLoad.AddListener([&] { ++profileEvents; });
    StartRegistration();
    ErrorMessage* panel = ErrorMessage::instance.Get();
    ASSERT_NE(panel, nullptr);
    const double start = runtime().unscaledTime();
    ASSERT_TRUE(frames.StepUntil([&] { return panel->GO->activeSelf(); }, 60 * 20));

    EXPECT_GE(runtime().unscaledTime() - start, 2.0 + 4.0 + 6.0 - 0.5) << "each try's wait is taken first";
    EXPECT_EQ(transport.RequestsTo("getPlayerProfile.php").size(), 3u);
    EXPECT_EQ(panel->ErrorText->text(), std::string("Connection refused\n") + ErrorMessage::kReconnectHint);
    EXPECT_EQ(profileEvents, 0) << "a profile that never came raises nothing";
    // Ten more seconds are longer than any of the waits before, so a fourth try would have been
    // sent by now.
    frames.StepSeconds(10.0);
    EXPECT_EQ(transport.RequestsTo("getPlayerProfile.php").size(), 3u) << "the road stops after the third try";
    EXPECT_TRUE(transport.RequestsTo("getEquipment.php").empty());
}

// All four listeners write to one list, which therefore also records their order. The ban comes
// first, so its listeners run before those of the profile events. After the fourth event ten more
// frames give a download time to show up, and the request list proves that none was sent.
TEST_F(PlayerObject, BannedProfileRaisesTheBanThenTheProfileEventsAndDownloadsNothing) {
    ScriptRoadToTheProfile(transport, platform.deviceInfo().appVersion);
    transport.SetReply("getPlayerProfile.php", FakeTransport::Reply::Ok(R"({"userID": 77, "ban": true})"));
    std::vector<std::string> events;
    MyUIEvents::BanDetected.AddListener([&] { events.push_back("ban"); });
    MyUIEvents::OnProfileLoad.AddListener([&] { events.push_back("profile"); });
    MyUIEvents::OnFirstProfileLoad.AddListener([&] { events.push_back("first"); });
    MyUIEvents::OnResourceChange.AddListener([&] { events.push_back("resources"); });
    StartRegistration();
    ASSERT_TRUE(frames.StepUntil([&] { return events.size() == 4; }));
    frames.Step(10);

    EXPECT_EQ(events, (std::vector<std::string>{"ban", "profile", "first", "resources"}));
    const std::vector<std::string> sent = [&] {
        std::vector<std::string> names;
        for (const auto& request : transport.Requests())
            names.push_back(request.url.substr(request.url.rfind('/') + 1));
        return names;
    }();
    EXPECT_EQ(sent, (std::vector<std::string>{"checkVersion_android.php", "what.php", "getBoxesPreviews.php",
                                              "getPlayerProfile.php"}));
    EXPECT_EQ(PlayerManager::Instance()->GateFlagsSet(), 0);
}

struct VersionCase {
    std::string reply;
    std::string appVersion;
    std::string mismatchText;  // empty: the versions match and the road goes on
};

class VersionCheckTest : public PlayerObject, public ::testing::WithParamInterface<VersionCase> {};

// The reply is split at ";" and each element is compared as a whole, so "1.0.30" does not match
// "1.0.3". On a mismatch the first element is left out of the text: "1.0.4;1.0.5" lists just
// "1.0.5 ", with a space after each entry, and "2.0.0" alone lists nothing. An empty reply is a
// mismatch too, and still fills supportedVersions.
TEST_P(VersionCheckTest, MatchesAnyElementAndListsAllButTheFirst) {
    const VersionCase& c = GetParam();
    platform.deviceInfo().appVersion = c.appVersion;
    transport.SetReply("checkVersion_android.php", FakeTransport::Reply::Ok(c.reply));
    transport.SetReply("what.php", FakeTransport::Reply::Ok("Norway;12"));
    StartRegistration();
    frames.Step(5);
    RegisterScreen* screen = RegisterScreen::instance.Get();
    ASSERT_NE(screen, nullptr);
    if (c.mismatchText.empty()) {
        EXPECT_FALSE(screen->VersionsGO->activeSelf());
        EXPECT_EQ(transport.RequestsTo("what.php").size(), 1u) << "the road goes on to the country";
    } else {
        EXPECT_TRUE(screen->VersionsGO->activeSelf());
        EXPECT_EQ(screen->VersionsText->text(), c.mismatchText);
        // The single request is the version check itself.
        EXPECT_EQ(transport.Requests().size(), 1u) << "nothing is requested after a mismatch";
    }
    ASSERT_TRUE(PlayerManager::Instance()->supportedVersions.has_value());
}

INSTANTIATE_TEST_SUITE_P(
    PlayerObject, VersionCheckTest,
    ::testing::Values(VersionCase{"1.0.4;1.0.5", "1.0.4", ""},
                      VersionCase{"1.0.4;1.0.5", "1.0.3", "Your version: 1.0.3\nSupported version(s): 1.0.5 "},
                      VersionCase{"2.0.0", "1.0.3", "Your version: 1.0.3\nSupported version(s): "},
                      // Surrounding white space is no part of an offered version.
                      VersionCase{"1.0.3 ;1.0.4", "1.0.3", ""}, VersionCase{"1.0.4;1.0.3\n", "1.0.3", ""},
                      VersionCase{"x; 1.0.5\r\n", "1.0.3", "Your version: 1.0.3\nSupported version(s): 1.0.5 "},
                      VersionCase{"1.0.30", "1.0.3", "Your version: 1.0.3\nSupported version(s): "},
                      VersionCase{"", "1.0.3", "Your version: 1.0.3\nSupported version(s): "}));

// A new message replaces the old one instead of being added to it. The line feed stays in front of
// the hint even when the error is empty, so the text always has the same two parts.
TEST_F(PlayerObject, ErrorPanelReplacesItsTextAndBeginsWithTheLineFeedForAnEmptyError) {
    StartRegistration();
    ErrorMessage* panel = ErrorMessage::instance.Get();
    ASSERT_NE(panel, nullptr);
    panel->ShowErrorMessage("first");
    panel->ShowErrorMessage("second");
    EXPECT_EQ(panel->ErrorText->text(), std::string("second\n") + ErrorMessage::kReconnectHint);
    panel->ShowErrorMessage("");
    EXPECT_EQ(panel->ErrorText->text(), std::string("\n") + ErrorMessage::kReconnectHint);
    EXPECT_TRUE(panel->GO->activeSelf());
}

TEST_F(PlayerObject, SecondErrorPanelStaysUnregisteredUntilTheReloadBringsANewOne) {
    StartRegistration();
    ErrorMessage* first = ErrorMessage::instance.Get();
    ASSERT_NE(first, nullptr);
    engine::GameObject& other = engine::GameObject::Create("OtherPanel");
    ErrorMessage& second = other.AddComponent<ErrorMessage>();
    EXPECT_EQ(ErrorMessage::instance.Get(), first);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "More than one instance of ErrorMessage found"));
    EXPECT_NE(&second, first);
    // Destroyed before the reload, so that the panel found afterwards can only be the one of the
    // new start scene.
    engine::GameObject::Destroy(&other);

    // Reload through the panel's own button: the new start scene's panel takes over.
    const engine::Handle<ErrorMessage> old(first);
    ErrorMessage::Show("Connection refused");
    first->ReloadButton->Press();
    ASSERT_TRUE(frames.StepUntil([&] { return !old && ErrorMessage::instance.Get() != nullptr; }))
        << "old alive " << static_cast<bool>(old) << " instance " << (ErrorMessage::instance.Get() != nullptr)
        << " player " << (PlayerManager::Instance() != nullptr) << " scene " << ActiveScene();
    ASSERT_NE(PlayerManager::Instance(), nullptr);
    ErrorMessage::Show("after reload");
    EXPECT_TRUE(ErrorMessage::instance->GO->activeSelf());
}

// Stand-ins for the screens of later subsystems that the downloads reach.
class ProfileWindowDouble : public engine::Component, public ProfileWindowHooks {
public:
    // Kept in the order of the calls, so a repeated or unexpected ShowProfile shows up as an extra
    // name.
    std::vector<std::string> shownNames;
    int notDownloaded = 0;
    void ShowProfile(const RankingUserData& userInfo) override { shownNames.push_back(userInfo.Name); }
    void ProfileNotDownloaded() override { ++notDownloaded; }
};

class TeamPageDouble : public engine::Component, public TeamPageHooks {
public:
    int refreshes = 0;
    void SetRefresh() override { ++refreshes; }
};

// Ids 0 and -5 send no request at all; 9 sends one. A reply that is no profile is reported through
// ProfileNotDownloaded, and the window is not shown a second time with the old name.
TEST_F(PlayerObject, ProfileOfAnotherPlayerIsOnlyAskedForAPositiveIdAndShownInTheWindow) {
    PlayerManager& player = StartRegistration();
    engine::GameObject& holder = engine::GameObject::Create("ProfileWindow");
    ProfileWindowDouble& window = holder.AddComponent<ProfileWindowDouble>();
    // The same object is handed over in both of its roles, as a component and as the receiver of
    // the hook calls.
    ProfileWindowLink::Register(window, window);
    transport.SetReply("getUserProfile.php", FakeTransport::Reply::Ok(R"({"Name": "Ola", "UserID": 9})"));
    player.GetUserProfile(0);
    player.GetUserProfile(-5);
    frames.Step(3);
    EXPECT_TRUE(transport.RequestsTo("getUserProfile.php").empty());
    player.GetUserProfile(9);
    frames.Step(3);
    const auto sent = transport.RequestsTo("getUserProfile.php");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Field("userID"), "9") << "the other player's id, not the own";
    ASSERT_TRUE(player.DownloadedProfile.has_value());
    EXPECT_EQ(player.DownloadedProfile->Name, "Ola");
    EXPECT_EQ(window.shownNames, (std::vector<std::string>{"Ola"}));
    EXPECT_EQ(window.notDownloaded, 0);
    // A profile that does not come gives the screen back rather than an empty window over it.
    transport.SetReply("getUserProfile.php", FakeTransport::Reply::Ok("<html>down</html>"));
    player.GetUserProfile(9);
    frames.Step(3);
    EXPECT_EQ(window.shownNames, (std::vector<std::string>{"Ola"}));
    EXPECT_EQ(window.notDownloaded, 1);
    engine::GameObject::Destroy(&holder);
}

// The flag works once: a reply without it leaves the page alone, the next one with it asks for a
// single redraw and clears the flag. Left set, it would cause a redraw with each later profile.
TEST_F(PlayerObject, ProfileReplyAsksTheTeamPageForARedrawOnceWhenAsked) {
    PlayerManager& player = StartRegistration();
    engine::GameObject& holder = engine::GameObject::Create("TeamPage");
    TeamPageDouble& page = holder.AddComponent<TeamPageDouble>();
    TeamPageLink::Register(page, page);
    transport.SetReply("getPlayerProfile.php", FakeTransport::Reply::Ok(R"({"userID": 42, "coins": 12})"));
    player.getProfile();
    frames.Step(3);
    EXPECT_EQ(page.refreshes, 0);
    player.askForTeamRefresh = true;
    player.getProfile();
    frames.Step(3);
    EXPECT_EQ(page.refreshes, 1);
    EXPECT_FALSE(player.askForTeamRefresh);
    EXPECT_EQ(player.coins, 12);
    engine::GameObject::Destroy(&holder);
}

TEST_F(PlayerObject, EmptySeasonRecapKeepsThePreviousOne) {
    PlayerManager& player = StartRegistration();
    transport.SetReply("getStageRewards.php", FakeTransport::Reply::Ok(R"({"StageInfo": []})"));
    // The queued recap answers the first request and the empty reply the requests after it, so the
    // second round of GetStages meets an empty body.
    transport.QueueReply("getSeasonRecap.php", FakeTransport::Reply::Ok(R"({"TrophiesOld": 300, "TrophiesNew": 410})"));
    transport.SetReply("getSeasonRecap.php", FakeTransport::Reply::Ok(""));
    player.GetStages();
    ASSERT_TRUE(frames.StepUntil([&] { return player.UserSeasonRecap.has_value(); }, 10));
    EXPECT_EQ(player.UserSeasonRecap->TrophiesNew, 410);
    // Put back to false by hand, so that finding it true again proves that the second stage
    // download arrived. The count of two recap requests shows in the same way that the empty reply
    // was really received and then ignored.
    player.StagesLoaded = false;
    player.GetStages();
    frames.Step(5);
    EXPECT_TRUE(player.StagesLoaded);
    ASSERT_TRUE(player.UserSeasonRecap.has_value());
    EXPECT_EQ(transport.RequestsTo("getSeasonRecap.php").size(), 2u);
    EXPECT_EQ(player.UserSeasonRecap->TrophiesOld, 300);
    EXPECT_EQ(player.UserSeasonRecap->TrophiesNew, 410);
}

// Stands in for the tutorial scene's manager: only its existence and its version window matter here.
class TutorialManagerDouble : public engine::Component, public TutorialManagerHooks {
public:
    std::string shownVersions;
    void ShowVersionMismatch(const std::string& versions) override { shownVersions = versions; }
};

// In the tutorial, a refresh for an unknown player raises the profile event once and returns to
// Registration, whereas user id 0 in the start scene raises none. The reloaded scene stops at its
// version check, so the single profile request is the one from the refresh.
TEST_F(PlayerObject, RefreshOfAnUnknownPlayerInTheTutorialSceneGoesBackToRegistration) {
    PlayerManager& player = StartRegistration();
    player.LoadScene("tutorial_scene_1");
    ASSERT_TRUE(frames.StepUntil([&] { return ActiveScene() == "tutorial_scene_1"; }));
    engine::GameObject& holder = engine::GameObject::Create("TutorialManager");
    TutorialManagerDouble& tutorial = holder.AddComponent<TutorialManagerDouble>();
    TutorialManagerLink::Register(tutorial, tutorial);
    transport.SetReply("getPlayerProfile.php", FakeTransport::Reply::Ok(PlayerManager::kNewPlayerReply));
    int profileEvents = 0;
    MyUIEvents::OnProfileLoad.AddListener([&] { ++profileEvents; });
    player.getProfile();
    ASSERT_TRUE(frames.StepUntil([&] { return ActiveScene() == "Registration"; }));
    EXPECT_EQ(profileEvents, 1);
    EXPECT_TRUE(transport.RequestsTo("getBoxesPreviews.php").empty()) << "no new-player downloads in the tutorial";
    EXPECT_TRUE(transport.RequestsTo("getEquipment.php").empty());
    const auto sent = transport.RequestsTo("getPlayerProfile.php");
    ASSERT_EQ(sent.size(), 1u);
    // "deviceID" is listed twice on purpose: once among the fields of the profile request itself
    // and once in the pair of device fields that closes the other posts as well. The refresh is
    // marked by "initial" being "0".
    EXPECT_EQ(sent[0].FieldNames(), (std::vector<std::string>{"firebaseID", "deviceID", "device", "initial", "os",
                                                              "deviceID", "gloabalFirebaseID"}));
    EXPECT_EQ(sent[0].Field("initial"), "0");
}

// A setting that was never stored counts as on, while a stored value other than 1 counts as off,
// so 2 turns the music off just as 0 turns off the effects. The fields are copies and change only
// when the update methods read the settings again.
TEST_F(PlayerObject, StoredMusicOtherThanOneIsOffAndMissingSettingsAreOn) {
    PlayerManager& player = StartRegistration();
    EXPECT_TRUE(player.Music);
    EXPECT_TRUE(player.SFX);
    EXPECT_EQ(player.freeDiscipline, 1);
    engine::Settings().SetInt("Music", 2);
    engine::Settings().SetInt("SFX", 0);
    player.UpdateMusicSettings();
    player.UpdateSFXSettings();
    EXPECT_FALSE(player.Music);
    EXPECT_FALSE(player.SFX);
    engine::Settings().SetInt("Music", 1);
    player.UpdateMusicSettings();
    EXPECT_TRUE(player.Music);
    // Both keys are deleted so that the missing-setting checks at the start of this test meet no
    // stored values in a later run.
    engine::Settings().DeleteKey("Music");
    engine::Settings().DeleteKey("SFX");
}

// The task is already done and failed when the call returns, before any frame is stepped. The
// failure must also end the loading state; otherwise the Homescreen request would be dropped like
// a second request during a load.
TEST_F(PlayerObject, UnknownSceneFailsItsTaskAndTheNextRequestIsAccepted) {
    PlayerManager& player = StartRegistration();
    auto failed = player.MyLoadScene("NoSuchScene", true);
    ASSERT_TRUE(failed->IsDone());
    EXPECT_TRUE(failed->Failed());
    EXPECT_EQ(ActiveScene(), "Registration");
    player.MyLoadScene("Homescreen", true);
    EXPECT_TRUE(frames.StepUntil([&] { return ActiveScene() == "Homescreen"; }));
}

}  // namespace
