/*
 * Checks penalty loops from the single parts up to a running race: the countdown text, the local
 * skier's marker panel, the pool of counters for computer skiers, and the switch into and out of
 * the penalty state. Time moves only when a test steps frames, 60 to the second, so durations are
 * compared with a tolerance of a few frames. In the race tests the missed shots are recorded
 * before the penalty starts, because that number decides how many loops are served.
 */
#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/transform.h"
#include "race/gameplay_manager.h"
#include "race/local_player.h"
#include "race/npc_penalty.h"
#include "race/npc_player.h"
#include "race/penalty_controller.h"
#include "race/penalty_counter.h"
#include "race/player_penalty.h"
#include "race_fixture.h"
#include "support/log_capture.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using race::GameState;

class PenaltyTest : public race_test::RaceTest {
protected:
    // Puts each counter on a game object of its own, which lets the pool switch counters on and
    // off one by one.
    race::PenaltyCounter& NewCounter(float segment) {
        race::PenaltyCounter& c = engine::GameObject::Create("Counter").AddComponent<race::PenaltyCounter>();
        c.segmentDuration = segment;
        return c;
    }
};

TEST_F(PenaltyTest, CountdownShowsTheLoopsLeftThenGoesBlank) {
    race::PenaltyCounter& counter = NewCounter(2.0f);
    int finished = 0;
    counter.StartCountdown(
        3, [&] { ++finished; }, false);
    EXPECT_EQ(counter.counterValue(), "3");
    EXPECT_TRUE(counter.IsActive());
    std::vector<std::string> seen{counter.counterValue()};
    // Three segments of 2 s take 6 s; the seventh second shows that nothing more is displayed and
    // that the callback does not run again.
    for (int frame = 0; frame < 60 * 7; ++frame) {
        frames.Step();
        // Only changes are recorded, so the list holds each text once, however many frames it
        // stayed up.
        if (counter.counterValue() != seen.back()) seen.push_back(counter.counterValue());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"3", "2", "1", ""})) << "the last segment's 0 blanks in the same frame";
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(counter.IsActive()) << "a completed countdown frees its counter";
    EXPECT_TRUE(counter.timerTween.IsActive()) << "its tween is kept";
}

TEST_F(PenaltyTest, MarkerPausesAtTheLapsOwedAndResumesWhereItStopped) {
    race::PlayerPenalty& panel = engine::GameObject::Create("PlayerPenalty").AddComponent<race::PlayerPenalty>();
    panel.segmentDuration = 1;
    // The panel sets itself up during its first frame and then hides, so this step has to come
    // before Play.
    frames.Step();
    EXPECT_FALSE(panel.gameObject().activeSelf()) << "prepared, then hidden";
    double finishedAt = -1;
    const double start = runtime().time();
    panel.Play(2, [&] { finishedAt = runtime().time(); });
    frames.StepSeconds(3);
    EXPECT_NEAR(finishedAt - start, 2.0, 2.5 / 60.0);
    EXPECT_EQ(panel.CompletedLaps(), 2);
    EXPECT_FALSE(panel.gameObject().activeSelf());
    // Reset so that the second measurement cannot pass on the time left over from the first.
    finishedAt = -1;
    const double second = runtime().time();
    panel.Play(3, [&] { finishedAt = runtime().time(); });
    frames.StepSeconds(4);
    EXPECT_NEAR(finishedAt - second, 3.0, 2.5 / 60.0);
    // The lap count runs on across calls, 2 + 3 = 5, although the second call lasts only for its
    // own three laps.
    EXPECT_EQ(panel.CompletedLaps(), 5);
}

// The marker runs a rounded loop through the drawing's corners, as a Catmull-Rom curve does,
// not the straight sides between them, and keeps an even pace along it.
TEST_F(PenaltyTest, TheMarkerRunsASmoothCurveThroughTheLoopsCorners) {
    engine::GameObject& panelObject = engine::GameObject::Create("PlayerPenalty");
    race::PlayerPenalty& panel = panelObject.AddComponent<race::PlayerPenalty>();
    panel.segmentDuration = 4;
    panel.pos = &engine::GameObject::Create("Marker", &panelObject);
    // The first corner is repeated at the end to close the loop. The square has sides of 20 and is
    // centred on the panel's origin.
    const engine::Vector3 corners[] = {{-10, -10, 0}, {10, -10, 0}, {10, 10, 0}, {-10, 10, 0}, {-10, -10, 0}};
    for (const engine::Vector3& c : corners) {
        engine::GameObject& w = engine::GameObject::Create("Waypoint", &panelObject);
        w.transform().SetLocalPosition(c);
        panel.waypoints.emplace_back(&w);
    }
    // Moving the panel away from the origin shows up a mix of world and local positions: the
    // marker would be off by 100 and 50.
    panelObject.transform().SetPosition({100, 50, 0});  // the path lies in the panel's own space
    frames.Step();
    panel.Play(1, nullptr);
    float nearestCorner[4] = {1e9f, 1e9f, 1e9f, 1e9f};
    float outside = 0.0f;
    std::vector<engine::Vector3> seen;
    // The panel hides itself when the lap is done, which ends the sampling before the marker's
    // resting position is recorded again and again.
    for (int frame = 0; frame < 60 * 4 && panelObject.activeSelf(); ++frame) {
        frames.Step();
        const engine::Vector3 p = panel.pos->transform().localPosition();
        seen.push_back(p);
        for (int c = 0; c < 4; ++c) nearestCorner[c] = std::min(nearestCorner[c], glm::distance(p, corners[c]));
        // Measures how far the marker gets beyond the square's edge at 10; a value above zero
        // means it left the straight sides.
        outside = std::max(outside, std::max(std::fabs(p.x), std::fabs(p.y)) - 10.0f);
    }
    for (int c = 0; c < 4; ++c) EXPECT_LT(nearestCorner[c], 1.0f) << "passes corner " << c;
    // Straight sides would keep every point on the square; the curve swings out between corners.
    EXPECT_GT(outside, 2.0f);
    // An eighth of the loop is the middle of the first of four sides. The Catmull-Rom midpoint
    // weighs the four nearest corners as (-1, 9, 9, -1) / 16, so for y it gives (-10 - 90 - 90 -
    // 10) / 16 = -12.5.
    EXPECT_NEAR(glm::distance(panel.PointAt(0.125f), engine::Vector3(0, -12.5f, 0)), 0.0f, 0.5f)
        << "midway along the first side the curve bulges out by an eighth of the side (2.5 of 20)";
    // An even pace: no frame's step is more than twice the average.
    float total = 0.0f, longest = 0.0f;
    // From the first frame on the path (the marker starts wherever it was laid out).
    for (size_t i = 2; i < seen.size(); ++i) {
        const float step = glm::distance(seen[i], seen[i - 1]);
        total += step;
        longest = std::max(longest, step);
    }
    ASSERT_GT(seen.size(), 100u);
    // The sum leaves out the jump from the first sample to the second, so it covers two steps
    // fewer than there are samples.
    EXPECT_LT(longest, 2.0f * total / static_cast<float>(seen.size() - 2));
}

TEST_F(PenaltyTest, ALocalSkierOwingMoreThanAHundredLapsStillFinishes) {
    race::PlayerPenalty& panel = engine::GameObject::Create("PlayerPenalty").AddComponent<race::PlayerPenalty>();
    panel.segmentDuration = 1;
    int finished = 0;
    // Stopping at 99 laps makes the next call cross the hundred, from 99 to 104, so a limit of a
    // hundred laps would leave the second callback uncalled.
    panel.Play(99, [&] { ++finished; });
    frames.StepSeconds(100);
    ASSERT_EQ(finished, 1);
    panel.Play(5, [&] { ++finished; });
    frames.StepSeconds(6);
    EXPECT_EQ(finished, 2);
    EXPECT_EQ(panel.CompletedLaps(), 104);
}

TEST_F(PenaltyTest, ThePoolActivatesFourOrEightCountersAndReportsWhenAllAreBusy) {
    testing_support::LogCapture log(true);
    race::NpcPenalty& pool = engine::GameObject::Create("Pool").AddComponent<race::NpcPenalty>();
    for (int i = 0; i < 8; ++i) pool.counters.emplace_back(&NewCounter(5.0f));
    struct Case {
        int players;
        int active;
    };
    // Up to four players get four counters and more get eight. The last case goes from eight back
    // to four, so Prepare must also switch counters off.
    for (const Case c : {Case{4, 4}, Case{5, 8}, Case{2, 4}}) {
        pool.Prepare(c.players);
        int active = 0;
        for (auto& h : pool.counters) active += h->gameObject().activeSelf() ? 1 : 0;
        EXPECT_EQ(active, c.active) << c.players << " players";
    }
    pool.Prepare(4);
    for (int i = 0; i < 4; ++i) pool.Play(2, nullptr);
    // Four counters still exist in the pool but are inactive, and an inactive counter is not
    // offered as free.
    EXPECT_EQ(pool.GetAvailableCounter(), nullptr);
    pool.Play(2, nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Too many counters"));
}

// The computer skier's loops run on its own clock, so a full pool of counters only leaves its
// penalty unseen; it still stands for every loop.
TEST_F(PenaltyTest, AComputerSkierServesEveryLoopEvenWithEveryCounterBusy) {
    testing_support::LogCapture log(true);
    race::GameplayManager& manager =
        StartRace(race_test::MatchRecord(2, 1), ShippedTrack(1, 0, race::DisciplineType::Sprint));
    // The manager holds the controller under a more general type, so the cast is needed to reach
    // its pool.
    auto* controller = dynamic_cast<race::PenaltyController*>(manager.penaltyController.Get());
    ASSERT_NE(controller, nullptr);
    race::NpcPenalty* pool = controller->npcPenalty.Get();
    // The loop below starts a long countdown on each counter the pool offers until it offers none,
    // which leaves nothing for the skier's penalty.
    ASSERT_NE(pool, nullptr);
    while (race::PenaltyCounter* c = pool->GetAvailableCounter()) c->StartCountdown(100, nullptr, false);
    race::Player* npc = Skiers()[1];
    // The penalty is started only once the skier is moving; the limit of 30 seconds of frames
    // makes a race that never starts fail instead of hang.
    ASSERT_TRUE(frames.StepUntil([&] { return npc->playerState == GameState::SLIDING; }, 60 * 30)) << "the race starts";
    npc->stats.AddShots(3);
    const double start = runtime().time();
    npc->OnPenaltyStart();
    EXPECT_EQ(npc->playerState, GameState::ONPENALTY);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Too many counters"));
    const float loops = 3 * pool->SegmentDuration();
    // Ten frames are allowed beyond the three loops, so a penalty that never ends fails here,
    // while the check below holds the duration to two frames.
    ASSERT_TRUE(
        frames.StepUntil([&] { return npc->playerState == GameState::SLIDING; }, static_cast<int>(loops * 60) + 10));
    EXPECT_NEAR(runtime().time() - start, loops, 2.0 / 60.0);
}

TEST_F(PenaltyTest, ACleanRangeEndsThePenaltyAtOnce) {
    testing_support::LogCapture log(true);
    StartRace(race_test::MatchRecord(2, 1), ShippedTrack(1, 0, race::DisciplineType::Sprint));
    int started = 0, finished = 0;
    race::GameEvents::OnPenaltyStart.AddListener([&] { ++started; });
    race::GameEvents::OnPenaltyFinished.AddListener([&] { ++finished; });
    for (race::Player* skier : Skiers()) {
        // The state is set directly instead of waiting for the race to start, since no frame is
        // stepped in this test.
        skier->playerState = GameState::SLIDING;
        skier->stats.AddShots(0);
        skier->OnPenaltyStart();
        // With no missed shots the skier must be sliding again before the call returns.
        EXPECT_EQ(skier->playerState, GameState::SLIDING);
    }
    EXPECT_EQ(started, 0);
    EXPECT_EQ(finished, 1) << "only the local skier announces the end of its penalty";
}

TEST_F(PenaltyTest, TheLocalSkiersLoopsLastTheirSegmentsAtThePenaltyScale) {
    testing_support::LogCapture log(true);
    race::GameplayManager& manager =
        StartRace(race_test::MatchRecord(2, 0), ShippedTrack(1, 0, race::DisciplineType::Sprint));
    // Half scale separates the two clocks that are compared at the end; at full scale they would
    // advance alike.
    manager.timeData->penaltyTimeScale = 0.5f;
    race::LocalPlayer* local = manager.localPlayer.Get();
    auto* controller = dynamic_cast<race::PenaltyController*>(manager.penaltyController.Get());
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(frames.StepUntil([&] { return local->playerState == GameState::SLIDING; }, 60 * 30))
        << "the race starts";
    local->stats.AddShots(2);
    int started = 0;
    race::GameEvents::OnPenaltyStart.AddListener([&] { ++started; });
    const double start = runtime().time();
    const float clock = manager.CurrentRaceTime();
    local->OnPenaltyStart();
    EXPECT_EQ(started, 1);
    EXPECT_EQ(local->playerState, GameState::ONPENALTY);
    const float loops = 2 * controller->PlayerSegmentDuration();
    ASSERT_TRUE(
        frames.StepUntil([&] { return local->playerState == GameState::SLIDING; }, static_cast<int>(loops * 60) + 10));
    EXPECT_NEAR(runtime().time() - start, loops, 2.5 / 60.0);
    // The loops take their full length in running time, but the race clock advances by only half
    // of it: for loops of 20 s in total it would gain 10 s.
    EXPECT_NEAR(manager.CurrentRaceTime() - clock, loops * 0.5f, 0.05f);
}

}  // namespace
