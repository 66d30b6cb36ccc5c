// The season task track, the season bowl, the trophy road, the stage-up window and the
// season recap end to end: the real client, headless, against the fake game server.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/client.h"
#include "app/script_driver.h"
#include "boxes_shop/box_opening_data.h"
#include "boxes_shop/box_opening_manager.h"
#include "boxes_shop/challange_box.h"
#include "boxes_shop/challange_box_screen_script.h"
#include "engine/game_object.h"
#include "engine/ui/scroll_list.h"
#include "home/home_fixture.h"
#include "profile/player_manager.h"
#include "season/season_replies.h"
#include "support/contrast_check.h"

namespace home_test {
namespace {

// Plays the season and stage features through the running client by tapping named objects, then
// checks both what the screen says and which requests reached the fake server. The fixture routes
// the replies first and then brings the client to the home screen; a test that needs another
// answer routes it again before the step that sends the request. Screen texts and tap targets are
// read through the script driver, while singletons such as the player manager show state that the
// screen does not. Request counts carry much of the proof, so some tests clear the server's log
// before a step and count from there.
class SeasonFlow : public HomeFlow {
protected:
    void Start(app::Client& client, int diamonds, const std::string& recap = "", const std::string& stages = Stages3()) {
        // The known player's replies go in first, so that the season's own below stand wherever
        // both name the same route.
        RouteKnownPlayer(server, Profile(diamonds));
        server.Route("getCurrentChallange.php", Reply::Ok(Track()));
        server.Route("getStageRewards.php", Reply::Ok(stages));
        server.Route("getSeasonRecap.php", Reply::Ok(recap));
        server.Route("collectChallangeBox.php", Reply::Ok(kBoxes));
        server.Route("skipChallange.php", Reply::Ok(""));
        server.Route("buySeasonBowl.php", Reply::Ok(""));
        server.Route("collectStageReward.php", Reply::Ok(""));
        server.Route("clearSeasonRecap.php", Reply::Ok(""));
        // Last, because the boot already asks for what is routed above. Replies routed after Start
        // only serve later requests.
        StartAtHome(client);
    }
    // Tells whether an object is found by name, not whether the player can see it; for the card
    // reveal the tests also look for alpha=1 in the dump.
    static bool Shown(const std::string& name) { return engine::GameObject::Find(name) != nullptr; }
    // The player taps through the box reveal until it has closed.
    bool TapThroughReveal(app::Client& client) {
        // The bound makes a reveal that hangs end in false and not in an endless loop. The stage
        // is looked at before each tap, so the reveal must be closed after at most eleven. No
        // reveal at all counts as closed, which lets the trophy road test call this after replies
        // that open none.
        for (int taps = 0; taps < 12; ++taps) {
            BoxOpeningManager* reveal = BoxOpeningManager::instance();
            if (!reveal || reveal->stage() == BoxOpeningManager::Stage::Closed) return true;
            if (!Tap(client, "ContinueButton")) return false;
            RunFor(client, 0.8);
        }
        return false;
    }
    // The player drags the track to its end, where the bowl stands.
    static void ScrollToTheBowl() {
        ChallangeBoxScreenScript* screen = ChallangeBoxScreenScript::Instance();
        // A failed ASSERT returns from this helper only, which is why the helper has to return
        // void.
        ASSERT_NE(screen, nullptr);
        // Sets the track's horizontal position to its far end directly, with no drag and no frame
        // run here.
        screen->ScrollView->SetNormalizedPosition({1.0f, 0.0f});
    }
    std::string Dump(app::Client& client) { return app::ScriptDriver::DumpAll(client.runtime()); }
};

TEST_F(SeasonFlow, TheTrackCollectsAReward_SkipsATask_AndSellsTheBowlOfTheLastSeason) {
    app::Client client(Options(), trace, trace);
    // 650 diamonds pay for the skip, which takes 100, and the 550 left still allow the season bowl
    // to be bought at the end.
    Start(client, 650);
    ASSERT_TRUE(Tap(client, "ChallangeBoxReady")) << Dump(client);
    RunFor(client, 0.3);
    EXPECT_TRUE(app::ScriptDriver::TextShown("Win 3 races"));
    EXPECT_TRUE(app::ScriptDriver::TextShown("3/ 3"));
    // 35 stages; the premium card reward shows card 12's picture and its count.
    ASSERT_NE(ChallangeBoxScreenScript::Instance(), nullptr);
    EXPECT_EQ(ChallangeBoxScreenScript::Instance()->stages.size(), 35u);
    // One dump serves both searches below: the sprite's name is not a text on the screen, and the
    // count has to be tied to its own label.
    const std::string track = Dump(client);
    EXPECT_NE(track.find("PremiumCardIcon sprite=equipment_12"), std::string::npos) << track;
    EXPECT_NE(track.find("PremiumCardCountText text=\"3\""), std::string::npos);
    EXPECT_TRUE(app::ScriptDriver::TextShown("Equipment Cards"));
    EXPECT_FALSE(Shown("UpdatingCanvas"));

    // The skip lowers the shown diamonds at once; no profile download follows it.
    ASSERT_TRUE(Tap(client, "SkipButton")) << Dump(client);
    ASSERT_TRUE(Tap(client, "SkipConfirmButton")) << Dump(client);
    EXPECT_EQ(PlayerManager::Instance()->diamonds, 550);
    ASSERT_TRUE(RunUntil(client, [&] { return server.RequestsTo("skipChallange.php").size() == 1; }));
    // The names are compared as a whole list, in order and as spelled on the wire, so an added,
    // missing or renamed field fails.
    EXPECT_EQ(FieldNames("skipChallange.php"), (std::vector<std::string>{"userID", "deviceID", "gloabalFirebaseID"}));
    RunFor(client, 0.5);
    // Still 550 half a second after the request: a fresh profile would have brought the routed 650
    // back.
    EXPECT_EQ(PlayerManager::Instance()->diamonds, 550);

    // Task 5's normal reward: a box, revealed.
    const size_t tracks = server.RequestsTo("getCurrentChallange.php").size();
    ASSERT_TRUE(Tap(client, "CollectNormal")) << Dump(client);
    ASSERT_TRUE(RunUntil(client, [&] { return server.RequestsTo("collectChallangeBox.php").size() == 1; }));
    RunFor(client, 0.5);
    const auto collect = server.RequestsTo("collectChallangeBox.php").front();
    EXPECT_EQ(collect.FieldNames(), (std::vector<std::string>{"userID", "user_stage", "premium", "challange_stage",
                                                              "season", "deviceID", "gloabalFirebaseID"}));
    EXPECT_EQ(collect.Field("challange_stage"), "5");
    EXPECT_EQ(collect.Field("premium"), "0");
    // 0 is the season on show when the track opens. The bowl's request below sends 1, after the
    // step to the previous season.
    EXPECT_EQ(collect.Field("season"), "0");
    EXPECT_TRUE(Shown("BoxOpeningGO"));
    // Asserted before it is followed in the next line, where the box in the server's reply must
    // have reached the reveal.
    ASSERT_TRUE(BoxOpeningData::instance);
    EXPECT_EQ(BoxOpeningData::instance->Boxes.at(0).box_size, 3);
    EXPECT_GT(server.RequestsTo("getCurrentChallange.php").size(), tracks);
    ASSERT_TRUE(TapThroughReveal(client)) << Dump(client);

    // The previous season: no skip, its task text, and the bowl for task 10.
    ASSERT_TRUE(Tap(client, "PrevSeasonButton"));
    RunFor(client, 0.3);
    EXPECT_TRUE(app::ScriptDriver::TextShown("This season has ended"));
    // Its rewards: coins on the normal line and diamonds on the premium line fill the amount widgets.
    EXPECT_NE(Dump(client).find("PremiumAmountText text=\"5\""), std::string::npos);
    EXPECT_FALSE(Shown("SkipGroup"));
    // Amounts are shown with a blank between the thousands, as the recap shows 4200 as 4 200.
    EXPECT_TRUE(app::ScriptDriver::TextShown("9 000")) << Dump(client);
    ScrollToTheBowl();
    ASSERT_TRUE(Tap(client, "BuySeasonBowl")) << Dump(client);
    // Tapping the bowl asks first; the purchase goes out after this confirmation.
    ASSERT_TRUE(Tap(client, "YesButton")) << Dump(client);
    ASSERT_TRUE(RunUntil(client, [&] { return server.RequestsTo("buySeasonBowl.php").size() == 1; }));
    EXPECT_EQ(server.RequestsTo("buySeasonBowl.php").front().Field("season"), "1");
    EXPECT_EQ(FieldNames("buySeasonBowl.php"),
              (std::vector<std::string>{"userID", "season", "deviceID", "gloabalFirebaseID"}));
}

TEST_F(SeasonFlow, ASkipWithoutTheDiamondsShowsThePromptAndAFailedBowlStaysOpen) {
    app::Client client(Options(), trace, trace);
    // Seven diamonds are too few for the skip, which costs 100, and for the bowl.
    Start(client, 7);
    ASSERT_TRUE(Tap(client, "ChallangeBoxReady"));
    ASSERT_TRUE(Tap(client, "SkipButton"));
    ASSERT_TRUE(RunUntil(
        client, [&] { return app::ScriptDriver::TextShown("You don't have enough diamonds for this purchase."); }, 5.0))
        << Dump(client);
    EXPECT_FALSE(Shown("SkipConfirmWindow"));
    // A skip lowers the shown amount before the server answers, so an unchanged 7 shows that it
    // was refused on the client's side.
    EXPECT_EQ(PlayerManager::Instance()->diamonds, 7);
    ASSERT_TRUE(Tap(client, "NotEnoughCancelButton"));
    // The bowl cannot be afforded: no prompt at all, no request.
    ASSERT_TRUE(Tap(client, "PrevSeasonButton"));
    ScrollToTheBowl();
    ASSERT_TRUE(Tap(client, "BuySeasonBowl"));
    // Nothing is expected to happen, so there is no condition to wait for; half a second gives a
    // prompt or a request the chance to appear before its absence is checked.
    RunFor(client, 0.5);
    EXPECT_FALSE(Shown("YesButton"));
    // The log was not cleared in this test, so both checks cover everything sent since the start.
    EXPECT_TRUE(server.RequestsTo("skipChallange.php").empty());
    EXPECT_TRUE(server.RequestsTo("buySeasonBowl.php").empty());
}

TEST_F(SeasonFlow, AFailedBowlPurchaseIsNotMarkedBought) {
    app::Client client(Options(), trace, trace);
    // Enough diamonds for the bowl, so the failure can only come from the server's answer.
    Start(client, 900);
    // Replaces the reply that Start routed; it has to be in place before YES is tapped.
    server.Route("buySeasonBowl.php", Reply::Status(500, "down"));
    ASSERT_TRUE(Tap(client, "ChallangeBoxReady"));
    ASSERT_TRUE(Tap(client, "PrevSeasonButton"));
    ScrollToTheBowl();
    ASSERT_TRUE(Tap(client, "BuySeasonBowl"));
    ASSERT_TRUE(Tap(client, "YesButton"));
    ASSERT_TRUE(RunUntil(client, [&] { return server.RequestsTo("buySeasonBowl.php").size() == 1; }));
    // The count rises when the server gets the request. The extra second lets its error travel
    // back and be handled.
    RunFor(client, 1.0);
    EXPECT_TRUE(Shown("ErrorPanel"));
    // Index 1 is the previous season, the one the bowl was offered for. It must not be marked on
    // the strength of the request alone.
    EXPECT_EQ(ChallangeBox::instance->Challange.at(1).seasonBowlBought, 0);
}

TEST_F(SeasonFlow, TheTrophyRoadCollectsAStageRewardInEachReplyForm) {
    struct Case {
        std::string reply;
        std::string shown;  // the holder the reply opens, if any
        std::string flyIn;  // the fly-in origin its icons rise at, if any
    };
    // The same call has three kinds of answer: an empty one for a plain amount, here diamonds, one
    // starting with Card for the card reveal, and a box list for the box opening.
    const std::vector<Case> cases = {
        {"", "", "DiamondsOrigin"},
        {"Card;12;3;0;1", "CardRevealGO", ""},
        {kBoxes, "BoxOpeningGO", ""},
    };
    app::Client client(Options(), trace, trace);
    Start(client, 7);
    ASSERT_TRUE(Tap(client, "ProgressButton"));
    // One client goes through all the cases in a row, so each has to close its reveal and leave
    // the road open for the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        server.Route("collectStageReward.php", Reply::Ok(c.reply));
        // With the log empty, the counts of one below belong to this case alone.
        server.ClearRequests();
        // The road's refill after each collect offers the reward again: the server still lists it.
        ASSERT_TRUE(Tap(client, "CollectStageReward")) << Dump(client);
        ASSERT_TRUE(RunUntil(client, [&] { return server.RequestsTo("collectStageReward.php").size() == 1; }));
        RunFor(client, 0.5);
        const auto request = server.RequestsTo("collectStageReward.php").front();
        EXPECT_EQ(request.FieldNames(),
                  (std::vector<std::string>{"userID", "reward_index", "stage", "deviceID", "gloabalFirebaseID"}));
        EXPECT_EQ(request.Field("reward_index"), "3");
        EXPECT_EQ(request.Field("stage"), "1");
        // Collecting downloads the stage table once, not once for the road and again for the
        // reveal.
        EXPECT_EQ(server.RequestsTo("getStageRewards.php").size(), 1u);
        if (!c.shown.empty()) {
            EXPECT_TRUE(Shown(c.shown));
        }
        if (!c.flyIn.empty()) {
            // The diamonds fly in: their icons rise at the fly-in's origin.
            engine::GameObject* origin = engine::GameObject::Find(c.flyIn);
            ASSERT_NE(origin, nullptr);
            // The icons are children of the origin while they fly, and the half second run above
            // is short enough to find them still there.
            EXPECT_FALSE(origin->children().empty());
        }
        if (c.shown == "CardRevealGO") {
            // The card grows into view over the road with its count; a tap anywhere ends the reveal.
            const std::string reveal = Dump(client);
            // The holder being present would not prove that the card is in view; alpha=1 says it
            // has faded in fully.
            EXPECT_NE(reveal.find("CardRevealGO alpha=1"), std::string::npos) << reveal;
            EXPECT_EQ(app::ScriptDriver::TapTarget("CollectStageReward"), nullptr) << "the reveal lies over the road";
            ASSERT_TRUE(Tap(client, "CardRevealHideButton")) << reveal;
            ASSERT_TRUE(RunUntil(
                client, [] { return !Shown("CardRevealGO"); }, 2.0))
                << Dump(client);
            EXPECT_FALSE(server.RequestsTo("getEquipment.php").empty()) << "the cards are downloaded again";
        }
        // Returns true at once for the amount and for the card, whose reveal is already closed;
        // only the box list needs the taps.
        ASSERT_TRUE(TapThroughReveal(client)) << Dump(client);
        // Amounts and cards must bring a new profile download. For the box list this test checks
        // nothing of the kind.
        if (c.reply != kBoxes) {
            EXPECT_FALSE(server.RequestsTo("getPlayerProfile.php").empty());
        }
    }
    // After the last reveal the road is back and offers its reward again.
    ASSERT_TRUE(RunUntil(
        client, [] { return app::ScriptDriver::TapTarget("CollectStageReward") != nullptr; }, 5.0))
        << Dump(client);
}

TEST_F(SeasonFlow, TheTrophyRoadCentresItsFirstRewardToCollectAtEveryWindowSize) {
    // Ten stages; all of the first eight collected, so the road's choice is stage 9's first reward,
    // which the season-best 650 trophies have reached.
    std::string stages = R"({"StageInfo": [{"ID": 0, "Name": "Tutorial"})";
    // Each stage has milestones at 60 and 70 for stage 1, 120 and 130 for stage 2, up to 600 and
    // 610 for stage 10. All lie below 650, so stages 9 and 10 both have something to collect, and
    // the road must choose the earlier.
    for (int id = 1; id <= 10; ++id) {
        // Only the second reward's flag varies. The first has type 0 and amount 0 and is never
        // marked collected, so a road that took it for a reward would stop at stage 1.
        const std::string collected = id <= 8 ? "1" : "0";
        stages += ", {\"ID\": " + std::to_string(id) + ", \"Name\": \"Stage " + std::to_string(id) +
                  "\", \"RewardMilestones\": [" + std::to_string(id * 60) + ", " + std::to_string(id * 60 + 10) +
                  "], \"RewardTypes\": [\"0\", \"d\"], \"RewardAmounts\": [0, 5], \"RewardsCollected\": [0, " +
                  collected + "]}";
    }
    stages += "]}";
    struct Shape {
        int width, height;
    };
    // Two sizes are 16:9, one is 4:3 and one 21:9, so centring that holds for a single scale or
    // shape would show up.
    for (const Shape shape : {Shape{1280, 720}, Shape{1920, 1080}, Shape{1024, 768}, Shape{2520, 1080}}) {
        SCOPED_TRACE(std::to_string(shape.width) + " x " + std::to_string(shape.height));
        app::Options options = Options();
        options.windowWidth = shape.width;
        options.windowHeight = shape.height;
        // The window size is given at construction, so each size gets a client of its own, which
        // is gone before the next begins.
        app::Client client(options, trace, trace);
        Start(client, 7, "", stages);
        ASSERT_TRUE(Tap(client, "ProgressButton"));
        RunFor(client, 0.5);
        engine::GameObject* button = app::ScriptDriver::TapTarget("CollectStageReward");
        ASSERT_NE(button, nullptr) << Dump(client);
        // Stage 10 has a reward to collect as well, so the card's name tells which button was
        // found.
        EXPECT_EQ(button->parent()->name(), "StageCard9");
        // At 2520 wide the button's centre must be at 1260, give or take two pixels.
        EXPECT_NEAR(app::ScriptDriver::Centre(*button).x, shape.width / 2.0f, 2.0f) << Dump(client);
        // The server outlives the clients of this loop, so its log is emptied between them.
        server.ClearRequests();
    }
}

TEST_F(SeasonFlow, AFailedStageRewardShowsTheErrorAndFliesNothingIn) {
    app::Client client(Options(), trace, trace);
    Start(client, 7);
    // Routed after Start, which sets a good reply for the same call.
    server.Route("collectStageReward.php", Reply::Status(500, "down"));
    ASSERT_TRUE(Tap(client, "ProgressButton"));
    server.ClearRequests();
    ASSERT_TRUE(Tap(client, "CollectStageReward")) << Dump(client);
    ASSERT_TRUE(RunUntil(client, [&] { return server.RequestsTo("collectStageReward.php").size() == 1; }));
    // Watched over the time a fly-in takes: not one diamond icon rises.
    size_t flown = 0;
    const double until = client.runtime().unscaledTime() + 1.0;
    // The condition doubles as a probe: each time it is asked it keeps the largest number of icons
    // seen, so one that rises and vanishes again is not missed. The clock ends it after a second,
    // so the result is not needed.
    RunUntil(client, [&] {
        // Looked up afresh each time, since the origin need not exist when nothing flies in.
        if (engine::GameObject* origin = engine::GameObject::Find("DiamondsOrigin"))
            flown = std::max(flown, origin->children().size());
        return client.runtime().unscaledTime() >= until;
    });
    EXPECT_EQ(flown, 0u);
    EXPECT_TRUE(PanelShown()) << Dump(client);
    EXPECT_FALSE(Shown("BoxOpeningGO"));
    // The holder alone may be found without being in view, so only the holder together with full
    // alpha counts as a reveal.
    EXPECT_FALSE(Shown("CardRevealGO") && Dump(client).find("CardRevealGO alpha=1") != std::string::npos);
    // The stage table is still downloaded again, as after any collect.
    EXPECT_EQ(server.RequestsTo("getStageRewards.php").size(), 1u);
}

TEST_F(SeasonFlow, ANewStageOpensTheStageUpWindow) {
    app::Client client(Options(), trace, trace);
    Start(client, 7);
    // The profile starts at stage 2, so nothing has been gained yet.
    EXPECT_FALSE(Shown("StageUpWindow"));
    // 14 is the length of the text replaced, from the opening quote of max_stage to the digit. The
    // position is found in a second copy, which works because Profile gives the same text for the
    // same number. The text must be there: replace throws on the position find gives for no match.
    server.Route(
        "getPlayerProfile.php",
        Reply::Ok(std::string(Profile(7)).replace(Profile(7).find("\"max_stage\": 2"), 14, "\"max_stage\": 3")));
    // A second download raises the highest stage from 2 to 3, and it is this rise that opens the
    // window.
    PlayerManager::Instance()->getProfile();
    ASSERT_TRUE(RunUntil(
        client, [&] { return Shown("StageUpWindow"); }, 5.0))
        << Dump(client);
    RunFor(client, 0.5);
    EXPECT_TRUE(app::ScriptDriver::TextShown("Frost Peak"));
    EXPECT_TRUE(app::ScriptDriver::TextShown("Davos"));
    EXPECT_TRUE(app::ScriptDriver::TextShown("x15"));
    ASSERT_TRUE(Tap(client, "StageUpCloseButton"));
    // The window is given a second to close before it is looked for.
    RunFor(client, 1.0);
    EXPECT_FALSE(Shown("StageUpWindow"));
}

TEST_F(SeasonFlow, TheRecapClearsItselfOnTheServerAndCountsDownToTheNewTrophies) {
    app::Client client(Options(), trace, trace);
    Start(client, 7);
    // The recap arrives after this home screen woke: the next one shows it.
    server.Route("getSeasonRecap.php",
                 Reply::Ok(R"({"TrophiesOld": 4200, "TrophiesNew": 4000, "StageOld": 3, "StageNew": 2})"));
    // The recap is downloaded in the wake of the stages, so this call brings in the reply just
    // routed.
    PlayerManager::Instance()->GetStages();
    ASSERT_TRUE(RunUntil(
        client, [&] { return PlayerManager::Instance()->UserSeasonRecap.has_value(); }, 5.0));
    EXPECT_FALSE(Shown("SeasonRecap"));
    // Going to the shop and back makes a new home screen, and that one shows the recap.
    ASSERT_TRUE(Tap(client, "ShopButton"));
    ASSERT_TRUE(RunUntil(client, [&] { return client.ActiveSceneName() == "Shop"; }));
    ASSERT_TRUE(Tap(client, "HomeButton"));
    ASSERT_TRUE(RunUntil(
        client, [&] { return Shown("SeasonRecap"); }, 10.0))
        << Dump(client);
    // Showing the recap takes it out of the player manager, so a later home screen has none to
    // show again.
    EXPECT_FALSE(PlayerManager::Instance()->UserSeasonRecap.has_value());
    ASSERT_TRUE(RunUntil(
        client, [&] { return server.RequestsTo("clearSeasonRecap.php").size() == 1; }, 5.0));
    EXPECT_EQ(FieldNames("clearSeasonRecap.php"),
              (std::vector<std::string>{"userID", "deviceID", "gloabalFirebaseID"}));
    EXPECT_TRUE(app::ScriptDriver::TextShown("4 200"));
    RunFor(client, 1.0);
    // Only labels under the recap are examined, so the home screen behind it cannot fail the
    // check. The message lists those below a contrast of 4.5.
    const auto unreadable = testing_support::LowContrastLabels(4.5f, engine::GameObject::Find("SeasonRecap"));
    EXPECT_TRUE(unreadable.empty()) << testing_support::Describe(unreadable);
    ASSERT_TRUE(Tap(client, "RecapBackground"));
    ASSERT_TRUE(RunUntil(
        client, [&] { return app::ScriptDriver::TextShown("New season reset"); }, 3.0));
    RunFor(client, 0.5);
    // Half a second after the new text appears the count must have left the old trophies; a
    // further second and a half later it must stand at the new 4 000.
    EXPECT_FALSE(app::ScriptDriver::TextShown("4 200"));
    RunFor(client, 1.5);
    EXPECT_TRUE(app::ScriptDriver::TextShown("4 000")) << Dump(client);
    // The first tap started the countdown; this second one closes the recap.
    ASSERT_TRUE(Tap(client, "RecapBackground"));
    RunFor(client, 0.2);
    EXPECT_FALSE(Shown("SeasonRecap"));
    // Neither tap sends the clearing again: the one request made when the recap opened is still
    // the only one.
    EXPECT_EQ(server.RequestsTo("clearSeasonRecap.php").size(), 1u);
}

}  // namespace
}  // namespace home_test
