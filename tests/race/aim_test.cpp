/*
 * Checks how the aim sways at a shooting range and how the blur strength is limited. The fixture
 * starts a real race, replaces the local skier's attributes with round numbers and picks up the
 * aim controller and the current range. Tests then raise the game events for zooming, breathing
 * and shooting, which set the amplitudes, and call Sway with a chosen step and time to get an
 * exact position. Sway acts on the skier's state, so most tests set that state by hand first.
 */
#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/transform.h"
#include "race/aim_controller.h"
#include "race/blur.h"
#include "race/game_events.h"
#include "race/local_player.h"
#include "race/player_attributes.h"
#include "race/shooting_range.h"
#include "race/stages_controller.h"
#include "race_fixture.h"
#include "support/log_capture.h"

#include <cmath>

namespace {

using race::GameState;
using race::StageType;

// The sway of the aim in a race stopped at its first range (a prone range on this track).
class AimTest : public race_test::RaceTest {
protected:
    void SetUp() override {
        RaceTest::SetUp();
        log = std::make_unique<testing_support::LogCapture>(true);
        race::GameplayManager& manager =
            StartRace(race_test::MatchRecord(2, 0), ShippedTrack(1, 0, race::DisciplineType::Sprint));
        local = manager.localPlayer.Get();
        attributes = manager.localPlayerAttributes;
        // Standing and prone values differ in every pair, so a mix-up between the two range types
        // shows in the results.
        attributes->shootingStand = 2.0f;
        attributes->shootingProne = 1.0f;
        attributes->cameraShakeSpeedStand = 3.0f;
        attributes->cameraShakeSpeedProne = 1.5f;
        // A percentage of the chosen attribute: 50 turns the standing 2.0 into a resting amplitude
        // of 1.0 and the prone 1.0 into 0.5. The minimum below is used as it is, 0.1 for both
        // types.
        attributes->midCameraShake = 50.0f;
        attributes->minCameraShake = 0.1f;
        attributes->aimSpeedStand = 4.0f;
        attributes->aimSpeedProne = 6.0f;
        attributes->stabilizationSpeed = 0.5f;
        aim = runtime().scenes().GetActiveScene()->FindObjectOfType<race::AimController>();
        ASSERT_NE(aim, nullptr);
        range = manager.stagesControl->currentPlayerRange.Get();
        ASSERT_NE(range, nullptr);
    }
    void TearDown() override {
        // The capture was made after the base SetUp, so it is dropped before the base TearDown and
        // the two stay nested.
        log.reset();
        RaceTest::TearDown();
    }
    std::unique_ptr<testing_support::LogCapture> log;
    race::LocalPlayer* local = nullptr;
    std::shared_ptr<race::PlayerAttributes> attributes;
    race::AimController* aim = nullptr;
    race::ShootingRange* range = nullptr;
};

TEST_F(AimTest, TheRangeTypeChoosesTheAttributesAndTheSwayStartsWide) {
    for (StageType type : {StageType::PRONE, StageType::STAND}) {
        // The type has to be set before the zoom event, because that event is what picks the
        // attributes.
        range->stageType = type;
        race::GameEvents::OnCameraZoomed.Invoke();
        const bool prone = type == StageType::PRONE;
        EXPECT_FLOAT_EQ(aim->currentAttribute, prone ? 1.0f : 2.0f);
        EXPECT_FLOAT_EQ(aim->currentMidCameraShake, prone ? 0.5f : 1.0f);
        EXPECT_FLOAT_EQ(aim->currentShakeSpeed, prone ? 1.5f : 3.0f);
        EXPECT_FLOAT_EQ(aim->xCurrentMovement, aim->currentAttribute);
        EXPECT_FLOAT_EQ(aim->yDesiredMovement, aim->currentMidCameraShake);
        // Holding the breath lowers the goal to the minimum shake and takes the aiming speed of
        // the range type. Letting go restores the resting amplitude and a speed of 1.
        race::GameEvents::OnHoldingBreath.Invoke(true);
        EXPECT_FLOAT_EQ(aim->xDesiredMovement, 0.1f);
        EXPECT_FLOAT_EQ(aim->aimingSpeed, prone ? 6.0f : 4.0f);
        race::GameEvents::OnHoldingBreath.Invoke(false);
        EXPECT_FLOAT_EQ(aim->aimingSpeed, 1.0f);
        EXPECT_FLOAT_EQ(aim->xDesiredMovement, aim->currentMidCameraShake);
    }
    ASSERT_NE(aim->blur.Get(), nullptr);
    EXPECT_TRUE(aim->blur->gameObject().activeSelf());
    race::GameEvents::OnShootingEnded.Invoke();
    EXPECT_FALSE(aim->blur->gameObject().activeSelf());
}

TEST_F(AimTest, TheSwayIsAFigureOfEightAroundTheParent) {
    range->stageType = StageType::STAND;
    race::GameEvents::OnCameraZoomed.Invoke();
    local->playerState = GameState::SHOOTING;
    attributes->stabilizationSpeed = 100.0f;  // k × dt ≥ 1: the amplitude reaches its goal in one step
    const engine::Vector3 parent = aim->transform().parent()->position();
    const float dt = 0.02f, t = 0.7f;
    aim->Sway(dt, t);
    // The amplitude went from the wide 2.0 to its goal of 1.0 in one step, since 100 × 0.02 is 2
    // and the step is limited to the whole way.
    EXPECT_FLOAT_EQ(aim->xCurrentMovement, 1.0f);
    const engine::Vector3 offset = aim->transform().position() - parent;
    // The horizontal swing runs at half the vertical frequency, which draws the eight. With t =
    // 0.7 and speed 3 the angles are 1.05 and 2.1, so the offsets are about 0.0173 and -0.0173.
    EXPECT_NEAR(offset.x, std::sin(t * 0.5f * 3.0f) * 1.0f * dt, 1e-5f);
    EXPECT_NEAR(offset.y, -std::sin(t * 3.0f) * 1.0f * dt, 1e-5f);
    EXPECT_FLOAT_EQ(offset.z, 0.0f);

    race::GameEvents::OnShoot.Invoke();
    EXPECT_FLOAT_EQ(aim->xCurrentMovement, 2.0f) << "each shot throws the sway wide again";
    race::GameEvents::OutOfBreath.Invoke(true);
    EXPECT_FLOAT_EQ(aim->yCurrentMovement, 2.0f);

    aim->debugMode = true;
    aim->Sway(dt, t);
    EXPECT_EQ(aim->transform().position(), parent) << "debug mode keeps the aim on the parent";
}

TEST_F(AimTest, NoSwayOutsideShootingUnlessAskedFor) {
    race::GameEvents::OnCameraZoomed.Invoke();
    local->playerState = GameState::SLIDING;
    const engine::Vector3 before = aim->transform().position();
    aim->Sway(0.02f, 0.7f);
    EXPECT_EQ(aim->transform().position(), before);
    // The flag alone lifts the state condition: the skier is still sliding when the same call now
    // moves the aim.
    aim->moveDuringSliding = true;
    aim->Sway(0.02f, 0.7f);
    EXPECT_NE(aim->transform().position(), before);
}

TEST_F(AimTest, AZeroRestingShareStopsACalmAim) {
    // Zero percent makes the goal amplitude 0. It must be set before the zoom event, which
    // computes the goal, and the large stabilization speed then reaches it in one step.
    attributes->midCameraShake = 0.0f;
    race::GameEvents::OnCameraZoomed.Invoke();
    local->playerState = GameState::SHOOTING;
    attributes->stabilizationSpeed = 100.0f;
    const engine::Vector3 parent = aim->transform().parent()->position();
    aim->Sway(0.02f, 0.7f);
    EXPECT_EQ(aim->transform().position(), parent);
}

TEST_F(AimTest, BlurStrengthIsKeptBetweenOneAndFive) {
    race::Blur* blur = aim->blur.Get();
    ASSERT_NE(blur, nullptr);
    struct Case {
        float in, out;
    };
    // One value below the range, one above it and one inside it, which must pass unchanged.
    for (const Case c : {Case{0.2f, 1.0f}, Case{9.0f, 5.0f}, Case{2.5f, 2.5f}}) {
        blur->SetBlur(c.in);
        EXPECT_FLOAT_EQ(blur->blurScale, c.out) << c.in;
    }
}

}  // namespace
