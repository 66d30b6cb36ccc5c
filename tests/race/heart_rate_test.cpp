/*
 * Steps the heart rate handler through race states and ground types in small frames and compares
 * the rate reached with hand-worked values, then checks how the heart icon turns a rate into size
 * and pulse speed. The handler both listens to and raises global race events, so the first fixture
 * empties them around each test. The listeners here capture local vectors by reference, which
 * makes the clearing after the test as needed as the one before. The icon tests use the engine
 * fixture instead, because their component sits on a game object.
 */
#include <gtest/gtest.h>

#include "race/game_events.h"
#include "race/heart_rate_handler.h"
#include "race/player_attributes.h"

#include <memory>
#include <stdexcept>
#include <vector>

namespace {

using race::GameState;
using race::GroundType;

// The expected rates in the handler tests follow from these numbers, so changing one means
// reworking the tables. Rates are in beats per second: uphill at 3 for five seconds takes 85 to
// 100.
std::shared_ptr<race::PlayerAttributes> Attributes() {
    auto a = std::make_shared<race::PlayerAttributes>();
    a->minHeartRate = 85;
    a->maxHeartRate = 130;
    a->flatHeartRateRising = 1;
    a->upHillHeartRateRising = 3;
    a->downHillHeartRateRising = 3;
    a->boostedHeartRateRising = 5;
    a->hearthRateSlowdown = 2;
    a->shootingHrThreshold = 110;
    return a;
}

class HeartRateTest : public ::testing::Test {
protected:
    void SetUp() override { race::GameEvents::Clear(); }
    void TearDown() override { race::GameEvents::Clear(); }
    // Runs `seconds` in frames of 0.1 s from `start` and returns the rate reached.
    static float Run(race::HeartRateHandler& hr, GameState state, bool boosted, GroundType ground, float seconds) {
        // Adding 0.5 before the cast rounds to the nearest frame count; a product that lands just
        // under a whole number would otherwise lose a frame.
        for (int i = 0; i < static_cast<int>(seconds * 10.0f + 0.5f); ++i) hr.Update(state, boosted, ground, 0.1f);
        return hr.CurrentHeartRate();
    }
};

struct RateCase {
    const char* what;
    float start;
    GameState state;
    bool boosted;
    GroundType ground;
    float seconds;
    float expected;
};

TEST_F(HeartRateTest, RateByStateAndGroundWithinTheLimits) {
    // The boost multiplies the ground's rate: uphill gives 3 × 5 = 15 per second, so two seconds
    // add 30 to 85. On the flat, 1 × 5 for ten seconds would reach 135 and is held at 130.
    // Standing at the range takes off 2 per second, 120 to 110 in five seconds, whatever the
    // ground and boost say.
    const RateCase cases[] = {
        {"flat, ten seconds", 85, GameState::SLIDING, false, GroundType::FLAT, 10, 95},
        {"flat boosted is clamped at the top", 85, GameState::SLIDING, true, GroundType::FLAT, 10, 130},
        {"uphill", 85, GameState::SLIDING, false, GroundType::UPHILL, 5, 100},
        {"uphill boosted", 85, GameState::SLIDING, true, GroundType::UPHILL, 2, 115},
        {"downhill falls", 120, GameState::SLIDING, false, GroundType::DOWNHILL, 5, 105},
        {"downhill ignores the boost", 120, GameState::SLIDING, true, GroundType::DOWNHILL, 5, 105},
        {"downhill stops at the bottom", 90, GameState::SLIDING, false, GroundType::DOWNHILL, 10, 85},
        {"standing at the range", 120, GameState::SHOOTING, false, GroundType::FLAT, 5, 110},
        {"waiting for the camera", 120, GameState::WAITINGFORCAMERA, true, GroundType::UPHILL, 5, 110},
        {"before the start it climbs by the initial rate", 85, GameState::PREPARINGRACE, false, GroundType::DOWNHILL, 3,
         88},
    };
    for (const auto& c : cases) {
        race::HeartRateHandler hr(Attributes());
        hr.SetCurrentHeartRate(c.start);
        // The tolerance absorbs the rounding that builds up over as many as 100 additions of a 0.1
        // s step.
        EXPECT_NEAR(Run(hr, c.state, c.boosted, c.ground, c.seconds), c.expected, 1e-3f) << c.what;
    }
}

// One second uphill sets a rise of 3 per second, and that rise carries on in the later states: 85
// to 88, two penalty seconds to 94, one finished second to 97. The flat, downhill and boost
// arguments of those later calls must have no effect.
TEST_F(HeartRateTest, PenaltyAndFinishKeepTheLastSkiingRate) {
    race::HeartRateHandler hr(Attributes());
    EXPECT_FLOAT_EQ(hr.CurrentHeartRate(), 85.0f) << "starts at the lowest rate";
    Run(hr, GameState::SLIDING, false, GroundType::UPHILL, 1);
    EXPECT_NEAR(Run(hr, GameState::ONPENALTY, false, GroundType::FLAT, 2), 94.0f, 1e-3f);
    EXPECT_NEAR(Run(hr, GameState::FINISHED, true, GroundType::DOWNHILL, 1), 97.0f, 1e-3f);
}

TEST_F(HeartRateTest, AnUnknownGroundFails) {
    race::HeartRateHandler hr(Attributes());
    // The cast makes a ground value outside the named ones, which must raise an exception even for
    // a single frame.
    EXPECT_THROW(hr.Update(GameState::SLIDING, false, static_cast<GroundType>(7), 0.1f), std::out_of_range);
}

TEST_F(HeartRateTest, HighRateIsAnnouncedOncePerCrossing) {
    std::vector<bool> announced;
    race::GameEvents::OnHightHr.AddListener([&](bool high) { announced.push_back(high); });
    race::HeartRateHandler hr(Attributes());
    hr.SetCurrentHeartRate(100);
    Run(hr, GameState::SLIDING, false, GroundType::UPHILL, 5);  // 100 → 115, crossing 110 once
    // The rate goes from 115 to 121, already above 110, so no second announcement may follow.
    Run(hr, GameState::SLIDING, false, GroundType::UPHILL, 2);
    EXPECT_EQ(announced, (std::vector<bool>{true}));
    Run(hr, GameState::SHOOTING, false, GroundType::FLAT, 5);  // 121 → 111 stays above
    EXPECT_EQ(announced, (std::vector<bool>{true}));
    // Three seconds at 2 per second take 111 to 105, which passes the threshold and announces
    // false; the next run starts below it and adds nothing.
    Run(hr, GameState::SHOOTING, false, GroundType::FLAT, 3);  // falls below
    Run(hr, GameState::SHOOTING, false, GroundType::FLAT, 3);
    EXPECT_EQ(announced, (std::vector<bool>{true, false}));
}

TEST_F(HeartRateTest, OutOfBreathSpikesToTheShootingLimitAndTheNextUpdateAnnouncesIt) {
    std::vector<bool> announced;
    race::GameEvents::OnHightHr.AddListener([&](bool high) { announced.push_back(high); });
    race::HeartRateHandler hr(Attributes());
    hr.SetCurrentHeartRate(95);
    race::GameEvents::OutOfBreath.Invoke(false);
    EXPECT_FLOAT_EQ(hr.CurrentHeartRate(), 95.0f);
    race::GameEvents::OutOfBreath.Invoke(true);
    EXPECT_FLOAT_EQ(hr.CurrentHeartRate(), 110.0f);
    EXPECT_TRUE(announced.empty());
    // A step of zero seconds leaves the rate at 110, so the announcement comes from the threshold
    // check alone. It also shows that a rate exactly at the threshold counts as high.
    hr.Update(GameState::SHOOTING, false, GroundType::FLAT, 0.0f);
    EXPECT_EQ(announced, (std::vector<bool>{true}));
    // The handler was already reacting to the event without an explicit subscribe call, so
    // construction is what registers it and this call undoes that.
    hr.Unsubscribe();
    hr.SetCurrentHeartRate(95);
    race::GameEvents::OutOfBreath.Invoke(true);
    EXPECT_FLOAT_EQ(hr.CurrentHeartRate(), 95.0f) << "no longer listening";
}

TEST_F(HeartRateTest, EveryWriteIsClamped) {
    race::HeartRateHandler hr(Attributes());
    hr.SetCurrentHeartRate(500);
    EXPECT_FLOAT_EQ(hr.CurrentHeartRate(), 130.0f);
    hr.SetCurrentHeartRate(-5);
    EXPECT_FLOAT_EQ(hr.CurrentHeartRate(), 85.0f);
}

}  // namespace

#include "engine/game_object.h"
#include "engine/transform.h"
#include "race/heart_beat.h"
#include "support/engine_fixture.h"

namespace {

class HeartBeatTest : public testing_support::EngineTest {};

TEST_F(HeartBeatTest, RatesBeyondTheLimitsUseTheEndsOfTheIconsRanges) {
    race::HeartBeat& icon = engine::GameObject::Create("HeartIcon").AddComponent<race::HeartBeat>();
    icon.minScale = 1.0f;
    icon.maxScale = 2.0f;
    icon.minSpeed = 1.0f;
    icon.maxSpeed = 5.0f;
    struct Case {
        float hr, scale, speed;
    };
    // Without a race the limits are the template's 85 and 130.
    for (const Case c : {Case{40, 1.0f, 1.0f}, Case{85, 1.0f, 1.0f}, Case{107.5f, 1.5f, 3.0f}, Case{130, 2.0f, 5.0f},
                         Case{300, 2.0f, 5.0f}}) {
        icon.SetCurrentHr(c.hr);
        EXPECT_FLOAT_EQ(icon.scale, c.scale) << c.hr;
        EXPECT_FLOAT_EQ(icon.speed, c.speed) << c.hr;
    }
    icon.test = true;
    icon.testingHr = 130;
    icon.SetCurrentHr(85);
    EXPECT_FLOAT_EQ(icon.scale, 2.0f) << "the test rate replaces every rate";
}

TEST_F(HeartBeatTest, ThePulseRunsForwardAndBack) {
    race::HeartBeat& icon = engine::GameObject::Create("HeartIcon").AddComponent<race::HeartBeat>();
    // A straight-line curve makes the progress readable from the scale: 1 at the bottom of the
    // pulse, 2 at the top.
    icon.curve = [](float p) { return 1.0f + p; };
    icon.scale = 1.0f;
    icon.speed = 4.0f;
    icon.Step(0.25f);
    EXPECT_FLOAT_EQ(icon.animationProgress, 1.0f);
    // At speed 4 a quarter second moves the progress by a full unit. This step draws the scale for
    // the progress of 1 left by the step before, then turns round and runs back to 0, so the scale
    // shown and the progress stored differ afterwards.
    icon.Step(0.25f);
    EXPECT_FLOAT_EQ(icon.transform().localScale().x, 2.0f) << "scale × curve at the top of the pulse";
    EXPECT_FALSE(icon.isForward);
    EXPECT_FLOAT_EQ(icon.animationProgress, 0.0f);
    icon.Step(0.25f);
    EXPECT_TRUE(icon.isForward);
}

}  // namespace
