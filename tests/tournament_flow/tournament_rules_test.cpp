// The tournament rules that need no server: the states by time, the refresh wait, the fee
// texts and the countdown's end.

#include <gtest/gtest.h>

#include "competitions/status_handler.h"
#include "competitions/timer.h"
#include "competitions/tournaments_manager.h"
#include "engine/game_object.h"
#include "profile/dev/developer_access.h"
#include "profile/extension_methods.h"
#include "support/engine_fixture.h"
#include "support/log_capture.h"

namespace {

// The bounds are open at the start and closed at the end: Running covers 101 to 200, OverForPlayer
// 201 to 300, and Closed begins at 301. Completion overrides the clock, so 150 with its milestone
// won and claimed is already over for the player.
TEST(TournamentState, ByTimeAndCompletion) {
    TournamentData t;
    t.dateStart = 100;
    t.dateEnd = 200;
    t.dateCollection = 300;
    MilestoneData open;
    MilestoneData done;
    // Both flags are set because a milestone counts as done only once its reward has been
    // collected too.
    done.won = done.rewardClaimed = true;
    struct Case {
        long long now;
        std::vector<MilestoneData> milestones;
        TournamentState state;
    };
    const std::vector<Case> cases = {
        {100, {open}, TournamentState::NotStarted},  // the start itself has not passed yet
        {101, {open}, TournamentState::Running},       {200, {open}, TournamentState::Running},
        {150, {done}, TournamentState::OverForPlayer},  // completed before its end
        {201, {open}, TournamentState::OverForPlayer}, {300, {open}, TournamentState::OverForPlayer},
        {301, {open}, TournamentState::Closed},
    };
    for (const Case& c : cases) {
        t.milestones = c.milestones;
        EXPECT_EQ(t.StateAt(c.now), c.state) << c.now;
    }
}

// Fills just the two fields the refresh wait depends on.
Tournament Entry(bool inProgress, int collection) {
    Tournament entry;
    entry.inProgress = inProgress;
    entry.data.dateCollection = collection;
    return entry;
}

TEST(TournamentRefreshWait, DistanceToTheCollectionEndPlusSevenElse607) {
    testing_support::LogCapture log{true};
    const long long now = 1'000'000;
    using List = TournamentsManager::List;
    // The in-progress entry decides although it is second: |1,000,100 - 1,000,000| + 7 = 107.
    // Taking the first entry would give 507.
    const List inProgress = {Entry(false, 1'000'500), Entry(true, 1'000'100)};
    // With none in progress the first entry counts, and its distance is taken without sign:
    // |999,900 - 1,000,000| + 7 = 107. The second entry would give 57.
    const List noneInProgress = {Entry(false, 999'900), Entry(false, 1'000'050)};
    // A collection end three days back still gives a positive wait, 259,200 + 7 seconds, not an
    // immediate download.
    const List longAgo = {Entry(true, 1'000'000 - 3 * 86400)};
    EXPECT_FLOAT_EQ(TournamentsManager::RefreshWaitSeconds(&inProgress, now), 107.0f) << "the in-progress entry";
    EXPECT_FLOAT_EQ(TournamentsManager::RefreshWaitSeconds(&noneInProgress, now), 107.0f) << "the first, 100 s behind";
    EXPECT_FLOAT_EQ(TournamentsManager::RefreshWaitSeconds(&longAgo, now), 3 * 86400 + 7.0f);
    // Checked before the empty and null lists are tried, since the log keeps its lines and those
    // two do write this one.
    EXPECT_FALSE(log.ContainsText("NO TOURNAMENTS"));
    const List empty;
    EXPECT_FLOAT_EQ(TournamentsManager::RefreshWaitSeconds(&empty, now), 607.0f);
    EXPECT_FLOAT_EQ(TournamentsManager::RefreshWaitSeconds(nullptr, now), 607.0f);
    EXPECT_TRUE(log.ContainsText("NO TOURNAMENTS"));
}

// The prefix is passed with a trailing space, yet the result for no payments is "Entry fee:", so
// the text is trimmed at its end. The space after the slash in the first case comes with the
// season pass text; "free/100 coins" has none.
TEST(TournamentFees, EveryPaymentSeparatedBySlashes) {
    testing_support::LogCapture log{true};
    using C = Currency;
    // The value 9 lies outside the currencies the text knows. It is dropped together with its
    // separator, so the line does not begin with a slash.
    const std::vector<std::pair<std::vector<PaymentInfo>, std::string>> cases = {
        {{{C::Gem, 50}, {C::SeasonPass, 0}}, "Entry fee: 50 diamonds/ <sprite=1> free"},
        {{{C::Free, 0}, {C::Coin, 100}}, "Entry fee: free/100 coins"},
        {{{static_cast<C>(9), 5}, {C::Gem, 1}}, "Entry fee: 1 diamonds"},  // reported and left out
        {{}, "Entry fee:"},
    };
    for (const auto& [payments, text] : cases) EXPECT_EQ(StatusHandler::FeeText("Entry fee: ", payments), text);
}

class TimerTest : public testing_support::EngineTest {};

TEST_F(TimerTest, RunsItsEndActionHalfASecondAfterTheTargetAndStops) {
    engine::GameObject& o = engine::GameObject::Create("Timer");
    Timer& timer = o.AddComponent<Timer>();
    int ended = 0;
    // The target is already one second past, so the first frame finds the countdown over and only
    // the delay before the action is left to measure.
    timer.StartCountdown(
        static_cast<int>(ExtensionMethods::NowUnix()) - 1, [&] { ++ended; }, "ENDED ", "!");
    frames.StepSeconds(0.1);
    EXPECT_FALSE(timer.timerIsRunning);
    EXPECT_EQ(ended, 0);
    // 0.1 + 0.35 = 0.45 s since the start, still below the half second; the next step reaches 0.65
    // s, past it even when the delay is counted from the end of the first step.
    frames.StepSeconds(0.35);
    EXPECT_EQ(ended, 0) << "not before half a second";
    frames.StepSeconds(0.2);
    EXPECT_EQ(ended, 1);
    frames.StepSeconds(2.0);
    EXPECT_EQ(ended, 1) << "once";
    // A new countdown without an action keeps the one it had.
    timer.StartCountdown(static_cast<int>(ExtensionMethods::NowUnix()) + 3600, nullptr, "in ", "");
    frames.StepSeconds(0.1);
    EXPECT_TRUE(timer.timerIsRunning);
    // Passing nullptr does not clear the action. A caller that reuses a timer and wants no action
    // cannot rely on leaving it out.
    EXPECT_TRUE(timer.onTimerEnd != nullptr);
    engine::GameObject::Destroy(&o);
    frames.Step(1);
}

class DebugTournamentsTest : public testing_support::EngineTest {
protected:
    void TearDown() override {
        // The override is static and would otherwise carry over into the tests that run after this
        // one.
        DeveloperAccess::SetOverride(std::nullopt);
        EngineTest::TearDown();
    }
    // A manager whose scene sets the debug mode with two debug tournaments.
    TournamentsManager& Make(engine::GameObject*& object) {
        // The object is handed back through the reference so that the test can destroy it; the
        // returned manager lives on it.
        object = &engine::GameObject::Create("TournamentsManager");
        // Kept inactive while the fields are filled, so that useLocalData and the debug list are
        // in place when activation makes the manager read them.
        object->SetActive(false);
        TournamentsManager& manager = object->AddComponent<TournamentsManager>();
        manager.useLocalData = true;
        for (int id : {1, 2}) {
            Tournament entry;
            entry.data.tournamentID = id;
            MilestoneData milestone;
            // The reward is left empty: the chest and card values checked later are put in by the
            // manager.
            milestone.rewards.emplace_back();
            entry.data.milestones = {milestone};
            manager.debugTournaments.push_back(entry);
        }
        object->SetActive(true);
        return manager;
    }
};

TEST_F(DebugTournamentsTest, LocalAnswersOnlyWhereDeveloperPanelsMayRun) {
    testing_support::LogCapture log{true};
    engine::GameObject* object = nullptr;
    DeveloperAccess::SetOverride(false);
    {
        TournamentsManager& manager = Make(object);
        EXPECT_FALSE(manager.LocalAnswers());
        EXPECT_TRUE(manager.tournaments && manager.tournaments->empty()) << "the debug list stays out";
        EXPECT_TRUE(log.ContainsText("Debug tournaments are a developer tool"));
        // The first manager is gone, with a frame run, before the second is made, so the two never
        // exist side by side.
        engine::GameObject::Destroy(object);
        frames.Step(1);
    }
    DeveloperAccess::SetOverride(true);
    TournamentsManager& manager = Make(object);
    ASSERT_TRUE(manager.LocalAnswers());
    ASSERT_TRUE(manager.tournaments);
    ASSERT_EQ(manager.tournaments->size(), 2u);
    // The two entries cover both forms of a card: the first is known by rarity 4 alone and has no
    // id, the second by id 4.
    const RewardData& first = manager.tournaments->at(0).data.milestones[0].rewards[0];
    const RewardData& second = manager.tournaments->at(1).data.milestones[0].rewards[0];
    EXPECT_EQ(first.chest->id, 1);
    EXPECT_EQ(first.card->rarity, 4);
    EXPECT_FALSE(first.card->id.has_value());
    EXPECT_EQ(second.chest->size, 2);
    EXPECT_EQ(second.card->id, 4);
    // The list has to survive this call, because no server stands behind this test to give
    // another.
    manager.DownloadData();
    EXPECT_EQ(manager.tournaments->size(), 2u) << "no download in the debug mode";
    engine::GameObject::Destroy(object);
    frames.Step(1);
}

}  // namespace
