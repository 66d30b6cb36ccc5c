#include <gtest/gtest.h>

#include "race/skier_input.h"
#include "race_fixture.h"
#include "support/log_capture.h"

namespace {

class RaceHandlesTest : public race_test::RaceTest {};

// Whoever keeps the skier's controls across frames (the race runner, the script driver, the
// tutorial) meets a race scene that may be gone: the controls then read unset and do nothing.
TEST_F(RaceHandlesTest, ControlsKeptAcrossFramesReadUnsetOnceTheRaceSceneIsGone) {
    testing_support::LogCapture log(true);
    StartRace(race_test::MatchRecord(2, 1), ShippedTrack(1, 0, race::DisciplineType::Sprint));
    race::SkierInput input = race::SkierInput::OfCurrentRace();
    ASSERT_NE(input.shooting(), nullptr);
    ASSERT_NE(input.boost(), nullptr);
    runtime().scenes().UnloadSceneAsync("RaceScene");
    frames.Step(2);
    ASSERT_EQ(race::GameplayManager::instance(), nullptr);
    EXPECT_EQ(input.shooting(), nullptr);
    EXPECT_EQ(input.boost(), nullptr);
    input.BoostPress(true);
    input.HoldBreath(true);
    input.Nudge(race::AimMovement::LEFT);
    input.Shoot();
    EXPECT_EQ(input.skier(), nullptr);
}

}  // namespace
