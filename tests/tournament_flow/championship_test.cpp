// The championship scene end to end against the fake server: the round the time selects,
// the side panel's six sections, the group table, the race start, the reward, the purchases
// and the entry panel on the tournaments screen.

#include "tournament_flow/tournament_fixture.h"

#include <string>
#include <utility>
#include <vector>

#include "boxes_shop/box_opening_data.h"
#include "competitions/championships_manager.h"
#include "competitions/championships_panel.h"
#include "competitions/championships_score_player.h"
#include "engine/runtime.h"
#include "engine/scene_manager.h"
#include "boxes_shop/box_detail_shop_script.h"
#include "engine/ui/hit_test.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/toggle.h"
#include "presentation/preloaded_assets.h"
#include "presentation/ui_window.h"
#include "race/match_info.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

namespace tournament_flow {
namespace {

// One table entry in the server's format. The attempts are read at indexes 0 to 3, so a caller's
// vector needs four values. The id depends on isUser alone, which means that all rivals in a group
// share the id 7.
json Participant(bool isUser, const std::string& name, std::vector<int> attempts = {2, 2, 2, 2}) {
    return json{{"isUser", isUser},
                {"id", isUser ? 42 : 7},
                {"userName", name},
                {"specialName", 0},
                {"totalTime", 1234.5},
                {"discipline1Time", 300.0},
                {"discipline2Time", 310.0},
                {"discipline3Time", 0},
                {"discipline4Time", 0},
                {"discipline1Attempts", attempts[0]},
                {"discipline2Attempts", attempts[1]},
                {"discipline3Attempts", attempts[2]},
                {"discipline4Attempts", attempts[3]},
                {"coin_reward", 900},
                {"box_reward", 2}};
}

// The group id is derived from the round id: 11 becomes 111, the value the reward test expects to
// be sent back. The reward is left uncollected, so an ended round with the player in its group has
// something to collect.
json Round(int id, long long start, long long end, json participants, bool qualified = false) {
    return json{{"id", id},
                {"groupID", 100 + id},
                {"resortID", 3},
                {"startTimeString", DateText(start)},
                {"endTimeString", DateText(end)},
                {"isUserQualified", qualified},
                {"user_reward_collected", false},
                {"participant", participants}};
}

// Round 1 ended 11 hours ago, round 2 runs (discipline 3 without attempts), round 3 starts in
// two days with an empty group, round 4 ended with the player qualified.
json Championship(bool pass = false) {
    // Every start and end below is an offset from this single reading, which keeps the rounds'
    // states consistent with one another.
    const long long now = Now();
    // The player stands second of three. The attempts {1, 1, 0, 2} give the disciplines different
    // states: the 0 at index 2 locks that play button, and the 2 at index 3 is the number expected
    // on the last badge.
    const json group =
        json::array({Participant(false, "Ola"), Participant(true, "Kari", {1, 1, 0, 2}), Participant(false, "Per")});
    return json{{"championshipID", 77},
                {"championshipPass", pass},
                {"round", json::array({Round(11, now - 5 * 86400, now - 11 * 3600, group),
                                       Round(12, now - 3600, now + 86400, group),
                                       Round(13, now + 2 * 86400, now + 3 * 86400, json::array()),
                                       Round(14, now - 9 * 86400, now - 8 * 86400, group, true)})}};
}

TEST(ChampionshipRounds, TheTimeChoosesTheRoundAtTheBoundaries) {
    ChampionshipData data;
    const long long t[] = {1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000};
    // Round r takes the times at 2r and 2r + 1, so r = 1 runs from 3000 to 4000 and r = 3 from
    // 7000 to 8000.
    for (int r = 0; r < 4; ++r) {
        RoundInfo round;
        round.startTime = t[2 * r];
        round.endTime = t[2 * r + 1];
        data.round.push_back(round);
    }
    // Pairs of a moment and the zero-based index expected for it. The end itself belongs to
    // neither state: at 8000 round 4 is no longer running but not yet past, which gives the
    // fallback 0, while from 8001 on the last round stays shown with index 3.
    const std::vector<std::pair<long long, int>> cases = {
        {999, 0},  {1000, 0}, {1001, 0}, {2500, 0},  // before round 1, at its start, between rounds 1 and 2
        {3001, 1}, {4500, 0},                        // round 2 runs; between rounds 2 and 3 the first shows
        {7999, 3}, {8000, 0}, {8001, 3},             // at the end of round 4 no round runs
    };
    for (const auto& [now, shown] : cases) EXPECT_EQ(data.ShownRound(now), shown) << now;
    // An unreadable date closes its round: it never counts as running.
    RoundInfo broken;
    // The end is far in the future, so only the start is unreadable. At 3500 the original round 2
    // would be running and give index 1; with the broken one in its place the answer falls back to
    // 0.
    broken.startTimeString = "soon";
    broken.endTimeString = "2999-01-01 00:00:00";
    broken.ReadTimes();
    data.round[1] = broken;
    EXPECT_EQ(data.ShownRound(3500), 0);
}

// Worked through for round 2, place 9: 250 * 2 * (11 - 9) = 1000. For round 3 each place down
// costs 750, starting from 7500. Arguments outside rounds 1 to 4 or places 1 to 9 give 0, although
// the bare formula would still yield a positive number for round 5 or place 10.
TEST(ChampionshipRounds, PlaceholderCoinsAre250TimesRoundTimesElevenMinusPlace) {
    EXPECT_EQ(championshipsScorePlayer::CoinReward(1, 1), 2500);
    EXPECT_EQ(championshipsScorePlayer::CoinReward(2, 9), 1000);
    EXPECT_EQ(championshipsScorePlayer::CoinReward(4, 1), 10000);
    for (int p = 1; p <= 9; ++p) EXPECT_EQ(championshipsScorePlayer::CoinReward(3, p), 7500 - 750 * (p - 1));
    EXPECT_EQ(championshipsScorePlayer::CoinReward(5, 1), 0);
    EXPECT_EQ(championshipsScorePlayer::CoinReward(1, 10), 0);
}

// Helpers for driving the championship scene and reading its state as plain strings. A test routes
// its data first, creates the client, gets to the home screen and then calls OpenChampionships.
// The table helpers dereference Manager() unchecked, so they may be used only while that scene is
// loaded.
class ChampionshipFlow : public TournamentFlow {
protected:
    // The data is turned into text here, so changes a test makes to its JSON must come before this
    // call. Every later download gets the same reply until the route is replaced.
    void RouteChampionship(json data, int diamonds = 100) {
        home_test::RouteKnownPlayer(server, StageThreeProfile(diamonds));
        server.Route("tournamentData.php", Reply::Ok("[]"));
        server.Route("getChampionshipData.php", Reply::Ok(data.dump()));
    }
    // Being in the scene is not enough: the wait also covers the manager's championData, because
    // the download may still be under way when the scene becomes active. A missing button gives
    // false at once, and a wait that runs out gives false as well.
    bool OpenChampionships(app::Client& client) {
        if (!Tap(client, "ChampionshipsButton")) return false;
        const bool open = RunUntil(client, [&] {
            return client.ActiveSceneName() == "Championships" && Manager() && Manager()->championData;
        });
        RunFor(client, 0.2);
        return open;
    }
    // Looks only at the scene's root objects, not at their children, and returns null while the
    // scene is not loaded. The search is repeated on each call, so the result is right even after
    // the scene has been loaded anew.
    static ChampionshipsManager* Manager() {
        engine::Scene* scene = engine::Runtime::Get().scenes().GetSceneByName("Championships");
        if (!scene) return nullptr;
        for (engine::GameObject* root : scene->GetRootGameObjects())
            if (ChampionshipsManager* m = root->GetComponent<ChampionshipsManager>()) return m;
        return nullptr;
    }
    // Returns the object names of the active sections in the fixed order of this list, which is
    // the order the expected values must follow. The names differ from the fields:
    // championshipsRewardsCollect appears as RoundResult and championshipsDont as NotTakingPart.
    static std::vector<std::string> Sections() {
        ChampionshipsManager* m = Manager();
        std::vector<std::string> shown;
        for (const auto* section : {&m->championshipsRoundStart, &m->championshipsPlay, &m->championshipsRewardsCollect,
                                    &m->qualified, &m->buyNextRound, &m->championshipsDont})
            if ((*section)->activeSelf()) shown.push_back((*section)->name());
        return shown;
    }
    // The table's children front to back, as drawn.
    static std::string TableOrder() {
        std::string names;
        // Objects that have been destroyed may still be among the children after a change of
        // round, so those no longer alive are skipped.
        for (const auto& child : Manager()->scriptPlayer->table->children())
            if (child->IsAlive()) names += (names.empty() ? "" : " ") + child->name();
        return names;
    }
    // Gives one column of the table, top row first: the places by default, or the reward coins
    // when asked for.
    static std::vector<std::string> RowTexts(bool coins = false) {
        std::vector<std::string> texts;
        for (const auto& row : Manager()->scriptPlayer->rows)
            texts.push_back(coins ? row->rewardsText->text() : row->positionText->text());
        return texts;
    }
};

// Walks through the rounds in one session, from the one chosen on opening to the ended, the
// running and the future one. The manager pointer stays valid throughout because the scene is not
// left.
TEST_F(ChampionshipFlow, EachRoundShowsTheSectionsOfItsStateAndItsTable) {
    RouteChampionship(Championship());
    app::Client client(Options(), trace);
    StartAtHomeWithList(client);
    ASSERT_TRUE(OpenChampionships(client)) << trace.str();
    ChampionshipsManager* m = Manager();
    EXPECT_EQ(FieldNames("getChampionshipData.php"),
              (std::vector<std::string>{"userID", "deviceID", "gloabalFirebaseID"}));
    // After the end of round 4 the last round shows: ended, qualified.
    EXPECT_TRUE(m->RoundButtonToggle[3]->isOn());
    // Round 2 is running at this moment, yet round 4 is the one selected: its end lies eight days
    // back, and a moment past the last round's end takes precedence over a running round.
    EXPECT_EQ(Sections(), (std::vector<std::string>{"RoundResult", "Qualified"}));
    EXPECT_EQ(PlayerManager::Instance()->currentChampionshipID, 77);
    EXPECT_EQ(PlayerManager::Instance()->currentChampionshipRound, 4);
    // The group: numbered with a point, medals on the first three, the player's row green.
    EXPECT_EQ(RowTexts(), (std::vector<std::string>{"1.", "2.", "3."}));
    // This is a reference to the script's own list, so after a change of round it shows the rows
    // of the new table, not those seen here.
    const auto& rows = m->scriptPlayer->rows;
    // The player is second, so this row would have the second medal's colour if the own colour did
    // not take precedence.
    EXPECT_EQ(rows[1]->background->color, championshipsScorePlayer::kOwn);
    EXPECT_TRUE(rows[1]->positionImage->gameObject().activeSelf()) << "the medal stays on the own row";
    EXPECT_EQ(rows[0]->background->color, championshipsScorePlayer::kFirst);
    EXPECT_EQ(rows[2]->background->color, championshipsScorePlayer::kThird);
    EXPECT_EQ(Text(m->scriptPlayer->playerResortBox.rewardCoin), "900");

    // Round 1 ended 11 hours ago, not qualified: its reward and the advancement offer.
    ASSERT_TRUE(Tap(client, "Round1Toggle"));
    // A few frames let the toggle's change reach the sections and the table before they are read.
    RunFor(client, 0.1);
    EXPECT_EQ(Sections(), (std::vector<std::string>{"RoundResult", "BuyNextRound"}));
    EXPECT_TRUE(m->CollectRewardButton->gameObject().activeSelf());
    // The leading blank comes from the format: its thousands separator is a literal space that
    // stays even when there are no digits in front of it.
    EXPECT_EQ(Text(m->BuyRoundPriceText), " 200") << "### ##0";
    // The medal rows' frame stands after them, over them and under the rest.
    EXPECT_EQ(TableOrder(), "ScoreRow1 ScoreRow2 ScoreRow3 TopThree");
    // About an hour is left of the offer, so the text can fall on either side of the hour, as 1h
    // or as 59m, depending on how much time the test has used.
    EXPECT_TRUE(Text(m->BuyRoundTimer).rfind("59m", 0) == 0 || Text(m->BuyRoundTimer).rfind("1h", 0) == 0 ||
                Text(m->BuyRoundTimer).find("m ") != std::string::npos)
        << Text(m->BuyRoundTimer);

    // Round 2 runs: play buttons, the one without attempts unusable; attempt badges.
    ASSERT_TRUE(Tap(client, "Round2Toggle"));
    RunFor(client, 0.1);
    EXPECT_EQ(Sections(), std::vector<std::string>{"RoundPlay"});
    // Only index 2 has no attempts left, so it is the one button that must not react. Its badge is
    // hidden as well.
    for (int d = 0; d < 4; ++d) EXPECT_EQ(m->PlayDisciplineButtons[d]->interactable, d != 2) << d;
    EXPECT_FALSE(m->scriptPlayer->notificationPlay[2]->activeSelf());
    EXPECT_EQ(Text(m->scriptPlayer->notificationPlayText[3]), "2");

    // Round 3 has not started: the countdown and the nine placeholder rows.
    ASSERT_TRUE(Tap(client, "Round3Toggle"));
    RunFor(client, 0.1);
    // The group of round 3 is empty, so the note about not taking part appears together with the
    // countdown and the play section.
    EXPECT_EQ(Sections(), (std::vector<std::string>{"RoundStart", "RoundPlay", "NotTakingPart"}));
    // Placeholder places have no point after the number, which tells them apart from the real rows
    // checked above.
    EXPECT_EQ(RowTexts(), (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9"}));
    EXPECT_EQ(TableOrder(),
              "ScoreRow1 ScoreRow2 ScoreRow3 TopThree ScoreRow4 ScoreRow5 ScoreRow6 ScoreRow7 ScoreRow8 ScoreRow9");
    // Round 3 pays 250 * 3 * 10 = 7500 for first place and 250 * 3 * 2 = 1500 for ninth.
    EXPECT_EQ(RowTexts(true).front(), "7500");
    EXPECT_EQ(RowTexts(true).back(), "1500");
    EXPECT_EQ(Text(m->scriptPlayer->disciplineTimes[0]), "- - - -");
    // The start is exactly two days after the data was built. Once a second has passed less than
    // two full days remain, so 1d is the usual text and 2d is possible just at the beginning.
    EXPECT_TRUE(Text(m->StartsInText).rfind("1d", 0) == 0 || Text(m->StartsInText).rfind("2d", 0) == 0)
        << Text(m->StartsInText);

    // Opening a second row's time tooltip closes the first.
    ASSERT_TRUE(Tap(client, "Round2Toggle"));
    RunFor(client, 0.1);
    rows[0]->setActiveTooltip();
    EXPECT_TRUE(m->scriptPlayer->rows[0]->timeTooltip->activeSelf());
    m->scriptPlayer->rows[1]->setActiveTooltip();
    EXPECT_FALSE(m->scriptPlayer->rows[0]->timeTooltip->activeSelf());
    EXPECT_TRUE(m->scriptPlayer->rows[1]->timeTooltip->activeSelf());
}

// A finger on the middle of `object`: true when the hit test hands the tap to that object's control.
bool TapOn(engine::GameObject& object) {
    // The click goes through the hit test at the object's centre instead of straight to its
    // handler, so an object covered by something else fails here. The click is delivered whatever
    // the result, and the addresses are compared to tell apart objects of the same name.
    engine::Selectable* hit = engine::HitTest::ClickAt(app::ScriptDriver::Centre(object));
    return hit != nullptr && &hit->gameObject() == &object;
}

// An object with a UIWindow counts only when the window is shown and its alpha is exactly 1, so a
// window still fading in is not visible yet and callers must let it finish first. Null is simply
// not visible.
bool Visible(engine::GameObject* object) {
    if (!object || !object->activeInHierarchy()) return false;
    const UIWindow* window = object->GetComponent<UIWindow>();
    return !window || (window->isShown && window->canvasGroup() && window->canvasGroup()->alpha == 1.0f);
}

// Uses real taps where the previous test calls the row's methods, so it also proves that nothing
// lies over the buttons. The preview's stage 3 and size 2 match the player's profile and the
// box_reward of 2 that Participant gives every row.
TEST_F(ChampionshipFlow, ARowShowsItsTimesAndItsRewardBoxWhenTouched) {
    RouteChampionship(Championship());
    server.Route("getBoxesPreviews.php",
                 Reply::Ok(R"({"BoxPreviews": [{"ID": 4, "Stage": 3, "Size": 2, "Name": "Silver box", "Coins": 120,
                                "Cards": 6, "Amateur": 5, "Professional": 1}]})"));
    app::Client client(Options(), trace);
    StartAtHomeWithList(client);
    ASSERT_TRUE(OpenChampionships(client)) << trace.str();
    ChampionshipsManager* m = Manager();
    ASSERT_TRUE(Tap(client, "Round2Toggle"));
    RunFor(client, 0.1);
    auto& rows = m->scriptPlayer->rows;
    ASSERT_EQ(rows.size(), 3u);
    // The button is the parent object of the time text. It is looked up again for each use, so the
    // lambda follows the rows currently in the table.
    auto timeButton = [&](std::size_t i) -> engine::GameObject& {
        return rows[i]->timeText->transform().parent()->gameObject();
    };

    // The time button opens the row's tooltip in sight, with the four discipline times.
    ASSERT_TRUE(TapOn(timeButton(0)));
    RunFor(client, 0.1);
    EXPECT_TRUE(Visible(rows[0]->timeTooltip.Get()));
    // The 300 is the discipline1Time set for every participant; going through the same formatter
    // keeps the check independent of the time format.
    EXPECT_EQ(Text(rows[0]->times[0]), PreloadedAssets::FormatRaceTime(300.0f));
    // A second row's tooltip closes the first.
    ASSERT_TRUE(TapOn(timeButton(2)));
    RunFor(client, 0.1);
    EXPECT_FALSE(Visible(rows[0]->timeTooltip.Get()));
    EXPECT_TRUE(Visible(rows[2]->timeTooltip.Get()));
    // The tooltip is closed first, so the tap on the box button starts from a table with no
    // tooltip open.
    m->QuitTimeTooltip();

    // The box button previews the row's reward box (size 2 at the player's stage 3).
    ASSERT_TRUE(TapOn(rows[1]->boxTooltipButton->gameObject()));
    // The wait leaves room for the preview's download and for its window to reach full alpha,
    // which Visible demands.
    RunFor(client, 0.5);
    BoxDetailShopScript* preview = m->scriptPlayer->BoxDetail.Get();
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(Visible(&preview->gameObject()));
    EXPECT_TRUE(app::ScriptDriver::TextShown("Silver box"));
    EXPECT_EQ(Text(preview->Boxes[0].CoinText), "120");
    // A tap beside the box puts the preview away, and the table takes touches again.
    engine::RectTransform::LayoutAbove(preview->Content->gameObject());
    // The layout has to be brought up to date before this, or the rectangle could still hold
    // values from before the preview was filled, and the tap below would be aimed wrongly.
    const engine::ScreenRect boxes = preview->Content->GetScreenRect();
    // The point is level with the middle of the boxes but 20 units outside their edge: with y =
    // 300 it would be at 280. The result is ignored because no particular control is expected
    // there.
    engine::HitTest::ClickAt({boxes.x + boxes.width / 2, boxes.y - 20.0f});
    RunFor(client, 0.5);
    EXPECT_FALSE(Visible(&preview->gameObject()));
    // Anything left of the preview over the table would catch this tap, and TapOn would return
    // false.
    EXPECT_TRUE(TapOn(timeButton(1)));
}

// A round whose dates cannot be read stands at the earliest moment: it has ended long ago, and
// every countdown against it (each second) stays empty rather than overflowing.
TEST_F(ChampionshipFlow, ARoundWithUnreadableDatesCountsNothingDown) {
    json data = Championship();
    // The loop takes each round by reference, so the edits change data itself, and they are made
    // before RouteChampionship turns it into text.
    for (auto& round : data["round"]) {
        round["startTimeString"] = "soon";
        round["endTimeString"] = "not a date";
    }
    RouteChampionship(data);
    app::Client client(Options(), trace);
    StartAtHomeWithList(client);
    ASSERT_TRUE(OpenChampionships(client)) << trace.str();
    ChampionshipsManager* m = Manager();
    // Long enough for a countdown that runs every second to tick at least twice on the round shown
    // at opening.
    RunFor(client, 2.5);
    for (int r = 1; r <= 4; ++r) {
        ASSERT_TRUE(Tap(client, "Round" + std::to_string(r) + "Toggle"));
        // More than a second, so each selected round sees at least one tick before its texts are
        // checked.
        RunFor(client, 1.2);
        EXPECT_EQ(Text(m->StartsInText), "") << r;
        EXPECT_EQ(Text(m->BuyRoundTimer), "") << r;
        // A date that cannot be read counts as long past, so the round takes the ended state
        // instead of waiting for a start.
        EXPECT_EQ(Text(m->timerText), "Round over") << r;
    }
    EXPECT_FALSE(m->buyNextRound->activeSelf()) << "no advancement is offered for a round of no date";
}

TEST_F(ChampionshipFlow, ARunningRoundWithoutThePlayerOnlySaysSo) {
    json data = Championship(true);
    // The new group holds a rival alone. Without an entry marked isUser the player has no place in
    // the round, although it is running.
    data["round"][1]["participant"] = json::array({Participant(false, "Ola")});
    // As built, round 4 lies in the past and would be the one shown on opening. Moving it 20 to 30
    // days ahead leaves the time to select round 2, which is index 1.
    data["round"][3]["endTimeString"] = DateText(Now() + 30 * 86400);  // round 2 is the one running
    data["round"][3]["startTimeString"] = DateText(Now() + 20 * 86400);
    RouteChampionship(data);
    app::Client client(Options(), trace);
    StartAtHomeWithList(client);
    ASSERT_TRUE(OpenChampionships(client)) << trace.str();
    ChampionshipsManager* m = Manager();
    EXPECT_TRUE(m->RoundButtonToggle[1]->isOn());
    EXPECT_EQ(Sections(), std::vector<std::string>{"NotTakingPart"});
    // The pass owned: its button goes.
    EXPECT_FALSE(m->button->gameObject().activeSelf());
    EXPECT_TRUE(m->passText->gameObject().activeSelf());
}

// Follows the path from the play button through the server's match reply into the race, and checks
// what the race is told about its origin.
TEST_F(ChampionshipFlow, ARoundIsPlayedThroughTheRaceScene) {
    RouteChampionship(Championship());
    server.Route("championshipPlayStart.php", Reply::Ok(home_test::Match(1, 5, 1)));
    app::Client client(Options(), trace);
    StartAtHomeWithList(client);
    ASSERT_TRUE(OpenChampionships(client)) << trace.str();
    ASSERT_TRUE(Tap(client, "Round2Toggle"));
    ASSERT_TRUE(Tap(client, "PlayDiscipline1Button"));
    ASSERT_TRUE(RunUntil(
        client, [&] { return client.ActiveSceneName() == "RaceScene"; }, 30.0))
        << trace.str();
    const auto start = server.RequestsTo("championshipPlayStart.php");
    ASSERT_EQ(start.size(), 1u);
    // Whole lists are compared, so an added, missing or reordered field fails the test.
    EXPECT_EQ(start[0].FieldNames(), (std::vector<std::string>{"userID", "championshipID", "round", "discipline",
                                                               "deviceID", "gloabalFirebaseID"}));
    // This is the round's number as the player sees it; the id of the same round would be 12.
    EXPECT_EQ(start[0].Field("round"), "2");
    EXPECT_EQ(start[0].Field("discipline"), "1");
    ASSERT_TRUE(race::MatchInfo::instance);
    // The two flags are what tells a championship race from a tournament race in the shared match
    // information, so exactly one of them may be set here.
    EXPECT_TRUE(race::MatchInfo::instance->isChampionship);
    EXPECT_FALSE(race::MatchInfo::instance->isTournament);
}

TEST_F(ChampionshipFlow, ARoundRewardIsCollectedIntoTheReveal) {
    RouteChampionship(Championship());
    server.Route("championshipCollectReward.php",
                 Reply::Ok(R"({"Boxes": [{"box_size": 2, "coins": 900, "cards": []}]})"));
    app::Client client(Options(), trace);
    StartAtHomeWithList(client);
    ASSERT_TRUE(OpenChampionships(client)) << trace.str();
    // The instance is static and could be left over from earlier use. Emptied here, it can become
    // non-null only through the collection that follows.
    BoxOpeningData::instance.reset();
    ASSERT_TRUE(Tap(client, "Round1Toggle"));
    ASSERT_TRUE(Tap(client, "CollectRewardButton"));
    ASSERT_TRUE(RunUntil(client, [&] { return BoxOpeningData::instance != nullptr; })) << trace.str();
    const auto collect = server.RequestsTo("championshipCollectReward.php");
    ASSERT_EQ(collect.size(), 1u);
    EXPECT_EQ(collect[0].Field("round"), "11") << "the round's id";
    EXPECT_EQ(collect[0].Field("groupID"), "111");
    // The button is locked once the reward has been collected, which keeps a second tap from
    // asking for the same reward again.
    EXPECT_FALSE(Manager()->CollectRewardButton->interactable);
    EXPECT_TRUE(Manager()->BoxOpeningGO->activeSelf());
    // The reveal's close downloads the championship again.
    const std::size_t asked = server.RequestsTo("getChampionshipData.php").size();
    // The event is raised directly in place of playing the reveal to its end. The count taken just
    // before it makes sure the download seen afterwards is a new one.
    MyUIEvents::OnRewardClaimed.Invoke();
    EXPECT_TRUE(RunUntil(client, [&] { return server.RequestsTo("getChampionshipData.php").size() > asked; }));
}

TEST_F(ChampionshipFlow, ADamagedRoundRewardShowsThePanelAsABoughtBoxWouldAndRevealsNothing) {
    std::string cards;
    // Every entry but the first is preceded by a comma, which makes one valid JSON list of 50000
    // cards: this case has correct types and fails on its size alone.
    for (int i = 0; i < 50000; ++i) cards += std::string(i ? "," : "") + R"({"card_id": 1, "cards_added": 1})";
    // Three kinds of damage that fail at different stages: valid JSON with wrong types,
    // well-formed data with far too many cards, and text that breaks off before it can be parsed.
    const std::vector<std::pair<std::string, std::string>> damages = {
        {"wrong types", R"({"Boxes": [{"box_size": "two", "coins": {"n": 900}, "cards": "none"}]})"},
        {"50000 cards", R"({"Boxes": [{"box_size": 2, "coins": 900, "cards": [)" + cards + "]}]}"},
        {"truncated", R"({"Boxes": [{"box_size": 2, "coi)"},
    };
    for (const auto& [name, reply] : damages) {
        SCOPED_TRACE(name);
        RouteChampionship(Championship());
        server.Route("championshipCollectReward.php", Reply::Ok(reply));
        // Each case gets a client of its own, which ends with the loop body, so a panel or window
        // from one case cannot be mistaken for the next one's.
        app::Client client(Options(), trace);
        StartAtHomeWithList(client);
        ASSERT_TRUE(OpenChampionships(client)) << trace.str();
        BoxOpeningData::instance.reset();
        // Both counts are taken after the scene has opened, so the downloads made on the way there
        // do not pass for the recovery checked at the end.
        const std::size_t profiles = server.RequestsTo("getPlayerProfile.php").size();
        const std::size_t downloads = server.RequestsTo("getChampionshipData.php").size();
        ASSERT_TRUE(Tap(client, "Round1Toggle"));
        ASSERT_TRUE(Tap(client, "CollectRewardButton"));
        ASSERT_TRUE(RunUntil(client, [&] { return !server.RequestsTo("championshipCollectReward.php").empty(); }));
        ASSERT_TRUE(RunUntil(client, [] {
            engine::GameObject* panel = engine::GameObject::Find("ErrorPanel");
            return panel && panel->activeInHierarchy();
        })) << trace.str();
        // No reveal data may exist once the error panel is up: a reply that is only partly usable
        // must not lead to a partial reveal.
        EXPECT_EQ(BoxOpeningData::instance, nullptr);
        EXPECT_FALSE(Manager()->BoxOpeningGO->activeSelf());
        // What the server may have granted is read back, and the screen downloads its championship again.
        EXPECT_TRUE(RunUntil(client, [&] {
            return server.RequestsTo("getPlayerProfile.php").size() > profiles &&
                   server.RequestsTo("getChampionshipData.php").size() > downloads;
        }));
    }
}

// The balance is followed through the whole test: 1500 less 1200 for the pass is 300, less 200 for
// the round is 100, which is too little for either purchase. It is then raised to 1500 again for
// the failing request.
TEST_F(ChampionshipFlow, ThePassAndARoundAreBoughtOnlyWithEnoughDiamondsAndAFailureKeepsTheBalance) {
    RouteChampionship(Championship(), 1500);
    server.Route("championshipBuyPass.php", Reply::Ok(""));
    // The handler reads this flag on every request, so the test can switch from success to failure
    // later on without replacing the route.
    auto roundFails = std::make_shared<std::atomic<bool>>(false);
    server.Route("championshipBuyRound.php", [roundFails](const FakeServer::Request&) {
        return *roundFails ? Reply::Status(500, "down") : Reply::Ok("");
    });
    app::Client client(Options(), trace);
    StartAtHomeWithList(client);
    ASSERT_TRUE(OpenChampionships(client)) << trace.str();
    ChampionshipsManager* m = Manager();
    // The baseline for the later counts: each successful purchase must add exactly one download to
    // it, first + 1 and then + 2.
    const std::size_t downloads = server.RequestsTo("getChampionshipData.php").size();
    ASSERT_TRUE(Tap(client, "BuyPassButton"));
    ASSERT_TRUE(Tap(client, "YesButton"));
    ASSERT_TRUE(RunUntil(client, [&] { return PlayerManager::Instance()->diamonds == 300; })) << trace.str();
    // Using at(0) makes a missing request an exception instead of undefined behaviour.
    EXPECT_EQ(server.RequestsTo("championshipBuyPass.php").at(0).Field("championshipID"), "77");
    EXPECT_TRUE(RunUntil(client, [&] { return server.RequestsTo("getChampionshipData.php").size() == downloads + 1; }))
        << "an empty reply downloads the championship again";
    RunFor(client, 0.2);

    // The advancement past round 1 for 200: the price goes and the championship comes again.
    ASSERT_TRUE(Tap(client, "Round1Toggle"));
    ASSERT_TRUE(Tap(client, "BuyNextRoundButton"));
    ASSERT_TRUE(Tap(client, "YesButton"));
    ASSERT_TRUE(RunUntil(client, [&] { return PlayerManager::Instance()->diamonds == 100; })) << trace.str();
    // The purchase names the round by its number, 1, where collecting the reward of the same round
    // sends the id 11.
    EXPECT_EQ(server.RequestsTo("championshipBuyRound.php").at(0).Field("round"), "1");
    EXPECT_TRUE(RunUntil(client, [&] { return server.RequestsTo("getChampionshipData.php").size() == downloads + 2; }));
    RunFor(client, 0.2);

    // With 100 diamonds neither the round for 200 nor the pass for 1200: the prompt, no request.
    struct TooFew {
        const char* what;
        // The taps are made in order. The offer for the round appears only after that round has
        // been selected, while the pass button can be tapped directly.
        std::vector<const char*> taps;
    };
    for (const TooFew& c :
         {TooFew{"the round", {"Round1Toggle", "BuyNextRoundButton"}}, TooFew{"the pass", {"BuyPassButton"}}}) {
        SCOPED_TRACE(c.what);
        for (const char* name : c.taps) ASSERT_TRUE(Tap(client, name)) << name;
        RunFor(client, 0.3);
        EXPECT_TRUE(m->NotEnoughGO->activeSelf());
        ASSERT_TRUE(Tap(client, "NotEnoughCancelButton"));
        // Gives the prompt time to close, so that it neither covers the next case's buttons nor
        // counts as that case's own prompt.
        RunFor(client, 0.5);
    }
    // The counts run over the whole test, so they stay at the one successful purchase each when
    // the refused ones send nothing.
    EXPECT_EQ(server.RequestsTo("championshipBuyPass.php").size(), 1u);
    EXPECT_EQ(server.RequestsTo("championshipBuyRound.php").size(), 1u);
    EXPECT_EQ(PlayerManager::Instance()->diamonds, 100);

    // Enough diamonds but the request fails: the balance stays and the failure is shown.
    *roundFails = true;
    // The balance is set on the client so that the diamond check passes and the request really
    // goes out; only then can the server's failure be seen.
    PlayerManager::Instance()->diamonds = 1500;
    ASSERT_TRUE(Tap(client, "Round1Toggle"));
    ASSERT_TRUE(Tap(client, "BuyNextRoundButton"));
    ASSERT_TRUE(Tap(client, "YesButton"));
    ASSERT_TRUE(RunUntil(client, [&] { return server.RequestsTo("championshipBuyRound.php").size() == 2u; }));
    // The count above rises when the request reaches the server, which is before the client has
    // handled the reply. The extra half second lets a wrong deduction show up before the balance
    // is checked.
    RunFor(client, 0.5);
    EXPECT_EQ(PlayerManager::Instance()->diamonds, 1500);
    EXPECT_TRUE(log.ContainsText("500")) << "the failure is shown";
}

TEST_F(ChampionshipFlow, TheSceneHasItsOwnReloadWindowForInactivityAndASecondLogin) {
    RouteChampionship(Championship());
    app::Client client(Options(), trace);
    StartAtHomeWithList(client);
    ASSERT_TRUE(OpenChampionships(client)) << trace.str();
    PlayerManager* player = PlayerManager::Instance();
    ChampionshipsManager* m = Manager();
    struct Case {
        const char* what;
        // Brings about the situation under test. The functions refer to local variables of the
        // test, so they must run while those are still in scope.
        std::function<void()> cause;
        const char* text;
    };
    // The first cause stops 0.05 short of the limit, so ordinary frames have to carry the player
    // over it. The second replaces the championship route for good and therefore comes last; its
    // reply is the multiple-login marker instead of JSON.
    const std::vector<Case> cases = {
        {"inactive", [&] { player->inactivityTime = player->inactivityLimitFocused - 0.05f; },
         "You have been inactive"},
        {"logged in elsewhere",
         [&] {
             server.Route("getChampionshipData.php", Reply::Ok(std::string(PlayerManager::kMultiLoginPrefix) + " 2"));
             m->GetChampionshipData();
         },
         PlayerManager::kMultiLoginText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The window may still be open from the case before. Hidden first, it has to be opened
        // anew by this cause.
        m->InactivityWindow->SetActive(false);
        // A player who has just been active, so only this case's cause can bring the window up.
        player->inactivityTime = 0.0f;
        c.cause();
        // The reply of the second case comes over the network: wait for the window, however
        // loaded the machine, then a little more for anything that would follow it.
        RunUntil(client, [&] {
            return m->InactivityWindow->activeSelf() && Text(m->InactivityText).find(c.text) != std::string::npos;
        });
        RunFor(client, 0.5);
        // The window asks; nothing reloads or quits behind the player's back.
        EXPECT_EQ(client.ActiveSceneName(), "Championships");
        EXPECT_FALSE(client.ShouldQuit());
        EXPECT_TRUE(m->InactivityWindow->activeSelf());
        EXPECT_NE(Text(m->InactivityText).find(c.text), std::string::npos) << Text(m->InactivityText);
    }
    // The window of the last case is still up, and its button is what leads back to the start
    // scene.
    ASSERT_TRUE(Tap(client, "ReloadButton"));
    EXPECT_TRUE(RunUntil(client, [&] { return client.ActiveSceneName() == "Registration"; }));
}

TEST_F(ChampionshipFlow, TheEntryPanelCountsDownThenOpensTheChampionship) {
    RouteChampionship(Championship());
    // An ordinary running tournament entry is turned into the championship's entry by its type,
    // and the screen then shows the championship panel in place of the usual display window.
    json entry = Running(5);
    entry["type"] = 1;
    entry["data"]["tournamentName"] = "Nations Championship";
    // Two seconds ahead, so the countdown is still running and the button still hidden when the
    // panel is first checked.
    entry["data"]["dateStart"] = Now() + 2;
    server.Route("tournamentData.php", Reply::Ok(json::array({entry}).dump()));
    app::Client client(Options(), trace);
    StartAtHomeWithList(client);
    ASSERT_TRUE(OpenTournaments(client));
    TournamentsScreen* screen = TournamentsScreen::instance();
    ASSERT_TRUE(screen->championshipsPanel->activeSelf());
    EXPECT_FALSE(screen->statusHandler->displayWindow->gameObject().activeSelf());
    EXPECT_TRUE(app::ScriptDriver::TextShown("Nations Championship"));
    auto* panel = screen->championshipsPanel->GetComponent<ChampionshipsPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->goToChampionshipButton->gameObject().activeSelf());
    EXPECT_TRUE(panel->timer->gameObject().activeSelf());
    // Taken while the countdown runs, so the comparison after it proves that its end asks for the
    // list exactly once.
    const std::size_t asked = server.RequestsTo("tournamentData.php").size();
    // The countdown ends: the list comes again and the button shows.
    // The start is on the wall clock: frames follow real time here.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(8);
    // Each turn sleeps 20 ms and then steps the client by the same 0.02 s, which keeps its time in
    // pace with the clock. The deadline ends the loop if the button never appears, and the
    // assertion after it then fails.
    while (!panel->goToChampionshipButton->gameObject().activeSelf() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        client.Step(0.02, 0.02);
    }
    ASSERT_TRUE(panel->goToChampionshipButton->gameObject().activeSelf());
    EXPECT_EQ(server.RequestsTo("tournamentData.php").size(), asked + 1);
    ASSERT_TRUE(Tap(client, "GoToChampionshipButton"));
    ASSERT_TRUE(RunUntil(client, [&] { return client.ActiveSceneName() == "Championships"; })) << trace.str();
    // The home scene must be gone: the championship replaces it and is not loaded on top of it.
    EXPECT_EQ(engine::Runtime::Get().scenes().GetSceneByName("Homescreen"), nullptr);
}

}  // namespace
}  // namespace tournament_flow
