// The road of a match from the home screen: Play, the price and its confirmation,
// PMduel.php, the prepared match record, the pre-match screen and the race scene.

#include "home/home_fixture.h"

#include <ctime>

#include <nlohmann/json.hpp>

#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen_dump.h"
#include "home_social/homescreen_manager.h"
#include "home_social/pre_match_screen_script.h"
#include "presentation/preloaded_assets.h"
#include "presentation/ui_window.h"
#include "profile/player_manager.h"
#include "race/match_info.h"

namespace home_test {
namespace {

// Returns whatever the lookup gives, null included. The helpers below check for that; code that
// dereferences the result directly must first have waited for the object, as the screen dump in
// the first test does.
engine::GameObject* Find(const std::string& name) { return engine::GameObject::Find(name); }

// A missing object counts as inactive, so a negative check also passes for a name that no longer
// exists. Rename objects in the scene and in these tests together.
bool Active(const std::string& name) {
    engine::GameObject* o = Find(name);
    return o && o->activeInHierarchy();
}

// Asks for both the window's own state and the hierarchy, because isShown can stay true while a
// parent object is switched off.
bool WindowShown(const std::string& name) {
    engine::GameObject* o = Find(name);
    UIWindow* w = o ? o->GetComponent<UIWindow>() : nullptr;
    return w && w->isShown && o->activeInHierarchy();
}

// Null when either the object or its Label component is absent.
engine::Label* LabelOf(const std::string& name) {
    engine::GameObject* o = Find(name);
    return o ? o->GetComponent<engine::Label>() : nullptr;
}

// Reads the flag from the home manager's own button. False can mean a disabled button, but also
// that there is no home manager or button at all.
bool PlayInteractable() {
    HomescreenManager* home = HomescreenManager::instance();
    return home && home->PlayButton && home->PlayButton->interactable;
}

// The row window of entry `i` of the list layout.
bool RowRevealed(int i) {
    // The index is not range-checked, so callers must stay within the rows of the layout. A row
    // counts as revealed once its opponent window is shown and its searching window is gone; a
    // state with both shown does not count.
    PreMatchScreenScript* pre = PreMatchScreenScript::instance();
    return pre && pre->OpponentWindow[static_cast<size_t>(i)]->isShown &&
           !pre->SearchingWindow[static_cast<size_t>(i)]->isShown;
}

// One client runs through all the stages in order, and each stage relies on the state left by the
// one before: the request supplies the venue, the venue decides the expected personal best, and
// the timed reveal is measured from the moment the pre-match screen appears.
TEST_F(HomeFlow, FreeMatchRunsFromPlayThroughTheStagedRevealToTheRaceScene) {
    RouteKnownPlayer(server, Profile());
    app::Client client(Options(), trace);
    StartAtHome(client);

    // The home screen registered its reload window with the player object.
    PlayerManager* player = PlayerManager::Instance();
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(player->InactivityWindow);
    EXPECT_EQ(player->InactivityWindow->name(), "InactivityWindow");
    // The free discipline needs no price and no confirmation.
    EXPECT_FALSE(WindowShown("PlayButtonPrice"));
    EXPECT_TRUE(PlayInteractable());
    const std::string home = engine::ScreenDump::Dump(*client.runtime().scenes().GetActiveScene());
    EXPECT_NE(home.find("PlayText text=\"PLAY\""), std::string::npos) << home;
    EXPECT_NE(home.find("MatchPriceText text=\"2\""), std::string::npos) << home;

    ASSERT_TRUE(Tap(client, "PlayButton"));
    EXPECT_FALSE(PlayInteractable()) << "one press, one request";
    ASSERT_TRUE(RunUntil(client, [&] { return !server.RequestsTo("PMduel.php").empty(); }));
    // The wait above guarantees at least one request, which front() needs. The request is copied,
    // so it does not depend on the list it was taken from.
    const auto request = server.RequestsTo("PMduel.php").front();
    // Compares the whole list in order, so an extra, missing or moved field fails. A free match
    // must therefore carry no "paid" field, which the paid test expects at the end.
    EXPECT_EQ(request.FieldNames(),
              (std::vector<std::string>{"userID", "sport", "venue", "discipline", "deviceID", "gloabalFirebaseID"}));
    EXPECT_EQ(request.Field("userID"), "42");
    EXPECT_EQ(request.Field("sport"), "1");
    EXPECT_EQ(request.Field("discipline"), "1");
    // The venue is not fixed by the test, so it is checked as a range here and reused below. A
    // value that is not a number makes stoi throw, which fails the test.
    const int venue = std::stoi(request.Field("venue"));
    EXPECT_GE(venue, 1);
    EXPECT_LE(venue, 4) << "both venues of the two stages reached";

    ASSERT_TRUE(RunUntil(client, [] { return Active("PrematchScreenGO"); }));
    auto match = race::MatchInfo::instance;
    ASSERT_TRUE(match);
    // The local entry drives with the loadout of the discipline in place of what the server
    // sent, every entry wears its nation's colours, and the power shows as the provisional result.
    const auto local = match->LocalEntry();
    ASSERT_TRUE(local);
    // A precondition for the comparisons that follow: with a loadout speed above 1, the equality
    // on the next line cannot be met by two values that both stayed at 0 or 1.
    EXPECT_GT(player->CurrentSportAttributes[1][1], 1);
    // The second index picks the attribute: 1 is compared with Speed here and 11 with HoldBreath
    // below.
    EXPECT_EQ(local->attributes.Speed, player->CurrentSportAttributes[1][1]);
    EXPECT_EQ(local->attributes.HoldBreath, player->CurrentSportAttributes[1][11]);
    EXPECT_EQ(local->attributes.AttributePower, player->LoadoutPowers[1][1]);
    EXPECT_FLOAT_EQ(local->result, static_cast<float>(player->LoadoutPowers[1][1]));
    EXPECT_TRUE(local->colors.Suit == engine::Color(1.0f, 0.0f, 0.0f, 1.0f)) << "nation 12 skis in red";
    EXPECT_EQ(match->Weather, 2) << "a stored WeatherEffects of 1 leaves the weather";
    EXPECT_FALSE(match->isTutorial);
    EXPECT_FALSE(match->isTournament);
    // Follows the venue that was requested: 301.5 for venue 1, and 0 for venues 2 to 4. The match
    // record, the player object and the label must all agree on it, the label by way of the shared
    // time formatter.
    const float best = venue == 1 ? 301.5f : 0.0f;
    EXPECT_FLOAT_EQ(local->PersonalBest, best);
    EXPECT_FLOAT_EQ(player->CurrentPB, best);
    EXPECT_EQ(LabelOf("PersonalBestText")->text(), PreloadedAssets::FormatRaceTime(best));

    // The staged reveal: the player's row at once, each rival after the one before.
    EXPECT_TRUE(RowRevealed(0));
    EXPECT_FALSE(RowRevealed(1));
    EXPECT_TRUE(Active("CancelButton"));
    const std::string firstView = engine::ScreenDump::Dump(*Find("PrematchScreenGO"));
    EXPECT_NE(firstView.find("MyNameText text=\"Kari<b>\""), std::string::npos) << firstView;
    EXPECT_NE(firstView.find("OpponentTrophiesText text=\"1234 567\""), std::string::npos) << firstView;
    EXPECT_FALSE(LabelOf("MyNameText")->richText) << "a player's name is shown as typed";
    // Just past the two seconds before the first rival. The next one needs at least one more
    // second, so at 2.1 s row 1 is shown and row 2 is not. The later limit of 6.5 s is two gaps of
    // at most 3 s plus half a second of slack.
    RunFor(client, 2.1);
    EXPECT_TRUE(RowRevealed(1));
    EXPECT_FALSE(RowRevealed(2));
    // Each rival takes a random 1 to 3 s after the one before: rows 2 and 3 within 6 s of row 1.
    ASSERT_TRUE(RunUntil(
        client, [] { return RowRevealed(3); }, 6.5));

    // The start message: from now on the match can no longer be cancelled.
    ASSERT_TRUE(RunUntil(
        client, [] { return app::ScriptDriver::TextShown("Starting match"); }, 5.0));
    // Checks the button twice: it is switched off, and the hit test finds nothing to tap under its
    // name either.
    EXPECT_FALSE(Active("CancelButton"));
    EXPECT_EQ(app::ScriptDriver::TapTarget("CancelButton"), nullptr);
    ASSERT_TRUE(RunUntil(
        client, [&] { return client.ActiveSceneName() == "RaceScene"; }, 5.0))
        << trace.str();
    // The record has to outlive the change of scene, because the race takes its track from it
    // after the home screen is left.
    ASSERT_TRUE(race::MatchInfo::instance);
    EXPECT_TRUE(race::MatchInfo::instance->trackToSpawn) << "the track of the match was loaded";
    EXPECT_TRUE(server.RequestsTo("cancelMatch.php").empty());
    const std::string lines = trace.str();
    // find returns npos, the largest value, when the text is absent, so a trace without the
    // request line fails this comparison too.
    EXPECT_LT(lines.find("request: PMduel.php"), lines.find("scene: RaceScene")) << lines;
}

TEST_F(HomeFlow, AnIndividualOfEightShowsEveryEntryWithThePlayersRowInSight) {
    RouteKnownPlayer(server, Profile());
    // Eight entries, the player seventh in the server's order.
    server.Route("PMduel.php", [](const FakeServer::Request& r) {
        // Seven rivals plus the player make eight entries, with the player first. The requested
        // venue is passed on so that the reply fits the request.
        nlohmann::json match = nlohmann::json::parse(Match(1, std::stoi(r.Field("venue")), 7));
        auto& entries = match["Opponents"];
        // Copied before the erase, since a reference into the array would not survive it. After
        // the erase seven rivals remain at 0 to 6; inserting at 6 puts the player seventh and
        // pushes the last rival to index 7.
        nlohmann::json player = entries[0];
        entries.erase(entries.begin());
        entries.insert(entries.begin() + 6, player);
        return Reply::Ok(match.dump());
    });
    app::Client client(Options(), trace);
    StartAtHome(client);
    ASSERT_TRUE(Tap(client, "PlayButton"));
    ASSERT_TRUE(RunUntil(client, [] { return Active("PrematchScreenGO"); }));
    RunFor(client, 0.1);
    EXPECT_TRUE(Active("MassWindow"));
    for (int i = 0; i < 8; ++i) EXPECT_TRUE(Active("OpponentRow" + std::to_string(i))) << i;
    EXPECT_FALSE(Active("OpponentRow8"));
    // Row 6 being filled this early shows that the immediate reveal follows the local entry and
    // not the first row.
    EXPECT_TRUE(RowRevealed(6)) << "the player's own row is filled at once";
    EXPECT_TRUE(InSight("OpponentRow6", "OpponentsList"));
    // Rivals are numbered from 0, so the seventh is number 6 and sits in row 7, behind the player.
    // Its markup characters must appear as plain text.
    EXPECT_EQ(PreMatchScreenScript::instance()->OpponentNames[7]->text(), "Rival <i>6");
    // The last entry is revealed in its own row.
    ASSERT_TRUE(RunUntil(
        client, [] { return RowRevealed(7); }, 10.0));
    // Cancelling is still possible after the last reveal; the button goes away with the start
    // message.
    ASSERT_TRUE(Tap(client, "CancelButton"));
}

TEST_F(HomeFlow, PaidMatchConfirmsThePriceSendsItAndCancelRefundsBeforeTheStart) {
    RouteKnownPlayer(server, Profile());
    app::Client client(Options(), trace);
    StartAtHome(client);

    ASSERT_TRUE(Tap(client, "DisciplineButton"));
    ASSERT_TRUE(Tap(client, "DisciplineSelectButton2"));
    EXPECT_TRUE(WindowShown("PlayButtonPrice")) << "Sprint is not the free discipline";
    EXPECT_TRUE(PlayInteractable()) << "7 diamonds pay for d2";
    ASSERT_TRUE(Tap(client, "PlayButton"));
    // That no request is sent can only be seen by letting time pass, so the client runs on with
    // the confirmation open.
    RunFor(client, 0.5);
    EXPECT_TRUE(server.RequestsTo("PMduel.php").empty()) << "the price is confirmed first";
    EXPECT_EQ(LabelOf("ConfirmWindowPriceText")->text(), "2");
    ASSERT_TRUE(Tap(client, "ConfirmPlayButton"));
    ASSERT_TRUE(RunUntil(client, [&] { return !server.RequestsTo("PMduel.php").empty(); }));
    const auto request = server.RequestsTo("PMduel.php").front();
    EXPECT_EQ(request.FieldNames(), (std::vector<std::string>{"userID", "sport", "venue", "discipline", "deviceID",
                                                              "gloabalFirebaseID", "paid"}));
    // The amount matches the 2 shown in the confirmation window, and the same value must come back
    // in the cancel request.
    EXPECT_EQ(request.Field("paid"), "d2");
    EXPECT_EQ(request.Field("discipline"), "2");

    // A duel: the player's slot at once, the rival's after two seconds.
    ASSERT_TRUE(RunUntil(client, [] { return Active("PrematchScreenGO"); }));
    EXPECT_TRUE(Active("DuelWindow"));
    EXPECT_FALSE(Active("MassWindow"));
    EXPECT_FALSE(Active("TimeDiffWindow")) << "Sprint shows no start-time difference";

    // Drops the requests made so far. Otherwise the profile fetched at start-up would satisfy the
    // wait below at once, and the first entry of the full list would not be the cancel.
    server.ClearRequests();
    ASSERT_TRUE(Tap(client, "CancelButton"));
    EXPECT_TRUE(PlayInteractable());
    ASSERT_TRUE(RunUntil(client, [&] { return !server.RequestsTo("getPlayerProfile.php").empty(); }));
    const auto cancel = server.RequestsTo("cancelMatch.php");
    ASSERT_EQ(cancel.size(), 1u);
    EXPECT_EQ(cancel.front().FieldNames(),
              (std::vector<std::string>{"userID", "paid", "deviceID", "gloabalFirebaseID"}));
    EXPECT_EQ(cancel.front().Field("paid"), "d2");
    const auto all = server.Requests();
    // The full list holds paths with a leading slash, while RequestsTo takes the bare name.
    EXPECT_EQ(all.front().path, "/cancelMatch.php") << "the profile refresh follows the cancel";
    EXPECT_TRUE(app::ScriptDriver::TextShown("Canceling matchmaking"));
    ASSERT_TRUE(RunUntil(
        client, [] { return !Active("PrematchScreenGO"); }, 3.0));
    // Runs on well past the two seconds after which the rival would be revealed, so that a
    // sequence still running after the cancel has time to betray itself.
    RunFor(client, 5.0);
    EXPECT_EQ(client.ActiveSceneName(), "Homescreen") << "a cancelled match never starts a race";
}

TEST_F(HomeFlow, AMatchWhoseTrackCannotLoadSaysSoIsCancelledAndReturnsToTheHub) {
    RouteKnownPlayer(server, Profile());
    // Venue 199 stands in arena 100, which has no track.
    server.Route("PMduel.php", [](const FakeServer::Request& r) {
        return Reply::Ok(Match(std::stoi(r.Field("discipline")), 199));
    });
    app::Client client(Options(), trace);
    StartAtHome(client);
    ASSERT_TRUE(Tap(client, "PlayButton"));
    // The reveal runs its normal course although the track is missing; the failure message is
    // looked for after the start message.
    ASSERT_TRUE(RunUntil(client, [] { return app::ScriptDriver::TextShown("Starting match"); }, 30.0));
    ASSERT_TRUE(RunUntil(
        client, [] { return app::ScriptDriver::TextShown(PreMatchScreenScript::kStartFailedText); }, 10.0))
        << trace.str();
    EXPECT_FALSE(PlayInteractable()) << "the message is read before Play comes back";
    // The match ends as a cancelled one, and the hub is usable again.
    ASSERT_TRUE(RunUntil(
        client, [] { return !Active("PrematchScreenGO"); }, 10.0));
    EXPECT_TRUE(PlayInteractable());
    ASSERT_TRUE(RunUntil(client, [&] { return !server.RequestsTo("cancelMatch.php").empty(); }));
    EXPECT_EQ(server.RequestsTo("cancelMatch.php").front().FieldNames(),
              (std::vector<std::string>{"userID", "deviceID", "gloabalFirebaseID"}));
    RunFor(client, 3.0);
    EXPECT_EQ(client.ActiveSceneName(), "Homescreen");
    // Counted after three more seconds, so a second cancel sent late would show up.
    EXPECT_EQ(server.RequestsTo("cancelMatch.php").size(), 1u);
    // Play starts the next match as usual.
    server.Route("PMduel.php", [](const FakeServer::Request& r) {
        return Reply::Ok(Match(std::stoi(r.Field("discipline")), std::stoi(r.Field("venue"))));
    });
    ASSERT_TRUE(Tap(client, "PlayButton"));
    EXPECT_TRUE(RunUntil(
        client, [&] { return client.ActiveSceneName() == "RaceScene"; }, 60.0))
        << trace.str();
}

TEST_F(HomeFlow, FreeCancelCarriesNoPriceAndStoredWeatherOffForcesNoWeather) {
    RouteKnownPlayer(server, Profile());
    app::Client client(Options(), trace);
    StartAtHome(client);
    // Written after the home screen is up, so the setting has to be read again when the match is
    // prepared.
    engine::Settings().SetInt("WeatherEffects", 0);

    ASSERT_TRUE(Tap(client, "PlayButton"));
    ASSERT_TRUE(RunUntil(client, [] { return Active("PrematchScreenGO"); }));
    EXPECT_EQ(race::MatchInfo::instance->Weather, 0);
    EXPECT_EQ(HomescreenManager::instance()->WeatherEffects, 0);
    ASSERT_TRUE(Tap(client, "CancelButton"));
    ASSERT_TRUE(RunUntil(client, [&] { return !server.RequestsTo("cancelMatch.php").empty(); }));
    // The paid cancel has "paid" in second place; here the field must be left out altogether.
    EXPECT_EQ(server.RequestsTo("cancelMatch.php").front().FieldNames(),
              (std::vector<std::string>{"userID", "deviceID", "gloabalFirebaseID"}));
}

TEST_F(HomeFlow, AnUnaffordableMatchLeavesPlayOffAndSendsNothing) {
    // One diamond in place of the default 7, too little for the discipline chosen below.
    RouteKnownPlayer(server, Profile(1));
    app::Client client(Options(), trace);
    StartAtHome(client);
    ASSERT_TRUE(Tap(client, "DisciplineButton"));
    ASSERT_TRUE(Tap(client, "DisciplineSelectButton3"));
    EXPECT_TRUE(WindowShown("PlayButtonPrice"));
    EXPECT_FALSE(PlayInteractable());
    // The tap itself must report failure, which shows that the button cannot be pressed as well as
    // being marked off.
    EXPECT_FALSE(Tap(client, "PlayButton", 2.0));
    EXPECT_TRUE(server.RequestsTo("PMduel.php").empty());
    // Back in the free discipline the match is free again.
    ASSERT_TRUE(Tap(client, "DisciplineButton"));
    ASSERT_TRUE(Tap(client, "DisciplineSelectButton1"));
    EXPECT_TRUE(PlayInteractable());
}

TEST_F(HomeFlow, ARefusalEndsTheAttemptQuietlyAndAnUnreadableReplyShowsThePanelAndOffersPlayAgain) {
    struct Case {
        const char* reply;
        bool refusal;
    };
    // All the replies arrive with a success status, so the body alone decides the outcome: text
    // starting with "Error" is a refusal, the others simply hold no match record.
    for (const Case c : {Case{"Error: no rivals found", true}, Case{"Full", false}, Case{"", false}}) {
        // Names the reply in any failure message. A failed ASSERT leaves the whole test, so the
        // remaining replies are then not tried.
        SCOPED_TRACE(c.reply);
        // A server for each case keeps its request counts apart. Declared before the client, it is
        // also destroyed after it.
        FakeServer local;
        RouteKnownPlayer(local, Profile());
        local.Route("PMduel.php", Reply::Ok(c.reply));
        // Several clients run within one test body and static state outlives each of them, so it
        // is cleared by hand before the next one starts.
        race::MatchInfo::instance.reset();
        NewsHandler::ResetForTests();
        app::Options o = Options();
        o.server = local.BaseUrl();
        app::Client client(o, trace);
        StartAtHome(client);
        // Taken before Play is pressed, so that a higher count later proves a fresh profile
        // request and not the one from start-up.
        const size_t profiles = local.RequestsTo("getPlayerProfile.php").size();
        ASSERT_TRUE(Tap(client, "PlayButton"));
        ASSERT_TRUE(RunUntil(client, [&] { return !local.RequestsTo("PMduel.php").empty(); }));
        // The server having received the request does not mean the client has handled the reply;
        // this gives it time to.
        RunFor(client, 3.0);
        EXPECT_FALSE(Active("PrematchScreenGO"));
        EXPECT_FALSE(race::MatchInfo::instance);
        if (c.refusal) {
            EXPECT_FALSE(PanelShown());
            // After a refusal Play stays off until a discipline is chosen, and choosing the
            // current one again is enough.
            EXPECT_FALSE(PlayInteractable());
            ASSERT_TRUE(Tap(client, "DisciplineButton"));
            ASSERT_TRUE(Tap(client, "DisciplineSelectButton1"));
            EXPECT_TRUE(PlayInteractable());
        } else {
            // No match record: the panel says so, the balances come again and Play is back.
            EXPECT_TRUE(PanelShown());
            EXPECT_GT(local.RequestsTo("getPlayerProfile.php").size(), profiles);
            EXPECT_TRUE(PlayInteractable());
        }
    }
}

TEST_F(HomeFlow, APlayAgainLockShowsTheMinutesLeftAndLiftsWhenItPasses) {
    // An hour and a half ahead, less the moments the start takes: the label drops the hour.
    const std::time_t ahead = std::time(nullptr) + 89 * 60 + 30;
    char text[32];
    // Written in UTC. With local time the lock would shift by the machine's offset from UTC and
    // the expected minutes could be wrong.
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", std::gmtime(&ahead));
    // The second argument is a raw piece of JSON added to the profile, hence its leading comma and
    // the closing quote after the time.
    RouteKnownPlayer(server, Profile(7, std::string(R"(, "playAgainTime": ")") + text + "\""));
    app::Client client(Options(), trace);
    StartAtHome(client);
    // Long enough for the repeated check of the lock to come round once; the same wait is used
    // after each change below.
    RunFor(client, 1.1);
    EXPECT_FALSE(PlayInteractable());
    ASSERT_NE(LabelOf("RaceQuitText"), nullptr);
    EXPECT_TRUE(Active("RaceQuitText"));
    // rfind with position 0 tests for a prefix, which leaves the running seconds after the minutes
    // open.
    EXPECT_EQ(LabelOf("RaceQuitText")->text().rfind("Play again in: 29m ", 0), 0u) << LabelOf("RaceQuitText")->text();
    // Choosing a discipline turns Play on until the next check.
    ASSERT_TRUE(Tap(client, "DisciplineButton"));
    ASSERT_TRUE(Tap(client, "DisciplineSelectButton1"));
    EXPECT_TRUE(PlayInteractable());
    RunFor(client, 1.1);
    EXPECT_FALSE(PlayInteractable());

    // Set directly on the player object without a new profile, so the repeated check alone has to
    // hide the text and turn Play on.
    PlayerManager::Instance()->playAgainTime = "2000-01-01 00:00:00";
    RunFor(client, 1.1);
    EXPECT_FALSE(Active("RaceQuitText"));
    EXPECT_TRUE(PlayInteractable());
}

TEST_F(HomeFlow, AFailedMatchRequestShowsTheErrorPanel) {
    RouteKnownPlayer(server, Profile());
    server.Route("PMduel.php", Reply::Status(500, "busy"));
    app::Client client(Options(), trace);
    StartAtHome(client);
    ASSERT_TRUE(Tap(client, "PlayButton"));
    ASSERT_TRUE(RunUntil(client, [] { return Active("ErrorPanel"); }));
    // The status code must reach the text, so the player can tell this failure from a reply that
    // merely could not be read.
    EXPECT_NE(LabelOf("ErrorText")->text().find("500"), std::string::npos) << LabelOf("ErrorText")->text();
    EXPECT_FALSE(Active("PrematchScreenGO"));
    // The panel kept across scene changes since start-up takes the failure, its Reload within reach.
    EXPECT_NE(app::ScriptDriver::TapTarget("ReloadButton"), nullptr);
}

TEST_F(HomeFlow, AMultiLoginReplyShowsTheHomeScreensWindowInsteadOfQuitting) {
    RouteKnownPlayer(server, Profile());
    // Sent with a success status, so the client has to recognise it by its text.
    server.Route("PMduel.php", Reply::Ok("MultiLogin Detected: another device"));
    app::Client client(Options(), trace);
    StartAtHome(client);
    ASSERT_TRUE(Tap(client, "PlayButton"));
    ASSERT_TRUE(RunUntil(client, [] { return Active("InactivityWindow"); }));
    EXPECT_EQ(LabelOf("InactivityText")->text(), PlayerManager::kMultiLoginText);
    // The client stays open because the home screen has registered a window with the player
    // object, as the first test checks.
    EXPECT_FALSE(client.ShouldQuit());
    EXPECT_FALSE(Active("PrematchScreenGO"));
    EXPECT_NE(app::ScriptDriver::TapTarget("ReloadButton"), nullptr);
}

}  // namespace
}  // namespace home_test
