/*
 * Runs a real race up to its first shooting stop and checks what shots, breath and heart rate do
 * there. ReachRange sets the player's limits, waits for the SHOOTING state and registers a
 * recording double in place of the panels. Tests then either place the scope and shoot through
 * SkierInput, or call UpdateShooting with a chosen rate and time step. Results are read from the
 * panel double, from game events and from the player's own data. The double has to be unregistered
 * before the fixture goes away.
 */
#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/transform.h"
#include "race/aim_controller.h"
#include "race/biathlon_camera.h"
#include "race/heart_rate_handler.h"
#include "race/local_player.h"
#include "race/range_timeline.h"
#include "race/shooting_handler.h"
#include "race/shooting_panel_hooks.h"
#include "race/shooting_stage.h"
#include "race/skier_input.h"
#include "race/target.h"
#include "race_fixture.h"
#include "support/log_capture.h"

#include <string>
#include <vector>

namespace {

using race::GameState;

// Records what shooting asks of the panels.
class PanelsDouble : public race::ShootingPanelHooks {
public:
    // Hits and misses hold the index of the target shot at, in order of the shots. An outcome is a
    // pair of range index and missed targets.
    std::vector<int> hits, misses;
    std::vector<bool> marks;
    std::vector<std::string> texts;
    std::vector<std::pair<int, int>> outcomes;
    void HitTarget(int index) override { hits.push_back(index); }
    void MissedCurrentTarget(int index) override { misses.push_back(index); }
    void ShowHitMark(const engine::Vector3&, bool hit) override { marks.push_back(hit); }
    void ShowFloatingText(const std::string& text) override { texts.push_back(text); }
    void UpdateRangeOutcome(int range, int missed) override { outcomes.emplace_back(range, missed); }
};

class ShootingTest : public race_test::RaceTest {
protected:
    // Races to the first range and stops there with the scope steady on the first target and a
    // heart rate the test sets by hand (no automatic shot unless it asks for one).
    race::ShootingHandler& ReachRange(int discipline, race::DisciplineType type) {
        race::GameplayManager& manager = StartRace(race_test::MatchRecord(discipline, 0), ShippedTrack(1, 0, type));
        local = manager.localPlayer.Get();
        EXPECT_NE(local, nullptr);
        attributes = manager.localPlayerAttributes;
        // The limits 100 and 120 enclose the rate of 110 that the fixture keeps setting: too high
        // for the calm time to run, low enough for shooting to stay allowed. The attributes are
        // shared with the player, so changes made here take effect in the race.
        attributes->holdBreathThreshold = 100;
        attributes->shootingHrThreshold = 120;
        attributes->holdBreathMaxTime = 3;
        attributes->breathHoldingHrGain = 4;
        attributes->maxHeartRate = 200;
        auto* scene = runtime().scenes().GetActiveScene();
        scene->FindObjectOfType<race::AimController>()->debugMode = true;
        rig = scene->FindObjectOfType<race::BiathlonCamera>();
        handler = race::SkierInput::OfCurrentRace().shooting();
        EXPECT_NE(handler, nullptr);
        // The limit is ten minutes of race at 60 frames a second; the wait ends as soon as the
        // skier stops at the range.
        EXPECT_TRUE(frames.StepUntil([&] { return local->playerState == GameState::SHOOTING; }, 60 * 60 * 10));
        // Keep the rate above the calm threshold so that only the test shoots.
        local->heartRateHandler->SetCurrentHeartRate(110);
        owner = &engine::GameObject::Create("Panels").AddComponent<race::RangeTimeline>();
        // Registered after the stop, so the record starts with the shooting and holds nothing from
        // the way there.
        race::ShootingPanelLink::Register(*owner, panels);
        return *handler;
    }
    void TearDown() override {
        // The panels are a member of this fixture, so the link has to let go of them before they
        // are destroyed.
        race::ShootingPanelLink::Unregister(panels);
        RaceTest::TearDown();
    }
    // Looked up on every call, because a shot moves the stand on to another target.
    race::Target* Current() const { return handler->currentStage->currentTarget.Get(); }
    // Puts the scope on the current target's centre, or `off` beside it.
    void AimAtCurrent(float off = 0.0f) {
        // The camera's own moves after a shot (the slide to the next target, the shake) settle first.
        local->heartRateHandler->SetCurrentHeartRate(110);
        frames.StepSeconds(0.6);
        // Read after the settling time, so the centre belongs to the target that is current now.
        // Only x is shifted by `off`; the height stays on the centre.
        engine::Vector3 c = Current()->centerTarget()->transform().position();
        rig->transform().SetPosition(engine::Vector3(c.x + off, c.y, 0.0f));
        frames.Step();  // the sway places the view under the rig in the next physics step
        // Set a second time because the frames in between may have moved the rate away from 110.
        local->heartRateHandler->SetCurrentHeartRate(110);
    }

    race::LocalPlayer* local = nullptr;
    race::ShootingHandler* handler = nullptr;
    race::BiathlonCamera* rig = nullptr;
    std::shared_ptr<race::PlayerAttributes> attributes;
    race::RangeTimeline* owner = nullptr;
    PanelsDouble panels;
};

TEST_F(ShootingTest, HitsAndMissesComeFromWhereTheScopePoints) {
    testing_support::LogCapture log(true);
    race::ShootingHandler& shooting = ReachRange(2, race::DisciplineType::Sprint);
    std::vector<std::string> order;
    race::GameEvents::OnPenalty.AddListener([&](int n) { order.push_back("penalty " + std::to_string(n)); });
    race::GameEvents::OnShootingEnded.AddListener([&] { order.push_back("ended"); });
    race::GameEvents::OnTargetChange.AddListener([&] { order.push_back("next"); });
    race::SkierInput input = race::SkierInput::OfCurrentRace();

    AimAtCurrent();
    EXPECT_TRUE(shooting.IsAimOnTarget());
    input.Shoot();
    AimAtCurrent(0.5f);  // well beside the target: the ray meets nothing
    EXPECT_FALSE(shooting.IsAimOnTarget());
    input.Shoot();
    AimAtCurrent();
    input.Shoot();
    AimAtCurrent(0.02f);  // inside the prone hit zone's radius of 0.0226
    input.Shoot();
    AimAtCurrent(0.03f);  // just outside it
    input.Shoot();

    EXPECT_EQ(panels.hits, (std::vector<int>{0, 2, 3}));
    EXPECT_EQ(panels.misses, (std::vector<int>{1, 4}));
    EXPECT_EQ(shooting.missedShots, 2);
    EXPECT_EQ(local->playerState, GameState::WAITINGFORCAMERA) << "the last shot ends the range";
    input.Shoot();
    EXPECT_EQ(panels.hits.size() + panels.misses.size(), 5u) << "no shot while the range ends";
    frames.StepSeconds(0.6);
    // Five shots give four changes of target, since the last one ends the range instead. The
    // penalty total is announced before the end of the shooting, so listeners to the end already
    // know it.
    EXPECT_EQ(order, (std::vector<std::string>{"next", "next", "next", "next", "penalty 2", "ended"}));
    EXPECT_EQ(panels.outcomes, (std::vector<std::pair<int, int>>{{0, 2}}));
    EXPECT_EQ(local->data->opponentInfo->missedTargets, 2);
    EXPECT_EQ(local->stats.GetLastMissedShot(), 2);
    // The handler moves on to range 1 and clears its own counter, while the two misses stay in the
    // player's data and statistics.
    EXPECT_EQ(shooting.shootingRangeIndex, 1);
    EXPECT_EQ(shooting.missedShots, 0);
}

TEST_F(ShootingTest, IndividualCountsEveryMissAtOnceAndNothingAtTheRangeEnd) {
    testing_support::LogCapture log(true);
    race::ShootingHandler& shooting = ReachRange(1, race::DisciplineType::Individual);
    std::vector<int> penalties;
    race::GameEvents::OnPenalty.AddListener([&](int n) { penalties.push_back(n); });
    race::SkierInput input = race::SkierInput::OfCurrentRace();
    for (int shot = 0; shot < 5; ++shot) {
        AimAtCurrent(shot == 1 || shot == 3 ? 0.5f : 0.0f);
        input.Shoot();
        // Shots 1 and 3 miss, so the count runs 0, 1, 1, 2, 2: a penalty is raised with the miss
        // itself.
        EXPECT_EQ(penalties.size(), shot >= 3 ? 2u : (shot >= 1 ? 1u : 0u)) << "shot " << shot;
    }
    frames.StepSeconds(0.6);
    // Still two entries of one after the range has ended; a sum at the end would have added a
    // third.
    EXPECT_EQ(penalties, (std::vector<int>{1, 1}));
    EXPECT_EQ(panels.texts, (std::vector<std::string>{"1min", "1min"})) << "60 s shows as whole minutes";
    EXPECT_EQ(local->data->opponentInfo->missedTargets, 2);
    EXPECT_EQ(shooting.shootingRangeIndex, 1);
}

TEST_F(ShootingTest, BreathAndShootGatesFollowTheHeartRate) {
    testing_support::LogCapture log(true);
    race::ShootingHandler& shooting = ReachRange(2, race::DisciplineType::Sprint);
    const float dt = 0.1f;
    // A rate of 101 is just above the limit of 100 and 99 just below it, so the pair pins down
    // where holding becomes possible.
    shooting.UpdateShooting(101, dt);
    EXPECT_FALSE(shooting.canHoldBreath);
    shooting.OnHoldBreathPress(true);
    EXPECT_FALSE(shooting.holdingBreath) << "a press while holding is refused does nothing";
    shooting.UpdateShooting(99, dt);
    EXPECT_TRUE(shooting.canHoldBreath);
    shooting.autoShootTimer = 0;
    shooting.UpdateShooting(100, dt);
    EXPECT_FLOAT_EQ(shooting.autoShootTimer, 0.0f) << "exactly at the threshold the calm time does not count";
    // Above 120 shooting is switched off, below it on, and at exactly 120 the last state is kept.
    // The order 121, 120, 119 matters: coming from below, 120 would leave shooting allowed.
    shooting.UpdateShooting(121, dt);
    EXPECT_FALSE(shooting.canShoot);
    const size_t shotsBefore = panels.hits.size() + panels.misses.size();
    race::SkierInput::OfCurrentRace().Shoot();
    EXPECT_EQ(panels.hits.size() + panels.misses.size(), shotsBefore) << "the shoot control is disabled";
    shooting.UpdateShooting(120, dt);
    EXPECT_FALSE(shooting.canShoot) << "exactly at the limit nothing changes";
    shooting.UpdateShooting(119, dt);
    EXPECT_TRUE(shooting.canShoot);
}

TEST_F(ShootingTest, AHeldBreathDrainsRaisesTheRateAndRunsOut) {
    testing_support::LogCapture log(true);
    race::ShootingHandler& shooting = ReachRange(2, race::DisciplineType::Sprint);
    std::vector<std::string> events;
    race::GameEvents::OnHoldingBreath.AddListener([&](bool b) { events.push_back(b ? "hold" : "release"); });
    race::GameEvents::OutOfBreath.AddListener([&](bool b) { events.push_back(b ? "out" : "back"); });
    race::HeartRateHandler& hr = *local->heartRateHandler;
    hr.SetCurrentHeartRate(90);
    // A step of zero seconds updates whether the breath can be held without using any time. The
    // press below would be refused without it.
    shooting.UpdateShooting(90, 0.0f);
    shooting.OnHoldBreathPress(true);
    ASSERT_TRUE(shooting.holdingBreath);
    // One second takes the breath from 3 to 2 and adds 4 to the handler's rate, 90 to 94. The 90
    // passed in is a separate value and does not follow that rise.
    shooting.UpdateShooting(90, 1.0f);
    EXPECT_FLOAT_EQ(shooting.holdingBreathTime, 2.0f);
    EXPECT_FLOAT_EQ(hr.CurrentHeartRate(), 94.0f) << "the held breath adds its gain";
    // The first of these calls leaves 1 second of breath and a rate of 98. The second empties the
    // breath, sets the rate to 120 and adds 4.
    shooting.UpdateShooting(90, 1.0f);
    shooting.UpdateShooting(90, 1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"hold", "out", "release"}));
    EXPECT_FALSE(shooting.holdingBreath);
    EXPECT_FALSE(shooting.canHoldBreath);
    EXPECT_FLOAT_EQ(shooting.holdingBreathTime, 3.0f) << "the gauge is full again";
    // Out of breath: the rate jumps to the shooting limit, and that frame's gain still follows.
    EXPECT_FLOAT_EQ(hr.CurrentHeartRate(), 124.0f);
}

TEST_F(ShootingTest, TheAutomaticShotHitsWhereverTheScopePoints) {
    testing_support::LogCapture log(true);
    race::ShootingHandler& shooting = ReachRange(2, race::DisciplineType::Sprint);
    // Half a unit beside the centre is a miss for a shot fired by hand, so a hit below can come
    // only from the automatic shot.
    AimAtCurrent(0.5f);
    shooting.autoShootTimer = 0;
    // Adding a half rounds to the nearest whole count instead of cutting off: a time of 3 s gives
    // 12.5 and so 12 steps. Quarters are exact in binary floating point, so the steps add up
    // without drift.
    const int quarters = static_cast<int>(shooting.automaticShootTime * 4.0f + 0.5f);
    for (int i = 0; i < quarters; ++i) shooting.UpdateShooting(90, 0.25f);
    EXPECT_TRUE(panels.hits.empty()) << "the calm time alone is not more than the calm time";
    // One more quarter takes the timer past the limit, which fires the shot and sets the timer
    // back to zero.
    shooting.UpdateShooting(90, 0.25f);
    EXPECT_EQ(panels.hits, (std::vector<int>{0}));
    EXPECT_TRUE(panels.misses.empty());
    EXPECT_FLOAT_EQ(shooting.autoShootTimer, 0.0f);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "AutoShoot"));
}

}  // namespace
