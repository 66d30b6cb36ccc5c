// The tournaments end to end against the fake server: the list and its refresh loop, the
// screen by state, join and reset with their reply codes, the milestone track and the claim.

#include "tournament_flow/tournament_fixture.h"

#include "boxes_shop/box_opening_data.h"
#include "engine/runtime.h"
#include "engine/scene_manager.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "home_social/homescreen_manager.h"
#include "presentation/ui_window.h"
#include "race/match_info.h"

namespace tournament_flow {
namespace {

// Takes the entry by value, so the caller's tournament stays as it was and the changed copy is
// returned.
json Joined(json entry, int loses = 0) {
    entry["data"]["isJoined"] = true;
    entry["data"]["loses"] = loses;
    return entry;
}

TEST_F(TournamentFlow, TheListComesAfterTheFirstProfileLoadAndAgainSevenSecondsAfterTheCollectionEnds) {
    json entry = Running();
    // The builder's collection end is two days off, which would put the next download 172,807 s
    // away; 3 s ahead makes the wait about 10 s.
    entry["data"]["dateCollection"] = Now() + 3;
    RouteTournaments(json::array({entry}));
    app::Client client(Options(), trace);
    StartAtHomeWithList(client);
    // The first profile load and the home screen's stage check ask alike; one download goes.
    ASSERT_EQ(server.RequestsTo("tournamentData.php").size(), 1u) << trace.str();
    EXPECT_EQ(FieldNames("tournamentData.php"), std::vector<std::string>{"userID"});
    TournamentsManager* manager = TournamentsManager::instance();
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(manager->tournaments);
    EXPECT_EQ(manager->tournaments->size(), 1u);
    EXPECT_TRUE(manager->downloadingLoop);
    // About 3 s to the collection end plus 7 s.
    RunFor(client, 6.0);
    // The wait is the distance to the collection end plus 7, never less than 7, so 6 seconds after
    // the first download there can be no second one.
    EXPECT_EQ(server.RequestsTo("tournamentData.php").size(), 1u);
    // Up to 14 s in total, beyond the longest wait of about 10.
    EXPECT_TRUE(RunUntil(
        client, [&] { return server.RequestsTo("tournamentData.php").size() == 2u; }, 8.0));
    // The wait counts from the real clock, which a loaded machine moves on during the start-up:
    // seven seconds past a collection end that was at most three seconds away.
    bool waitLogged = false;
    // A distance of 0 to 3 s plus 7 gives 7 to 10, and one matching line is enough.
    for (int seconds = 7; seconds <= 10; ++seconds)
        waitLogged = waitLogged || log.ContainsText("Next tournament download in " + std::to_string(seconds) + " s");
    EXPECT_TRUE(waitLogged) << trace.str();
}

TEST_F(TournamentFlow, AFailedDownloadStopsTheLoopAndNothingIsShown) {
    RouteTournaments(json::array({Running()}));
    // Set after the route, the override hides the list given above, so every download ends in a
    // 500 until another reply is set.
    SetListReply(Reply::Status(500, "down"));
    app::Client client(Options(), trace);
    StartAtHomeWithList(client);
    TournamentsManager* manager = TournamentsManager::instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_FALSE(manager->tournaments) << "none after a failed download";
    EXPECT_FALSE(manager->downloadingLoop);
    // Later counts are compared with this one, so the test does not depend on how often the
    // start-up asked.
    const std::size_t asked = server.RequestsTo("tournamentData.php").size();
    RunFor(client, 20.0);
    EXPECT_EQ(server.RequestsTo("tournamentData.php").size(), asked) << "no loop runs after a failure";
    // The home screen's next stage check starts it again.
    SetListReply(Reply::Ok(json::array({Running()}).dump()));
    // The good reply has to be in place before this call, because the download starts from here.
    HomescreenManager::instance()->CheckForStageUp();
    EXPECT_TRUE(RunUntil(
        client, [&] { return manager->downloadingLoop; }, 5.0));
    // Exactly one more request, though the loop is running again: its next turn is about two days
    // away.
    EXPECT_EQ(server.RequestsTo("tournamentData.php").size(), asked + 1);
}

TEST_F(TournamentFlow, JoinWithDiamondsThenPlayButtonAndTheLossesRow) {
    RouteTournaments(json::array({Running()}));
    server.Route("tournamentJoin.php", Reply::Ok(R"({"message_code": 1, "data": {"playToken": "fresh-play"}})"));
    app::Client client(Options(), trace);
    StartAtHomeWithList(client);
    ASSERT_TRUE(OpenTournaments(client)) << trace.str();
    // One button for each entry payment of the builder: currency 0 at price 0 gives the free one,
    // currency 2 at price 50 the one with diamonds.
    EXPECT_EQ(ButtonNames(), (std::vector<std::string>{"JoinFreeButton", "JoinGemsButton"}));
    EXPECT_TRUE(app::ScriptDriver::TextShown("50"));
    EXPECT_TRUE(app::ScriptDriver::TextShown("Winter Cup"));
    ASSERT_TRUE(Tap(client, "JoinGemsButton"));
    // Waits for the panel rather than the request: the buttons change only once the reply has been
    // handled, so the checks below see the finished state.
    ASSERT_TRUE(RunUntil(client, [&] { return ButtonNames() == std::vector<std::string>{"PlayTournamentButton"}; }))
        << trace.str();
    const auto join = server.RequestsTo("tournamentJoin.php");
    ASSERT_EQ(join.size(), 1u);
    // The vectors are compared in order, so moving a form field fails the test as much as renaming
    // one.
    EXPECT_EQ(join[0].FieldNames(),
              (std::vector<std::string>{"tournamentID", "joinToken", "entryPaymentsCurrency", "userID"}));
    EXPECT_EQ(join[0].Field("joinToken"), "join-secret-7");
    // The payment's currency number as text, not its place in the list: the diamond payment is
    // second but is sent as "2".
    EXPECT_EQ(join[0].Field("entryPaymentsCurrency"), "2");
    // 100 - 50 = 50. The reply holds no balance, so the client itself takes the price off.
    EXPECT_EQ(PlayerManager::Instance()->diamonds, 50);
    EXPECT_TRUE(Shown()->isJoined);
    // The token from the reply replaces "play-secret-7" from the list; the race start sends
    // whichever the record holds.
    EXPECT_EQ(Shown()->playToken, "fresh-play");
    LossesHandler* losses = TournamentsScreen::instance()->lossesHandler.Get();
    ASSERT_NE(losses, nullptr);
    EXPECT_TRUE(losses->gameObject().activeSelf());
    // One object for each of the tournament's 3 tries, present before any race is lost.
    EXPECT_EQ(losses->lossObjects.size(), 3u);
    // The race info of the active milestone: the first one not won in the server's order.
    EXPECT_TRUE(app::ScriptDriver::TextShown("Sprint"));
    EXPECT_FALSE(log.ContainsText("fresh-play")) << "no token reaches the log";
}

TEST_F(TournamentFlow, TheInfoAndRestartWindowsOpenFromTheirButtonsInSightAndClose) {
    // Joined with one loss, so that the losses row is on the screen and the info window has
    // something to lie over.
    RouteTournaments(json::array({Joined(Running(), 1)}));
    app::Client client(Options(), trace);
    StartAtHomeWithList(client);
    ASSERT_TRUE(OpenTournaments(client)) << trace.str();
    TournamentsScreen* screen = TournamentsScreen::instance();
    TournamentInfoWindow* info = screen->statusHandler->infoWindow.Get();
    ASSERT_NE(info, nullptr);
    const UIWindow* window = info->gameObject().GetComponent<UIWindow>();
    ASSERT_NE(window, nullptr);

    // "i": the rules in sight, over the losses row, and its OK within reach of a finger.
    ASSERT_TRUE(Tap(client, "InfoButton"));
    RunFor(client, 0.2);
    EXPECT_TRUE(window->isShown);
    // The alpha is checked beside the flag, since a window can be marked as shown while its canvas
    // group is still transparent.
    EXPECT_EQ(window->canvasGroup()->alpha, 1.0f);
    EXPECT_EQ(Text(info->header), "Winter Cup");
    // The digit is the number of tries; searching for it alone keeps the test independent of the
    // wording.
    EXPECT_NE(Text(info->lossInfo).find('3'), std::string::npos) << Text(info->lossInfo);
    // Among siblings the higher index is drawn later, and therefore on top.
    EXPECT_GT(info->gameObject().transform().GetSiblingIndex(),
              screen->lossesHandler->gameObject().transform().GetSiblingIndex());
    ASSERT_TRUE(Tap(client, "CloseInfoButton", 1.0));
    RunFor(client, 0.2);
    EXPECT_FALSE(info->gameObject().activeSelf());

    // The reload control asks first; "Later" keeps the screen.
    ASSERT_TRUE(Tap(client, "RestartWindowButton"));
    RunFor(client, 0.1);
    EXPECT_TRUE(screen->restartWindow->activeSelf());
    ASSERT_TRUE(Tap(client, "CloseRestartButton", 1.0));
    RunFor(client, 0.1);
    EXPECT_FALSE(screen->restartWindow->activeSelf());
    EXPECT_EQ(client.ActiveSceneName(), "Tournaments");

    // A refresh that empties the list leaves nothing to show: the restart window says what to do.
    SetList(json::array());
    // Asked for by hand, because the loop's own next turn lies two days ahead.
    TournamentsManager::instance()->DownloadData();
    ASSERT_TRUE(RunUntil(client, [&] { return screen->restartWindow->activeSelf(); })) << trace.str();
    ASSERT_TRUE(Tap(client, "RestartButton", 1.0));
    // The restart goes back to the start-up scene, not just to a reloaded tournaments scene.
    EXPECT_TRUE(RunUntil(client, [&] { return client.ActiveSceneName() == "Registration"; }));
}

TEST_F(TournamentFlow, JoinRepliesOtherThanJoinedChangeNothingAndTheShopCodesLeaveTheHomeScene) {
    RouteTournaments(json::array({Running()}));
    // Shared and atomic: the test changes the value between taps while the server's handler reads
    // it.
    auto code = std::make_shared<std::atomic<int>>(0);
    server.Route("tournamentJoin.php", [code](const FakeServer::Request&) {
        // A negative number stands for a connection cut without an answer; any other is sent as
        // the message_code.
        if (*code < 0) return Reply::Dropped();
        // Refusals carry a token too, so the test can check afterwards that it was not written to
        // the log.
        return Reply::Ok(R"({"message_code": )" + std::to_string(code->load()) +
                         R"(, "data": {"playToken": "leaky-token"}})");
    });
    app::Client client(Options(), trace);
    StartAtHomeWithList(client);
    ASSERT_TRUE(OpenTournaments(client));
    // Each case needs a log line of its own. The log is kept across the loop, so a line shared by
    // two cases would let the second pass before its reply arrived.
    const struct {
        int code;
        const char* line;
    } cases[] = {{0, "Unknown error during tournament join. TournamentId 7"},
                 {5, "NotValidToken"},
                 {10, "DuplicateJoin"},
                 {99, "Tournament unknown message code 99"},
                 {-1, "Tournament join failed"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        *code = c.code;
        const std::vector<std::string> before = ButtonNames();
        TournamentsScreen* screen = TournamentsScreen::instance();
        // A handle turns null when its object is destroyed. Rebuilt buttons would have the same
        // names, so only the handle can show that the screen was left alone.
        const engine::Handle<TextButton> first = screen->statusHandler->showingButtons.front();
        const std::size_t asked = server.RequestsTo("tournamentJoin.php").size();
        ASSERT_TRUE(Tap(client, "JoinGemsButton"));
        ASSERT_TRUE(RunUntil(client, [&] { return log.ContainsText(c.line); })) << trace.str();
        // Gives a late change time to appear; without it the checks that nothing changed could run
        // too early.
        RunFor(client, 0.2);
        // (The transport may send a post again whose connection was dropped.)
        EXPECT_GT(server.RequestsTo("tournamentJoin.php").size(), asked);
        EXPECT_EQ(PlayerManager::Instance()->diamonds, 100);
        EXPECT_FALSE(Shown()->isJoined);
        EXPECT_TRUE(first) << "the screen was not re-initialised";
        EXPECT_EQ(ButtonNames(), before);
        // Only the request that failed is shown on the panel; a code is the server's answer.
        EXPECT_EQ(PanelShown(), c.code < 0);
        // The panel is hidden again so that it does not cover the button for the next tap, which
        // after the last case is the one with code 4.
        if (ErrorMessage* panel = ErrorMessage::instance.Get()) panel->GO->SetActive(false);
    }
    EXPECT_FALSE(log.ContainsText("leaky-token"));
    *code = 4;  // not enough coins: the home scene goes and the shop is asked for
    ASSERT_TRUE(Tap(client, "JoinGemsButton"));
    ASSERT_TRUE(RunUntil(client, [&] { return log.ContainsText("No Coins"); }));
    // Waits for the home scene to be unloaded, not just for another scene to become active.
    EXPECT_TRUE(
        RunUntil(client, [&] { return engine::Runtime::Get().scenes().GetSceneByName("Homescreen") == nullptr; }));
    EXPECT_EQ(PlayerManager::Instance()->diamonds, 100);
    EXPECT_TRUE(RunUntil(client, [&] { return client.ActiveSceneName() == "Shop"; }))
        << "the shop replaces the tournaments";
}

TEST_F(TournamentFlow, ResetWithoutLossesLeftThenPlay) {
    // Three losses use up the 3 tries, so the panel offers the reset in place of the play button.
    RouteTournaments(json::array({Joined(Running(), 3)}));
    // This path ends in a slash, unlike the others, and the request lookup below has to spell it
    // the same way.
    server.Route("tournamentReset.php/", Reply::Ok(R"({"message_code": 1})"));
    app::Client client(Options(), trace);
    StartAtHomeWithList(client);
    ASSERT_TRUE(OpenTournaments(client));
    // One button because the builder lists a single reset payment, 20 in currency 2.
    EXPECT_EQ(ButtonNames(), std::vector<std::string>{"RetryGemsButton"});
    LossesHandler* losses = TournamentsScreen::instance()->lossesHandler.Get();
    ASSERT_EQ(losses->lossObjects.size(), 3u);
    for (const auto& loss : losses->lossObjects) EXPECT_TRUE(loss->lossIdentifier->activeSelf());
    ASSERT_TRUE(Tap(client, "RetryGemsButton"));
    // Play comes back only after the reply is handled and the losses are cleared, so this wait
    // covers the checks below.
    ASSERT_TRUE(RunUntil(client, [&] { return ButtonNames() == std::vector<std::string>{"PlayTournamentButton"}; }));
    const auto reset = server.RequestsTo("tournamentReset.php/");
    ASSERT_EQ(reset.size(), 1u);
    EXPECT_EQ(reset[0].FieldNames(),
              (std::vector<std::string>{"tournamentID", "resetToken", "resetPaymentsCurrency", "userID"}));
    EXPECT_EQ(reset[0].Field("resetToken"), "reset-secret-7");
    // The reply has nothing but its code; the client sets the count to zero itself.
    EXPECT_EQ(Shown()->loses, 0);
    // 100 - 20 = 80, again worked out by the client.
    EXPECT_EQ(PlayerManager::Instance()->diamonds, 80);
    // The row is read again through the same handler, whose loss marks must now all be off.
    for (const auto& loss : losses->lossObjects) EXPECT_FALSE(loss->lossIdentifier->activeSelf());
}

TEST_F(TournamentFlow, TheTrackIsSortedAndTheUnclaimedMilestoneOpensTheClaimingPopup) {
    json entry = Joined(Running());
    // The three stages of a milestone, out of order: 5 is not won, 1 is won and claimed, 3 is won
    // but unclaimed.
    entry["data"]["milestones"] =
        json::array({Milestone(31, 5), Milestone(11, 1, true, true), Milestone(21, 3, true, false)});
    RouteTournaments(json::array({entry}));
    server.Route("tournamentClaimReward.php",
                 Reply::Ok(R"({"message_code": 1, "data": {"playToken": "after-claim", "activeMilestoneId": 31,
                               "activeMilestoneKey": 2, "rewardResultCard": ""}})"));
    app::Client client(Options(), trace);
    StartAtHomeWithList(client);
    ASSERT_TRUE(OpenTournaments(client));
    MilestonesHandler* track = Track();
    ASSERT_NE(track, nullptr);
    std::vector<std::string> nodes;
    for (const auto& node : track->milestoneObjects) nodes.push_back(node->gameObject().name());
    // The nodes are named after the milestone's value, not its id, so the names show the order
    // directly: 5, 1, 3 becomes 1, 3, 5.
    EXPECT_EQ(nodes, (std::vector<std::string>{"Milestone1", "Milestone3", "Milestone5"}));
    ASSERT_TRUE(track->currentMilestone);
    // An unclaimed win takes precedence over the next milestone to race for, so 3 is current and
    // not 5.
    EXPECT_EQ(track->currentMilestone->data.milestone, 3);
    EXPECT_TRUE(track->selector->activeSelf());
    // The selector is compared by world position, so the check holds whatever parents the two
    // objects have.
    EXPECT_FLOAT_EQ(track->selector->transform().position().x,
                    track->currentMilestone->gameObject().transform().position().x);
    MilestonePopup* popup = track->milestonePopup.Get();
    EXPECT_TRUE(popup->gameObject().activeSelf());
    EXPECT_EQ(Text(popup->headerText), "Won!");
    EXPECT_EQ(Text(popup->rewardName), "500 coins");
    EXPECT_EQ(ButtonNames(), std::vector<std::string>{"ClaimButton"});
    // The bar is read after a short run, which gives its fill time to move away from zero.
    RunFor(client, 0.6);
    EXPECT_GT(track->progressBar->bar->fillAmount(), 0.0f) << "a milestone is won";

    // A second click on one node closes the popup that the first opened.
    ASSERT_TRUE(Tap(client, "Milestone5"));
    RunFor(client, 0.3);
    EXPECT_TRUE(popup->isShowing);
    // This node is not won, so the same popup changes its header from "Won!" to the value at which
    // the reward is due.
    EXPECT_EQ(Text(popup->headerText), "Reward at 5");
    ASSERT_TRUE(Tap(client, "Milestone5"));
    RunFor(client, 0.3);
    EXPECT_FALSE(popup->gameObject().activeSelf());
    // Closing the popup also takes back the enlargement of the node, while selectedMilestone still
    // points to it.
    EXPECT_FLOAT_EQ(track->selectedMilestone->gameObject().transform().localScale().x, 1.0f);

    // The claim goes to the current milestone, 3, although the node tapped last was 5.
    ASSERT_TRUE(Tap(client, "ClaimButton"));
    ASSERT_TRUE(RunUntil(client, [&] { return ButtonNames() == std::vector<std::string>{"PlayTournamentButton"}; }));
    const auto claim = server.RequestsTo("tournamentClaimReward.php");
    ASSERT_EQ(claim.size(), 1u);
    EXPECT_EQ(claim[0].FieldNames(), (std::vector<std::string>{"actualMilestoneId", "tournamentID", "userID"}));
    // The id is sent, 21, not the value 3.
    EXPECT_EQ(claim[0].Field("actualMilestoneId"), "21");
    // 250 + 500 = 750: the coins come from the milestone's reward in the list, as the reply names
    // no amount.
    EXPECT_EQ(PlayerManager::Instance()->coins, 750);
    EXPECT_EQ(Shown()->playToken, "after-claim");
    // The list gives no such key, so the 2 can only come from the reply.
    EXPECT_EQ(Shown()->activeMilestoneKey, 2);
    // With 3 claimed no win is left to collect, and the current milestone moves on to the first
    // open one.
    EXPECT_EQ(Track()->currentMilestone->data.milestone, 5);
}

TEST_F(TournamentFlow, AClaimTheServerRefusesLeavesTheMilestoneUnclaimed) {
    json entry = Joined(Running());
    // The reward is 5 diamonds, so a claim booked by mistake would show as 105 instead of 100.
    entry["data"]["milestones"] = json::array({Milestone(11, 1, true, false, Gems(5))});
    RouteTournaments(json::array({entry}));
    // The refusal also brings a playToken, so what decides is the code and not the presence of
    // data.
    server.Route("tournamentClaimReward.php", Reply::Ok(R"({"message_code": 3, "data": {"playToken": "x"}})"));
    app::Client client(Options(), trace);
    StartAtHomeWithList(client);
    ASSERT_TRUE(OpenTournaments(client));
    ASSERT_TRUE(Tap(client, "ClaimButton"));
    ASSERT_TRUE(
        RunUntil(client, [&] { return log.ContainsText("Reward already claimed. Trying to claim second time"); }));
    // The log line comes during the handling; the extra time lets any later change to the panel
    // show.
    RunFor(client, 0.2);
    EXPECT_EQ(ButtonNames(), std::vector<std::string>{"ClaimButton"});
    EXPECT_FALSE(Shown()->milestones[0].rewardClaimed);
    EXPECT_EQ(PlayerManager::Instance()->diamonds, 100);
}

TEST_F(TournamentFlow, AClaimedCardIsMarkedOnlyWhenItsTextReadsAsACard) {
    json entry = Joined(Running());
    // The card is described by its rarity alone, without an id, as for a reward whose exact card
    // is settled when it is claimed.
    const json card = {{"type", 2}, {"amount", 2}, {"card", {{"rarity", 3}}}};
    // The second milestone stays open so that a finished claim leads to the play button; with only
    // one, the tournament would be complete and show no buttons.
    entry["data"]["milestones"] = json::array({Milestone(11, 1, true, false, card), Milestone(12, 2)});
    RouteTournaments(json::array({entry}));
    // Four fields parted by semicolons, the second of which is not a number. The later text
    // "7;2;30;1" differs in having numbers throughout.
    auto text = std::make_shared<std::string>("7;x;0;1");
    auto mutex = std::make_shared<std::mutex>();
    server.Route("tournamentClaimReward.php", [text, mutex](const FakeServer::Request&) {
        // The test swaps the text between the two claims under the same mutex, because a string
        // must not be written while the handler reads it.
        std::lock_guard<std::mutex> lock(*mutex);
        return Reply::Ok(R"({"message_code": 1, "data": {"playToken": "p3", "rewardResultCard": ")" + *text + R"("}})");
    });
    app::Client client(Options(), trace);
    StartAtHomeWithList(client);
    ASSERT_TRUE(OpenTournaments(client));
    // A rarity-only card shows by its rarity.
    EXPECT_EQ(Text(Track()->milestonePopup->rewardName), "Champion");
    ASSERT_TRUE(Tap(client, "ClaimButton"));
    ASSERT_TRUE(RunUntil(client, [&] { return log.ContainsText("The claimed card could not be read"); }));
    RunFor(client, 0.2);
    EXPECT_FALSE(Shown()->milestones[0].rewardClaimed) << "the handling ends before the milestone is marked";
    // The claim button remains, so the player can try the same milestone again, which the test
    // does next.
    EXPECT_EQ(ButtonNames(), std::vector<std::string>{"ClaimButton"});
    {
        std::lock_guard<std::mutex> lock(*mutex);
        *text = "7;2;30;1";
    }
    // The same milestone is claimed a second time; this works only because the first attempt left
    // it unmarked.
    ASSERT_TRUE(Tap(client, "ClaimButton"));
    ASSERT_TRUE(RunUntil(client, [&] { return ButtonNames() == std::vector<std::string>{"PlayTournamentButton"}; }));
    EXPECT_TRUE(Shown()->milestones[0].rewardClaimed);
    // Both replies carry this token, so the check stands after the claim that was read in full.
    EXPECT_EQ(Shown()->playToken, "p3");
}

TEST_F(TournamentFlow, AClaimedBoxGoesToTheRevealAndTheScreenComesBackWhenItCloses) {
    json entry = Joined(Running());
    // As with the card, the open second milestone is what brings up the play button after the
    // claim.
    entry["data"]["milestones"] = json::array({Milestone(11, 1, true, false, Chest(2)), Milestone(12, 2)});
    RouteTournaments(json::array({entry}));
    server.Route("tournamentClaimReward.php",
                 Reply::Ok(R"({"message_code": 1, "data": {"playToken": "p2", "rewardResultChest":
                               {"Boxes": [{"box_size": 2, "coins": 40, "diamonds": 0, "cards": []}]}}})"));
    app::Client client(Options(), trace);
    StartAtHomeWithList(client);
    ASSERT_TRUE(OpenTournaments(client));
    // The holder is static. Emptied here, it can only be filled again by this claim, so the check
    // below cannot pass on an older box.
    BoxOpeningData::instance.reset();
    ASSERT_TRUE(Tap(client, "ClaimButton"));
    // Fetched while the screen is still active; the same object is then followed through being
    // hidden and shown again.
    TournamentsScreen* screen = TournamentsScreen::instance();
    ASSERT_TRUE(RunUntil(client, [&] { return !screen->gameObject().activeSelf(); }));
    ASSERT_TRUE(BoxOpeningData::instance);
    ASSERT_EQ(BoxOpeningData::instance->Boxes.size(), 1u);
    // The milestone is marked before the reveal closes, so the claim does not depend on the player
    // finishing the reveal.
    EXPECT_TRUE(Shown()->milestones[0].rewardClaimed);
    // The reveal raises this when it closes.
    MyUIEvents::OnRewardClaimed.Invoke();
    // The event is raised by hand, so the test covers the return of the screen without playing the
    // reveal.
    RunFor(client, 0.2);
    EXPECT_TRUE(screen->gameObject().activeSelf());
    EXPECT_EQ(ButtonNames(), std::vector<std::string>{"PlayTournamentButton"});
}

TEST_F(TournamentFlow, PlayStartsTheMilestonesRaceThroughTheMatchFlow) {
    RouteTournaments(json::array({Joined(Running())}));
    // The match is spliced in unquoted as the data object, so it has to be valid JSON by itself.
    server.Route("tournamentPlayStart.php",
                 Reply::Ok(R"({"message_code": 1, "data": )" + home_test::Match(2, 2, 1) + "}"));
    app::Client client(Options(), trace);
    StartAtHomeWithList(client);
    ASSERT_TRUE(OpenTournaments(client));
    ASSERT_TRUE(Tap(client, "PlayTournamentButton"));
    // Scene changes and the match flow lie between the tap and the race, hence a limit of 30 s.
    ASSERT_TRUE(RunUntil(
        client, [&] { return client.ActiveSceneName() == "RaceScene"; }, 30.0))
        << trace.str();
    const auto start = server.RequestsTo("tournamentPlayStart.php");
    ASSERT_EQ(start.size(), 1u);
    EXPECT_EQ(start[0].FieldNames(), (std::vector<std::string>{"activeMilestoneId", "playToken", "userID"}));
    // The track shows the milestones sorted, but the race takes the server's order 5, 1, 3, whose
    // first open entry has id 31.
    EXPECT_EQ(start[0].Field("activeMilestoneId"), "31") << "the first milestone not won, in the server's order";
    // The list's token is still in use, as neither a join nor a claim has replaced it in this
    // test.
    EXPECT_EQ(start[0].Field("playToken"), "play-secret-7");
    EXPECT_TRUE(server.RequestsTo("PMduel.php").empty()) << "a tournament race sends no match request";
    std::shared_ptr<race::MatchInfo> match = race::MatchInfo::instance;
    ASSERT_TRUE(match);
    EXPECT_TRUE(match->isTournament);
    // The minPosition of the milestone being raced for, 3 in the builder.
    EXPECT_EQ(match->minTournamentPosition, 3);
    ASSERT_TRUE(match->activeTournament);
    EXPECT_EQ(match->activeTournament->tournamentID, 7);
    EXPECT_EQ(PlayerManager::Instance()->freeDiscipline, 2);

    // Left untouched past the inactivity limit, the race runs to its end and reports it.
    server.Route("tournamentPlayEnd.php", Reply::Ok(R"({"message_code": 1, "data": {}})"));
    PlayerManager* player = PlayerManager::Instance();
    // Turns null if the player manager is destroyed, which is how a restart of the client during
    // the race would show.
    const engine::Handle<PlayerManager> same(player);
    // Starts the idle time beyond its limit, so that any reaction to inactivity is due at once and
    // not after a real wait.
    player->inactivityTime = player->inactivityLimitFocused + 100.0f;
    // The limit leaves room for a whole race to run out; the wait ends as soon as the report
    // arrives.
    ASSERT_TRUE(RunUntil(
        client, [&] { return !server.RequestsTo("tournamentPlayEnd.php").empty(); }, 1200.0))
        << trace.str();
    EXPECT_TRUE(same) << "the race was not reloaded away";
    // The version check belongs to the start-up, so a second one would mean that the client had
    // started over.
    EXPECT_TRUE(server.RequestsTo("checkVersion_android.php").size() == 1u);
}

// Before joining there is no current milestone to point at, so the fixed detail panel takes the
// place of the popup and the selector stays hidden.
TEST_F(TournamentFlow, NotJoinedTheFixedPanelShowsTheHighestRewardWithoutSelector) {
    RouteTournaments(json::array({Running()}));
    app::Client client(Options(), trace);
    StartAtHomeWithList(client);
    ASSERT_TRUE(OpenTournaments(client));
    MilestonesHandler* track = Track();
    EXPECT_FALSE(track->selector->activeSelf());
    EXPECT_FALSE(track->milestonePopup->gameObject().activeSelf());
    EXPECT_TRUE(track->rewardDetail->gameObject().activeSelf());
    EXPECT_EQ(Text(track->rewardDetail->headerText), "Reward at 5");
    // The highest value counts, not the last entry in the server's list, which here is 3.
    EXPECT_EQ(track->selectedMilestone->data.milestone, 5);
    // The selected node is drawn at one and a half times its size; an unselected one has scale 1.
    EXPECT_FLOAT_EQ(track->selectedMilestone->gameObject().transform().localScale().x, 1.5f);
    EXPECT_FLOAT_EQ(track->progressBar->bar->fillAmount(), 0.0f);
    EXPECT_FALSE(TournamentsScreen::instance()->lossesHandler->gameObject().activeSelf());
}

TEST_F(TournamentFlow, TimesDecideWhatTheScreenShows) {
    const long long now = Now();
    // Starts in 5400 s, which is 90 minutes. It is put first in the list so that the choice of
    // tournament 7 cannot come from its position.
    json upcoming = Running(8);
    upcoming["inProgress"] = false;
    upcoming["data"]["dateStart"] = now + 5400;
    json completed = Joined(Running());
    // The only milestone is won and claimed, so the tournament is over for the player although it
    // runs for another day.
    completed["data"]["milestones"] = json::array({Milestone(11, 1, true, true)});
    RouteTournaments(json::array({upcoming, completed}));
    app::Client client(Options(), trace);
    StartAtHomeWithList(client);
    ASSERT_TRUE(OpenTournaments(client));
    TournamentsScreen* screen = TournamentsScreen::instance();
    StatusHandler* status = screen->statusHandler.Get();
    // Completed before its end: no buttons, the ended countdown aims at the end, not at a time passed.
    EXPECT_EQ(Shown()->tournamentID, 7);
    EXPECT_TRUE(ButtonNames().empty());
    EXPECT_TRUE(status->endedTournamentTimer->timerIsRunning);
    // The end is still a day ahead. A target already passed would finish the countdown at once and
    // run its end action half a second later.
    EXPECT_EQ(status->endedTournamentTimer->countToUnix, Shown()->dateEnd);
    EXPECT_TRUE(app::ScriptDriver::TextShown("Completed"));
    // Long enough for the half-second end action to have shown itself more than once.
    RunFor(client, 1.5);
    EXPECT_TRUE(status->endedTournamentTimer->timerIsRunning) << "no re-initialisation every half second";

    // The next tournament: starts in 90 minutes, with its fees.
    ASSERT_TRUE(Tap(client, "NextTournamentToggle"));
    RunFor(client, 0.2);
    EXPECT_EQ(Shown()->tournamentID, 8);
    EXPECT_TRUE(ButtonNames().empty());
    // The countdown shows whole minutes: as soon as part of a second has gone from the 90 minutes
    // the text reads 1h 29m, so both values are accepted.
    EXPECT_TRUE(RunUntil(
        client,
        [&] {
            return app::ScriptDriver::TextShown("Starts in 1h 29m") || app::ScriptDriver::TextShown("Starts in 1h 30m");
        },
        1.0))
        << engine::Runtime::Get().scenes().GetActiveScene()->name();
    // Both payments are listed even though the tournament cannot be joined yet; currency 0 reads
    // "free" and currency 2 "50 diamonds".
    EXPECT_EQ(Text(status->entryCurrencyDescription), "Entry fee: free/50 diamonds");
    // A refresh selects the current tournament again.
    MyUIEvents::TournamentDataDownloaded.Invoke();
    // No frame is run after the event, so the selection has to change within the call itself.
    EXPECT_EQ(Shown()->tournamentID, 7);
}

TEST_F(TournamentFlow, ATournamentWithoutMilestonesIsNotPlayable) {
    json entry = Joined(Running());
    // An empty list leaves no open milestone, so the tournament is treated as completed even
    // though it is joined and its dates are running.
    entry["data"]["milestones"] = json::array();
    json other = Running(9);
    // Only the flag is turned off. The dates still say running, and the panel goes by them, so the
    // play button appears further down.
    other["inProgress"] = false;
    other["data"]["isJoined"] = true;
    // Type 2 is a card, but the card object that would hold an id or a rarity is left out.
    other["data"]["milestones"] = json::array({Milestone(1, 1, false, false, json{{"type", 2}, {"amount", 2}})});
    RouteTournaments(json::array({entry, other}));
    app::Client client(Options(), trace);
    StartAtHomeWithList(client);
    ASSERT_TRUE(OpenTournaments(client));
    // No milestone counts as completed: nothing to race and nothing to claim.
    EXPECT_TRUE(ButtonNames().empty());
    EXPECT_TRUE(Track()->milestoneObjects.empty());
    // A card reward without id or rarity shows nothing and says so.
    ASSERT_TRUE(Tap(client, "NextTournamentToggle"));
    RunFor(client, 0.2);
    // A reward that cannot be shown does not keep the player from racing for the milestone.
    EXPECT_EQ(ButtonNames(), std::vector<std::string>{"PlayTournamentButton"});
    EXPECT_TRUE(log.ContainsText("Reward were not found"));
}

TEST_F(TournamentFlow, OpenedWhileTheFirstDownloadIsOnItsWayTheScreenWaitsForThatOne) {
    RouteTournaments(json::array({Running()}));
    Reply late = Reply::Ok(json::array({Running()}).dump());
    // The answer is held back for 1.5 s, which leaves time to open the screen before the list is
    // there.
    SetListReply(late.Delayed(1.5));
    app::Client client(Options(), trace);
    // Not StartAtHomeWithList, which would wait for the download and so use up the very moment
    // being tested.
    StartAtHome(client);
    // The request has reached the server but its answer is still held back; the null list below
    // confirms it.
    ASSERT_TRUE(RunUntil(client, [&] { return server.RequestsTo("tournamentData.php").size() == 1u; })) << trace.str();
    TournamentsManager* manager = TournamentsManager::instance();
    ASSERT_NE(manager, nullptr);
    ASSERT_FALSE(manager->tournaments) << "still on its way";
    ASSERT_TRUE(OpenTournaments(client)) << trace.str();
    // Opening the screen without a list could ask for one itself; instead it has to join the
    // request already under way.
    EXPECT_EQ(server.RequestsTo("tournamentData.php").size(), 1u) << "no second download";
    EXPECT_EQ(ButtonNames(), (std::vector<std::string>{"JoinFreeButton", "JoinGemsButton"}));
    EXPECT_TRUE(manager->downloadingLoop);
    // A plain download asked for while the loop's own is on its way is that one too.
    SetListReply(Reply::Ok(json::array({Running()}).dump()));
    // The order matters: the loop's download starts first, and the plain one is asked for before
    // any frame runs, so the first cannot be finished yet.
    manager->DownloadData();
    auto asked = manager->DownloadList();
    ASSERT_TRUE(RunUntil(client, [&] { return asked->IsDone(); }));
    // The result is optional and stays empty until the download ends, so value_or counts an absent
    // result as a failure.
    EXPECT_TRUE(asked->value.value_or(false));
    // One request from the start-up and one shared by the two calls.
    EXPECT_EQ(server.RequestsTo("tournamentData.php").size(), 2u) << "one download for both";
    // The loop has to survive sharing its download with a plain one.
    EXPECT_TRUE(manager->downloadingLoop);
}

TEST_F(TournamentFlow, AListDownloadedDuringTheRaceStillShowsTheRacesWinToClaim) {
    RouteTournaments(json::array({Joined(Running())}));
    // The server reports one win; the list it serves still says 0, so the screen can only learn of
    // the win from this reply.
    server.Route("tournamentPlayEnd.php",
                 Reply::Ok(R"({"message_code": 1, "data": {"trophies": "4", "coins": "20", "stars": "1",
                               "wins": 1, "loses": 0}})"));
    app::Client client(Options(), trace);
    StartAtHomeWithList(client);
    ASSERT_TRUE(OpenTournaments(client));
    ASSERT_EQ(ButtonNames(), std::vector<std::string>{"PlayTournamentButton"});
    // The match holds the shown record, as the race start hands it over.
    auto match = race::MatchInfo::FromJson(home_test::Match(2, 2, 1));
    ASSERT_TRUE(match);
    match->isTournament = true;
    // The shared record itself, not a copy. After the next download the manager holds another
    // record for the same tournament, and the match still points to this one.
    match->activeTournament = Shown();
    race::MatchInfo::instance = match;
    // While the race runs the list comes again, the server's copy without the race.
    TournamentsManager* manager = TournamentsManager::instance();
    // Holding the old pointer keeps the old list alive, so the new one cannot be given the same
    // address and the comparison below is reliable.
    const auto before = manager->tournaments;
    auto again = manager->DownloadList();
    ASSERT_TRUE(RunUntil(client, [&] { return again->IsDone(); }));
    // Confirms that the list really was replaced; otherwise the win would land in the shown record
    // without any further work.
    ASSERT_NE(manager->tournaments, before);
    // Ends the match held in MatchInfo::instance and sends the result, as the return from a race
    // does.
    HomescreenManager::instance()->StartEndPM();
    ASSERT_TRUE(RunUntil(client, [&] { return !server.RequestsTo("tournamentPlayEnd.php").empty(); }));
    RunFor(client, 0.5);
    // Read from the new list, not through the match, because this is the record the screen will be
    // filled from.
    const TournamentData& held = manager->tournaments->front().data;
    EXPECT_EQ(held.wins, 1);
    EXPECT_TRUE(held.hasUnclaimedReward);
    ASSERT_NE(held.GetUnclaimedReward(), nullptr);
    // The milestone raced for was the first open one in the server's order, id 31 at 5, and that
    // one is now won and waiting.
    EXPECT_EQ(held.GetUnclaimedReward()->id, 31);
    // The screen, filled again as the race's return does, offers the claim.
    TournamentsScreen::instance()->OnRefresh();
    EXPECT_EQ(ButtonNames(), std::vector<std::string>{"ClaimButton"});
}

}  // namespace
}  // namespace tournament_flow
