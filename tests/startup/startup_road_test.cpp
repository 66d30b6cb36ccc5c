// The start-up road end to end: the real client, headless, over the real libcurl
// transport against a scripted game server on loopback.

#include "presentation/preloaded_assets.h"
#include "startup/startup_fixture.h"

namespace {

using namespace startup_tests;
using testing_support::FakeServer;
using Reply = FakeServer::Reply;

// Takes the request order from the client's trace, the form fields from what the server received,
// and the end state from the client's own singletons. The checks on fields and state only make
// sense once the home scene is active, so reaching it is a fatal assertion with the trace and log
// attached.
TEST_F(StartupRoad, KnownPlayerReachesHomescreenAfterTheRequestsInOrder) {
    RouteKnownPlayer(server, kProfile);
    app::Client client(Options(server.BaseUrl()), trace);
    client.Boot();
    ASSERT_TRUE(RunUntil(client, [&] { return client.ActiveSceneName() == "Homescreen"; }))
        << trace.str() << "quit " << client.ShouldQuit() << " t " << client.runtime().unscaledTime() << DumpLog();

    // The road of the known player: the version check, the country, the box catalogue,
    // the profile, then the catalogues started together in their order.
    const std::vector<std::string> expected = {
        "request: checkVersion_android.php", "request: what.php",
        "request: getBoxesPreviews.php",     "request: getPlayerProfile.php",
        "request: getStageRewards.php",      "request: getNationRanking.php",
        "request: getEquipment.php",         "request: getCurrentChallange.php",
        "request: getShopData.php",          "request: CountryColors.JSON",
        "request: getPlayerBoxes.php",
    };
    // A snapshot of the trace: the later RunUntil keeps the client running, but lines it adds do
    // not reach the order checks made on this copy.
    const std::vector<std::string> lines = TraceLines();
    std::vector<std::string> requests;
    std::vector<std::string> scenes;
    // Searching backwards from position 0 can only match at the start, so this is a prefix test:
    // "request: what.php" goes to requests, "scene: Homescreen" to scenes. The conditional yields
    // a reference to the chosen vector. A line of another kind would land in scenes and fail the
    // exact comparison below.
    for (const std::string& line : lines) {
        (line.rfind("request: ", 0) == 0 ? requests : scenes).push_back(line);
    }
    // Must be fatal and come first, because the range built next would run past the end of a
    // shorter list. Only the first eleven requests are compared; later downloads may follow them
    // in the trace.
    ASSERT_GE(requests.size(), expected.size()) << trace.str();
    EXPECT_EQ(std::vector<std::string>(requests.begin(), requests.begin() + static_cast<long>(expected.size())),
              expected)
        << trace.str();
    EXPECT_EQ(scenes, (std::vector<std::string>{"scene: Registration", "scene: Homescreen"}));
    // Needs the undivided list: it shows that no request was traced after the scene change, up to
    // the moment of the snapshot.
    EXPECT_EQ(lines.back(), "scene: Homescreen");
    // The sign-in id is still "0": neither id upload may overwrite the server's.
    EXPECT_TRUE(server.RequestsTo("setActiveDeviceID.php").empty());
    EXPECT_TRUE(server.RequestsTo("setFirebaseID.php").empty());

    // The season recap goes out with the later downloads and may still be on its way
    // when the home scene becomes active.
    ASSERT_TRUE(RunUntil(client, [&] { return !server.RequestsTo("getSeasonRecap.php").empty(); }));
    using Names = std::vector<std::string>;
    EXPECT_EQ(FieldNames("checkVersion_android.php"), (Names{"deviceID", "gloabalFirebaseID"}));
    // The comparison covers order and repeats: deviceID is expected twice, once among the
    // request's own fields and once in the closing pair that the other scripts checked here carry
    // too.
    EXPECT_EQ(FieldNames("getPlayerProfile.php"),
              (Names{"firebaseID", "deviceID", "device", "initial", "os", "deviceID", "gloabalFirebaseID"}));
    for (const char* script : {"getEquipment.php", "getCurrentChallange.php", "getShopData.php", "getPlayerBoxes.php",
                               "getStageRewards.php", "getSeasonRecap.php"}) {
        EXPECT_EQ(FieldNames(script), (Names{"userID", "deviceID", "gloabalFirebaseID"})) << script;
    }
    EXPECT_EQ(FieldNames("getNationRanking.php"), (Names{"userID", "nationality", "deviceID", "gloabalFirebaseID"}));

    const auto profile = server.RequestsTo("getPlayerProfile.php").front();
    EXPECT_EQ(profile.Field("initial"), "1");
    EXPECT_EQ(profile.Field("deviceID"), platform.deviceInfo().deviceId);
    // The 42 comes from kProfile, so a request built before the profile reply was read could not
    // carry it. The 12 of the next line stands both in the profile and in the country reply.
    EXPECT_EQ(server.RequestsTo("getShopData.php").front().Field("userID"), "42");
    EXPECT_EQ(server.RequestsTo("getNationRanking.php").front().Field("nationality"), "12");

    // The profile's language chose the German texts.
    ASSERT_NE(LocalizationManager::instance.Get(), nullptr);
    EXPECT_EQ(LocalizationManager::instance->GetLocalizedValue("reload"), "Neu laden");
    PlayerManager* player = PlayerManager::Instance();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->user_name, "Kari");
    EXPECT_EQ(player->myTeamInfo.Name, "Birk");
    // The country reply is kept whole, with its number after the semicolon.
    EXPECT_EQ(player->countryName, "Norway;12");
    EXPECT_EQ(player->RequestAddress, server.BaseUrl());
    EXPECT_EQ(player->GateFlagsSet(), 7);
    EXPECT_NE(PreloadedAssets::instance.Get(), nullptr) << "the shared tables outlive the loading scene";
    EXPECT_FALSE(ErrorMessage::IsShown());
}

// A phone whose platform sign-in yields an id: both id uploads join the road, each
// with its own fields in their order, and the load starts only once the id is there.
TEST_F(StartupRoad, SignedInPlayerRegistersTheDeviceAndUploadsTheSignInId) {
    // Set before the client is built, so that the boot sees an Android phone from its first step.
    platform.deviceInfo().kind = engine::PlatformKind::Android;
    RouteKnownPlayer(server, kProfile);
    // StartupRoadReplies has no entry for either id upload, so this test supplies both. The
    // success text of the second belongs with the last check below, that no failure was logged.
    server.Route("setActiveDeviceID.php", Reply::Ok(""));
    server.Route("setFirebaseID.php", Reply::Ok("Success! SetFirebaseID"));
    app::Client client(Options(server.BaseUrl()), trace);
    client.Boot();
    // Waits until the client has asked for the cloud sign-in. The test holds the answer back and
    // gives it by hand further down.
    ASSERT_TRUE(RunUntil(client, [&] { return platform.cloudSdk().lastSignIn != nullptr; })) << trace.str();
    // One more frame gives a load that does not wait for the id a chance to send something;
    // without it the zero below would prove little.
    client.Step(1.0 / 60.0, 1.0 / 60.0);
    EXPECT_EQ(server.RequestCount(), 0u) << "no load before the sign-in id";
    platform.cloudSdk().CompleteSignInOnWorkerThread({engine::CloudTaskStatus::Completed, "cloud-user", ""});
    ASSERT_TRUE(RunUntil(client, [&] { return client.ActiveSceneName() == "Homescreen"; })) << trace.str() << DumpLog();

    std::vector<std::string> requests;
    for (const std::string& line : TraceLines()) {
        // The prefix "request: " is 9 characters long, so "request: what.php" leaves "what.php".
        if (line.rfind("request: ", 0) == 0) requests.push_back(line.substr(9));
    }
    // The known player's order with two additions. The device upload follows the version check;
    // setFirebaseID comes after getPlayerProfile, whose reply brings the userID that it sends.
    const std::vector<std::string> expected = {
        "checkVersion_android.php", "setActiveDeviceID.php", "what.php",
        "getBoxesPreviews.php",     "getPlayerProfile.php",  "setFirebaseID.php",
        "getStageRewards.php",      "getNationRanking.php",  "getEquipment.php",
        "getCurrentChallange.php",  "getShopData.php",       "CountryColors.JSON",
        "getPlayerBoxes.php",
    };
    ASSERT_GE(requests.size(), expected.size()) << trace.str();
    EXPECT_EQ(std::vector<std::string>(requests.begin(), requests.begin() + static_cast<long>(expected.size())),
              expected);

    using Names = std::vector<std::string>;
    // The expected id is read from the game sign-in's result, not from the "cloud-user" text that
    // completed the cloud task.
    const std::string signInId = platform.gameSignIn().result.playerId;
    const std::string device = platform.deviceInfo().deviceId;
    const auto deviceUpload = server.RequestsTo("setActiveDeviceID.php");
    // Fatal, since the element is indexed next; it also shows that the upload was not repeated.
    ASSERT_EQ(deviceUpload.size(), 1u);
    EXPECT_EQ(deviceUpload[0].FieldNames(), (Names{"firebaseID", "deviceID"}));
    EXPECT_EQ(deviceUpload[0].Field("firebaseID"), signInId);
    EXPECT_EQ(deviceUpload[0].Field("deviceID"), device);

    const auto idUpload = server.RequestsTo("setFirebaseID.php");
    ASSERT_EQ(idUpload.size(), 1u);
    EXPECT_EQ(idUpload[0].FieldNames(), (Names{"userID", "firebaseID", "deviceID", "gloabalFirebaseID"}));
    EXPECT_EQ(idUpload[0].Field("userID"), "42");
    // The same id travels twice in this request, under its own field and under the one in the
    // closing pair.
    EXPECT_EQ(idUpload[0].Field("firebaseID"), signInId);
    EXPECT_EQ(idUpload[0].Field("gloabalFirebaseID"), signInId);

    const auto profile = server.RequestsTo("getPlayerProfile.php");
    // Exactly one profile request means that the sign-in led to a single load.
    ASSERT_EQ(profile.size(), 1u);
    EXPECT_EQ(profile[0].Field("firebaseID"), signInId);
    EXPECT_EQ(profile[0].Field("gloabalFirebaseID"), signInId);
    EXPECT_FALSE(log.ContainsText("SetFirebaseID FAIL !!!"));
}

// The push token goes to the server of the command line, like every other request.
TEST_F(StartupRoad, PushTokenGoesToTheServerOfTheCommandLine) {
    RouteKnownPlayer(server, kProfile);
    app::Client client(Options(server.BaseUrl()), trace);
    client.Boot();
    // The token is raised once the first request has arrived, early on the road. The upload must
    // still carry userID 42, so one sent before the profile reply was read would fail below.
    ASSERT_TRUE(RunUntil(client, [&] { return server.RequestCount() > 0; })) << trace.str();
    platform.cloudSdk().tokenReceived.Invoke("device-push-token");
    ASSERT_TRUE(RunUntil(client, [&] { return !server.RequestsTo("setNotificationToken.php").empty(); }))
        << trace.str();
    const auto upload = server.RequestsTo("setNotificationToken.php");
    ASSERT_EQ(upload.size(), 1u);
    // The profile already holds "server-token", so this tells the phone's new token from the
    // stored one.
    EXPECT_EQ(upload[0].Field("notification_token"), "device-push-token");
    EXPECT_EQ(upload[0].Field("userID"), "42");
    EXPECT_FALSE(log.ContainsText("device-push-token"));
}

// Follows the branch taken when the profile script answers with the new-player reply: a few
// downloads, then the tutorial instead of the home scene.
TEST_F(StartupRoad, NewPlayerEndsInTheTutorialSceneAfterTheNewPlayerDownloads) {
    RouteKnownPlayer(server, kProfile);
    // Replaces the profile answer set just above, so it has to come after RouteKnownPlayer.
    server.Route("getPlayerProfile.php", Reply::Ok(PlayerManager::kNewPlayerReply));
    app::Client client(Options(server.BaseUrl()), trace);
    client.Boot();
    ASSERT_TRUE(RunUntil(client, [&] { return client.ActiveSceneName() == "tutorial_scene_1"; })) << trace.str();

    // One request comes before the profile, as on the known player's road; the second belongs to
    // the new player's downloads.
    EXPECT_EQ(server.RequestsTo("getBoxesPreviews.php").size(), 2u);
    EXPECT_EQ(server.RequestsTo("getEquipment.php").size(), 1u);
    EXPECT_EQ(server.RequestsTo("CountryColors.JSON").size(), 1u);
    for (const char* script : {"getShopData.php", "getCurrentChallange.php", "getPlayerBoxes.php",
                               "getStageRewards.php", "getNationRanking.php"}) {
        EXPECT_TRUE(server.RequestsTo(script).empty()) << script;
    }
    // Both searches cover the whole trace, so even a brief pass through the home scene would fail
    // the test.
    EXPECT_NE(trace.str().find("scene: tutorial_scene_1"), std::string::npos);
    EXPECT_EQ(trace.str().find("scene: Homescreen"), std::string::npos);
}

TEST_F(StartupRoad, BannedProfileRaisesBanDetectedAndStaysOnTheLoadingScreen) {
    RouteKnownPlayer(server, R"({"userID": 77, "ban": true})");
    int banEvents = 0;
    // Added before Boot, so that an event raised early in the load is counted as well.
    MyUIEvents::BanDetected.AddListener([&] { ++banEvents; });
    app::Client client(Options(server.BaseUrl()), trace);
    client.Boot();
    ASSERT_TRUE(RunUntil(client, [&] { return banEvents > 0; })) << trace.str();
    // Keeps running after the first event, so that a second one or a stray download has time to
    // show up. Checked at once, the count of 1 and the empty request lists would say nothing about
    // what follows.
    RunFor(client, 3.0);

    EXPECT_EQ(banEvents, 1);
    EXPECT_EQ(client.ActiveSceneName(), "Registration");
    for (const char* script : {"getEquipment.php", "getShopData.php", "getCurrentChallange.php", "getPlayerBoxes.php",
                               "getStageRewards.php", "getNationRanking.php", "CountryColors.JSON"}) {
        EXPECT_TRUE(server.RequestsTo(script).empty()) << script;
    }
    RegisterScreen* screen = RegisterScreen::instance.Get();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->BanWindow->activeSelf());
    // The 77 is the userID of the banned reply, so the id is read from it even though the load
    // stops there.
    EXPECT_EQ(screen->accountIDtext->text(), "Account ID: 77");
}

TEST_F(StartupRoad, VersionMismatchStopsAfterTheVersionCheck) {
    RouteKnownPlayer(server, kProfile);
    // The own version must be missing after the first field, so the test relies on the build being
    // neither 0.0.2 nor 0.0.3. The text expected below lists just these two as supported and
    // leaves out 0.0.1.
    server.Route("checkVersion_android.php", Reply::Ok("0.0.1;0.0.2;0.0.3"));
    app::Client client(Options(server.BaseUrl()), trace);
    client.Boot();
    ASSERT_TRUE(RunUntil(client, [&] { return server.RequestsTo("checkVersion_android.php").size() == 1; }));
    RunFor(client, 3.0);

    // Counts requests to all scripts, so not even the country lookup may follow the version check.
    EXPECT_EQ(server.RequestCount(), 1u) << trace.str();
    RegisterScreen* screen = RegisterScreen::instance.Get();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->VersionsGO->activeSelf());
    EXPECT_EQ(screen->VersionsText->text(),
              std::string("Your version: ") + FIVESHOT_VERSION + "\nSupported version(s): 0.0.2 0.0.3 ");
    EXPECT_EQ(client.ActiveSceneName(), "Registration");
}

TEST_F(StartupRoad, MultiLoginReplyWithNoReloadWindowQuits) {
    // The second argument is the profile script's reply as sent, here a plain marker instead of
    // JSON.
    RouteKnownPlayer(server, "MultiLogin Detected");
    app::Client client(Options(server.BaseUrl()), trace);
    client.Boot();
    EXPECT_TRUE(RunUntil(client, [&] { return client.ShouldQuit(); })) << trace.str();
    // The quit has to reach the platform too, not just the client's own flag.
    EXPECT_TRUE(platform.appLifetime().QuitRequested());
    EXPECT_TRUE(server.RequestsTo("getEquipment.php").empty());
}

TEST_F(StartupRoad, ServerDownShowsTheErrorPanelAfterTheRetries) {
    std::string deadAddress;
    {
        // Borrowing a port from a short-lived server gives a loopback address without fixing a
        // port number that something else might use.
        FakeServer gone;
        deadAddress = gone.BaseUrl();
    }  // its port is closed now: every request is refused
    app::Client client(Options(deadAddress), trace);
    client.Boot();
    // Looks the panel up on every call, because the instance can still be null in early frames.
    auto panelShown = [] {
        ErrorMessage* panel = ErrorMessage::instance.Get();
        return panel != nullptr && panel->GO->activeSelf();
    };
    // The limit of 40 leaves ample room for the 12 seconds of waiting between tries.
    ASSERT_TRUE(RunUntil(client, panelShown, 40.0)) << trace.str();

    // Three tries, waited out for 2 + 4 + 6 seconds, before the panel.
    EXPECT_GE(client.runtime().unscaledTime(), 12.0);
    std::size_t tries = 0;
    for (const std::string& line : TraceLines()) {
        tries += line == "request: checkVersion_android.php" ? 1 : 0;
    }
    EXPECT_EQ(tries, 3u);
    const std::string text = ErrorMessage::instance->ErrorText->text();
    EXPECT_NE(text.find(ErrorMessage::kReconnectHint), std::string::npos);
    EXPECT_GT(text.find('\n'), 0u) << "the transport's error text comes first";
    EXPECT_EQ(client.ActiveSceneName(), "Registration");
}

// The run command's own platform: the desktop services, whose sign-in and cloud check
// both start a load, as they do on a phone.
TEST(StartupRoadDesktop, RunCommandPlatformReachesHomescreen) {
    // Uses no fixture, so it sets up its own home folder, server and log capture, and clears the
    // logger and event listeners that are shared across tests.
    testing_support::TempDir home;
    FakeServer server;
    testing_support::LogCapture log{true};
    RemoteLogger::ResetForTests();
    MyUIEvents::RemoveAllListeners();
    RouteKnownPlayer(server, kProfile);
    std::ostringstream trace;
    app::Options o;
    o.headless = true;
    o.fast = true;
    o.trace = true;
    o.server = server.BaseUrl();
    o.homeDir = home.Path().string();
    {
        // The inner block destroys the client before the log and the logger are reset and the
        // trace is read for the last time.
        app::Client client(o, trace);
        client.Boot();
        const bool reached = [&] {
            // At most 3000 frames of 1/60 second, which is 50 seconds of the client's time.
            for (int frame = 0; frame < 3000; ++frame) {
                if (client.ActiveSceneName() == "Homescreen") return true;
                engine::WebTransport* transport = engine::WebTransport::Current();
                // Waits for real network activity only while a request is open; otherwise the
                // stepped clock could run far ahead of the loopback replies.
                if (transport->HasInFlight()) transport->WaitForActivity(1.0 / 60.0);
                client.Step(1.0 / 60.0, 1.0 / 60.0);
            }
            return false;
        }();
        EXPECT_TRUE(reached) << trace.str();
    }
    engine::Log::SetEnabled(true);
    RemoteLogger::ResetForTests();
    EXPECT_NE(trace.str().find("scene: Registration"), std::string::npos);
    // At least one, not exactly one, because two loads may be started here and each may ask for
    // the profile.
    EXPECT_GE(server.RequestsTo("getPlayerProfile.php").size(), 1u);
}

}  // namespace
