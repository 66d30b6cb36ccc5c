/*
 * Steps simulated races and plain scene objects frame by frame to check how a skier stops at the
 * range and how the glides that carry it behave. The first two tests run a Sprint: one records the
 * local skier's events with their times and checks order and spacing, the other lets a computer
 * skier stop and expects no stop point. The glide tests call AutomaticMovement directly, with a
 * RangeTimeline on the moved object as owner, and read positions and callback counts between
 * steps. Race listeners are added after the race is started and before the first step, so nothing
 * raised while stepping is missed.
 */
#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/transform.h"
#include "race/automatic_movement.h"
#include "race/biathlon_camera.h"
#include "race/local_player.h"
#include "race/range_timeline.h"
#include "race_fixture.h"
#include "support/log_capture.h"

namespace {

using race::GameState;

// Tolerances are given in frames because time and state are sampled once per step, so a moment
// between two steps can show up to a frame late.
constexpr double kFrame = 1.0 / 60.0;

class RangeStopTest : public race_test::RaceTest {};

TEST_F(RangeStopTest, LocalStopHandsOverToTheCameraThenToShootingAndBack) {
    testing_support::LogCapture log(true);
    race::GameplayManager& manager =
        StartRace(race_test::MatchRecord(2, 1), ShippedTrack(1, 0, race::DisciplineType::Sprint));
    race::LocalPlayer* local = manager.localPlayer.Get();
    ASSERT_NE(local, nullptr);
    std::vector<std::pair<std::string, double>> events;
    auto note = [&](const char* what) { events.emplace_back(what, runtime().time()); };
    race::GameEvents::OnStopPoint.AddListener([&] { note("stop point"); });
    race::GameEvents::OnCameraZoomed.AddListener([&] { note("zoomed"); });
    // Any state other than SHOOTING is noted as waiting, so the order check tells only these two
    // apart.
    race::GameEvents::SetPlayerState.AddListener(
        [&](GameState s) { note(s == GameState::SHOOTING ? "state shooting" : "state waiting"); });
    // The count is folded into the label: five hits must give penalty 0, and a miss would show up
    // as a mismatch in the order check.
    race::GameEvents::OnPenalty.AddListener([&](int n) { note(n == 0 ? "penalty 0" : "penalty"); });
    race::GameEvents::OnShootingEnded.AddListener([&] { note("shooting ended"); });
    std::vector<double> shots;
    race::GameEvents::OnShoot.AddListener([&] { shots.push_back(runtime().time()); });
    race::GameEvents::OnCameraUnzoomed.AddListener([&] { note("unzoomed"); });

    // Minus one means the stop has not been seen yet. A SLIDING seen before the stop must not end
    // the wait, or the list of events would be cut short.
    double stoppedAt = -1;
    ASSERT_TRUE(frames.StepUntil(
        [&] {
            if (stoppedAt < 0 && local->playerState == GameState::WAITINGFORCAMERA) stoppedAt = runtime().time();
            return stoppedAt >= 0 && local->playerState == GameState::SLIDING;
        },
        60 * 60 * 10));

    std::vector<std::string> order;
    for (const auto& e : events) order.push_back(e.first);
    EXPECT_EQ(order, (std::vector<std::string>{"stop point", "zoomed", "state shooting", "state waiting", "penalty 0",
                                               "shooting ended", "unzoomed"}));
    const race::RaceSceneSettings& s = manager.sceneSettings;
    // The checks below index up to events[6], so a different count has to end the test here.
    ASSERT_EQ(events.size(), 7u);
    // The stop point comes from the enter clip's event, the authored delay after the glide's trigger.
    EXPECT_GT(events[0].second - stoppedAt, s.enterRangeEventDelay - kFrame);
    EXPECT_NEAR(events[1].second - events[0].second, s.timeToZoomIn, 1.5 * kFrame);
    // Left alone, the skier shoots by the automatic shot: one sure hit each time the calm time
    // since the last shot passes automaticShootTime, and the range ends with the last of them.
    ASSERT_EQ(shots.size(), 5u);
    // The first shot is measured from events[2], the switch to SHOOTING, so the wait for the
    // camera does not count as calm time.
    EXPECT_GE(shots[0] - events[2].second, s.automaticShootTime);
    // The calm is summed frame by frame in floats, so it passes the limit on the frame that
    // reaches it or on the next.
    for (size_t i = 1; i < shots.size(); ++i) {
        EXPECT_GE(shots[i] - shots[i - 1], s.automaticShootTime - 1e-3);
        EXPECT_LE(shots[i] - shots[i - 1], s.automaticShootTime + kFrame + 1e-3);
    }
    // Half a frame of tolerance means the same frame: the skier goes back to waiting in the very
    // step of the fifth shot.
    EXPECT_NEAR(events[3].second, shots.back(), 0.5 * kFrame);
    EXPECT_EQ(local->data->opponentInfo->missedTargets, 0);
    // The pause runs from the return to waiting, events[3], to the end of shooting, events[5]. The
    // zoom out then takes timeToZoomIn as well, the same length as the zoom in.
    EXPECT_NEAR(events[5].second - events[3].second, s.pauseAfterLastShot, 1.5 * kFrame);
    EXPECT_NEAR(events[6].second - events[5].second, s.timeToZoomIn, 1.5 * kFrame);
    race::BiathlonCamera* camera = runtime().scenes().GetActiveScene()->FindObjectOfType<race::BiathlonCamera>();
    ASSERT_NE(camera, nullptr);
    // The wait ended on the first step that showed SLIDING, so the camera has to be fully restored
    // by the time the skier moves on.
    EXPECT_FLOAT_EQ(camera->fieldOfView, camera->normalZoom);
    EXPECT_TRUE(camera->followPlayer);
}

TEST_F(RangeStopTest, ComputerStopRaisesNoCameraEvents) {
    testing_support::LogCapture log(true);
    nlohmann::json record = race_test::MatchRecord(2, 1);
    // With so wide a gap in attributes the computer skier stops while the local one is still far
    // off, so a stop point counted below could only come from the computer skier.
    for (const char* key : {"Speed", "Strenght", "Aerodynamics"}) {
        record["Opponents"][0]["attributes"][key] = 0;  // the local skier trails far behind
        record["Opponents"][1]["attributes"][key] = 12000;
    }
    StartRace(record, ShippedTrack(1, 0, race::DisciplineType::Sprint));
    int stopPoints = 0;
    race::GameEvents::OnStopPoint.AddListener([&] { ++stopPoints; });
    race::Player* npc = Skiers()[1];
    ASSERT_TRUE(frames.StepUntil([&] { return npc->playerState == GameState::WAITINGFORCAMERA; }, 60 * 60 * 5));
    // The extra seconds leave room for a late event; without them the count would be read on the
    // very step of the stop.
    frames.StepSeconds(3);
    EXPECT_EQ(stopPoints, 0);
    EXPECT_NE(npc->playerState, GameState::SHOOTING);
}

class GlideTest : public race_test::RaceTest {
protected:
    engine::GameObject& Object(const char* name, engine::Vector3 at) {
        engine::GameObject& o = engine::GameObject::Create(name);
        o.transform().SetPosition(at);
        return o;
    }
};

TEST_F(GlideTest, GlideToItsOwnPositionEndsAtOnceWithOneCallback) {
    engine::GameObject& base = Object("base", {5, 1, 0});
    engine::GameObject& goal = Object("goal", {5, 7, 0});  // same x and z: the height is kept
    auto& owner = base.AddComponent<race::RangeTimeline>();
    int calls = 0;
    race::AutomaticMovement::MoveToGradient(
        owner, base, goal, 4.0f, [&] { ++calls; }, 1.0f);
    // The callback has already run when MoveToGradient returns, before a frame is stepped, because
    // the distance on the ground is 0. The steps that follow check that no second call comes.
    EXPECT_EQ(calls, 1);
    frames.Step(10);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(base.transform().position(), engine::Vector3(5, 1, 0));
}

// The start distance is the root of 10 * 10 + 2 * 2, about 10.2, so a trigger distance of 50 is
// met from the beginning. The callback fires inside the call, yet the object must still travel to
// the goal: the trigger does not end the glide.
TEST_F(GlideTest, TriggerBeyondTheStartCallsOnceAfterTheFirstStepAndTheGlideGoesOn) {
    engine::GameObject& base = Object("base", {0, 1, 0});
    engine::GameObject& goal = Object("goal", {10, 1, 2});
    auto& owner = base.AddComponent<race::RangeTimeline>();
    int calls = 0;
    race::AutomaticMovement::MoveToGradient(
        owner, base, goal, 4.0f, [&] { ++calls; }, 50.0f);
    EXPECT_EQ(calls, 1);
    frames.Step(60 * 10);
    EXPECT_EQ(calls, 1);
    const engine::Vector3 p = base.transform().position();
    EXPECT_NEAR(glm::distance(p, engine::Vector3(10, 1, 2)), 0.0f, 0.11f) << "ends within 1 % of the start distance";
    EXPECT_FLOAT_EQ(p.y, 1.0f);
}

TEST_F(GlideTest, ArrivesAndEndsWhateverTheGoalsOffset) {
    // Stands ahead, aside (the outer lanes of a full Mass start stop 10 ahead and up to 18 aside)
    // and far aside on either hand, at walking and at racing speed.
    struct Case {
        // Offset of the goal from the start on the ground, and the speed passed to the glide. A
        // negative dx puts the goal behind the start.
        float dx, dz, speed;
    };
    const Case cases[] = {{10, 0, 4.5f}, {10, 8, 4.5f},  {10, 12, 4.5f}, {10, 18, 4.5f},  {10, -18, 4.5f},
                          {2, 30, 4.5f}, {10, 18, 0.0f}, {10, 18, 9.0f}, {0.5f, 0, 4.5f}, {-3, 4, 4.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "offset " << c.dx << ", " << c.dz << " at " << c.speed);
        engine::GameObject& base = Object("base", {100, 1, 0});
        engine::GameObject& goal = Object("goal", {100 + c.dx, 1, c.dz});
        auto& owner = base.AddComponent<race::RangeTimeline>();
        int calls = 0;
        // The handle tells when the routine itself has ended, which the callback alone cannot
        // show, since a larger trigger distance fires it earlier.
        const engine::RoutineHandle glide = race::AutomaticMovement::MoveToGradient(
            owner, base, goal, c.speed, [&] { ++calls; }, 0.0f);
        // For the offset 10, 18 this is about 20.6: a path of at most 41.2 at 2 units per second
        // takes 20.6 seconds, and the budget below allows about 33.9.
        const float distance = std::hypot(c.dx, c.dz);
        // Leaning at most 60 degrees off the goal, the path is at most twice the distance, run at
        // 2 units per second or faster.
        ASSERT_TRUE(frames.StepUntil([&] { return !glide.IsRunning(); }, static_cast<int>(60 * (3 + 1.5f * distance))));
        EXPECT_EQ(calls, 1);
        const engine::Vector3 arrived = base.transform().position();
        // The allowance scales with the distance: about 0.206 for a start 20.6 away, but only
        // 0.005 for a goal half a unit ahead. The added 1e-4 absorbs float rounding.
        EXPECT_LE(glm::distance(arrived, goal.transform().position()), 0.01f * distance + 1e-4f);
        frames.Step(60);
        EXPECT_EQ(base.transform().position(), arrived) << "an ended glide adds no movement";
        engine::GameObject::Destroy(&base);
        engine::GameObject::Destroy(&goal);
        frames.Step(1);
    }
}

TEST_F(GlideTest, StoppedSkierStillReachesItsStand) {
    engine::GameObject& base = Object("base", {0, 1, 0});
    engine::GameObject& goal = Object("goal", {0.5f, 1, 0});
    auto& owner = base.AddComponent<race::RangeTimeline>();
    bool arrived = false;
    race::AutomaticMovement::MoveToGradient(
        owner, base, goal, 0.0f, [&] { arrived = true; }, 0.0f);
    ASSERT_TRUE(frames.StepUntil([&] { return arrived; }, 120)) << "a speed of 0 starts at the arrival speed";
    // One percent of the 0.5 start distance is 0.005; the rest of the tolerance is for rounding.
    EXPECT_NEAR(base.transform().position().x, 0.5f, 0.006f);
}

TEST_F(GlideTest, LinearGlideEndsOnTargetThenCallsBack) {
    engine::GameObject& base = Object("base", {0, 1, 3});
    auto& owner = base.AddComponent<race::RangeTimeline>();
    double doneAt = -1;
    // Here 2.0 is a duration in seconds, not a speed as in MoveToGradient, so after one second x
    // is halfway, at 2.5.
    race::AutomaticMovement::MoveTo(owner, base, {5, 1, 0}, 2.0f, [&] { doneAt = runtime().time(); });
    frames.StepSeconds(1.0);
    EXPECT_NEAR(base.transform().position().x, 2.5f, 0.1f);
    ASSERT_TRUE(frames.StepUntil([&] { return doneAt >= 0; }, 120));
    // Comparing with 2.0 directly relies on the clock standing at 0 when the glide starts.
    EXPECT_NEAR(doneAt, 2.0, 1.5 * kFrame);
    // The comparison is exact because a linear glide must land on the target itself, while the
    // gradient glide may stop within one percent of it.
    EXPECT_EQ(base.transform().position(), engine::Vector3(5, 1, 0));
}

TEST_F(GlideTest, LaneMergeWaitsNineToElevenSeconds) {
    for (uint32_t seed = 0; seed < 12; ++seed) {
        // Seeding before MoveOnZ fixes the wait it draws, which keeps a failure repeatable for its
        // seed.
        engine::Random::InitState(seed);
        engine::GameObject& skier = Object("skier", {0, 1, 6});
        auto& owner = skier.AddComponent<race::RangeTimeline>();
        const double start = runtime().time();
        race::AutomaticMovement::MoveOnZ(owner, skier, {0, 0, 0});
        double moved = -1;
        ASSERT_TRUE(frames.StepUntil(
            [&] {
                // The first drop of z below 6 marks the end of the wait. It is timed from this
                // skier's own start, as the clock runs on from one seed to the next.
                if (moved < 0 && skier.transform().localPosition().z < 6.0f) moved = runtime().time() - start;
                return moved >= 0;
            },
            60 * 12));
        EXPECT_GE(moved, 9.0);
        EXPECT_LE(moved, 11.0 + 2 * kFrame);
        // Once it has begun, the move from z = 6 to 0 must be complete within these 3.1 seconds.
        frames.StepSeconds(3.1);
        EXPECT_NEAR(skier.transform().localPosition().z, 0.0f, 1e-4f);
        engine::GameObject::Destroy(&skier);
    }
}

}  // namespace
