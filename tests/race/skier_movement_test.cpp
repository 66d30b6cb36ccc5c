/*
 * Steps single skiers by hand over simple ground profiles and checks speed, height, tilt, stamina
 * and boost. The fixture builds the ground and a skier with known speeds, then disables the skier
 * so that frames of the engine do not move it as well. Tests call Step with a fixed frame time and
 * compare the outcome with values worked out separately. Two forces of one unit along x drive the
 * skier, which makes its advance twice the velocity times the frame time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/game_object.h"
#include "engine/physics.h"
#include "engine/runtime.h"
#include "engine/transform.h"
#include "race/npc_player.h"
#include "race/race_scene_settings.h"
#include "race/skier_template.h"
#include "race_fixture.h"

namespace {

using race::GameState;
using race::GroundType;

constexpr float kFrame = 1.0f / 60.0f;

// One skier on a ground of its own, stepped by hand (no race manager, no ranges).
class SkierMovementTest : public race_test::RaceTest {
protected:
    // The profile lists points of x and height joined by straight lines, and the ground reaches
    // from -5 to 5 in z. The skier starts at height 1 whatever the profile says, which the test
    // below the ground relies on.
    race::Player& Skier(std::vector<engine::Vector2> profile, float x) {
        engine::GameObject& ground = engine::GameObject::Create("Ground");
        ground.SetLayer(engine::Physics::NameToLayer("Path"));
        engine::Collider::AddGround(ground, std::move(profile), -5.0f, 5.0f);
        race::RaceSceneSettings settings;
        engine::GameObject& object = engine::GameObject::Instantiate(race::SkierTemplate::Make(false, settings));
        object.transform().SetPosition(engine::Vector3(x, 1.0f, 0.0f));
        race::Player& skier = *object.GetComponent<race::Player>();
        auto data = std::make_shared<race::PlayerData>();
        data->opponentInfo = std::make_shared<race::OpponentInfo>();
        data->attributes = std::make_shared<race::PlayerAttributes>();
        data->attributes->plainSpeed = 4.0f;
        data->attributes->uphillSpeed = 3.0f;
        data->attributes->downhillSpeed = 5.0f;
        data->attributes->maxBoostSpeed = 6.0f;
        data->attributes->boostEffectivity = 0.5f;
        skier.Init(data, 0, engine::Vector3(0.0f));
        skier.SetEnabled(false);  // stepped by the test, not by the frame loop
        // The forces add up to 2 along x, the source of the factor 2 in the expected advance.
        skier.forces = {engine::Vector3(1, 0, 0), engine::Vector3(1, 0, 0)};
        skier.playerState = GameState::SLIDING;
        return skier;
    }
};

// Steep means more than nine degrees either way, a rise of about 0.158. So 0.1 (5.7 degrees) is
// not steep, 0.16 (9.1 degrees) just is, and -0.3 (16.7 degrees downward) is too.
struct GroundCase {
    const char* name;
    float rise;  // height gained per unit of x
    GroundType ground;
    bool steep;
    bool boosted;
};

class SkierOnGround : public SkierMovementTest, public ::testing::WithParamInterface<GroundCase> {};

TEST_P(SkierOnGround, SpeedAndAdvanceFollowTheSmoothedTarget) {
    const GroundCase c = GetParam();
    // Both end points lie on one line through the origin, so the slope is the same all the way and
    // the ground height at x is x times the rise.
    race::Player& skier = Skier({{-100, -100 * c.rise}, {200, 200 * c.rise}}, 0.0f);
    skier.isBoosted = c.boosted;
    const race::PlayerAttributes& a = *skier.attributes;
    float v = 0.0f;
    for (int frame = 0; frame < 120; ++frame) {
        const engine::Vector3 before = skier.transform().position();
        skier.Step(kFrame);
        const float target = c.boosted ? a.maxBoostSpeed : a.GetMaxSpeed(c.ground);
        const float factor = c.boosted ? a.boostEffectivity : 1.0f;
        // Uphill the boost effectivity does not enter the rate. A boosted skier there aims for 6
        // but gains speed at the plain rate, while on the flat the boost halves the rate.
        const float rate = c.ground == GroundType::UPHILL ? a.acceleration * kFrame : factor * a.acceleration * kFrame;
        float next = engine::Mathf::SmoothStep(v, target, rate);
        // A smoothed step that falls below the present speed means the target is lower, so it is
        // worked out again with the deceleration.
        if (next < v) next = engine::Mathf::SmoothStep(v, target, a.deceleration * kFrame);
        v = next;
        ASSERT_EQ(skier.currentGround, c.ground) << c.name;
        ASSERT_EQ(skier.isOnSteepHill, c.steep) << c.name;
        ASSERT_FLOAT_EQ(skier.currentVelocity, v) << c.name << " frame " << frame;
        const engine::Vector3 after = skier.transform().position();
        ASSERT_NEAR(after.x - before.x, 2.0f * v * kFrame, 1e-5f) << c.name;
        // The height comes from where the frame began, not from where it ended, so on a slope the
        // skier trails the ground by one frame's advance.
        ASSERT_NEAR(after.y, before.x * c.rise + 1.0f, 1e-3f) << "height of the ground below the frame's start";
        ASSERT_EQ(after.z, before.z);
    }
    EXPECT_LE(skier.currentVelocity, c.boosted ? a.maxBoostSpeed : a.GetMaxSpeed(c.ground)) << "never overshoots";
}

INSTANTIATE_TEST_SUITE_P(Grounds, SkierOnGround,
                         ::testing::Values(GroundCase{"flat", 0.0f, GroundType::FLAT, false, false},
                                           GroundCase{"uphill", 0.1f, GroundType::UPHILL, false, false},
                                           GroundCase{"downhill", -0.3f, GroundType::DOWNHILL, true, false},
                                           GroundCase{"steep uphill", 0.16f, GroundType::UPHILL, true, false},
                                           GroundCase{"boosted uphill", 0.1f, GroundType::UPHILL, false, true},
                                           GroundCase{"boosted flat", 0.0f, GroundType::FLAT, false, true}),
                         [](const auto& info) {
                             // GoogleTest does not accept spaces in parameter names, so "steep
                             // uphill" becomes "steep_uphill".
                             std::string n = info.param.name;
                             for (char& ch : n)
                                 if (ch == ' ') ch = '_';
                             return n;
                         });

TEST_F(SkierMovementTest, SteepnessStartsPastNineDegrees) {
    // The two angles lie a hundredth of a degree on either side of the limit, rises of about
    // 0.1582 and 0.1586.
    for (const auto& [degrees, steep] : {std::pair{8.99f, false}, std::pair{9.01f, true}}) {
        const float rise = std::tan(degrees * engine::Mathf::Deg2Rad);
        race::Player& skier = Skier({{-100, -100 * rise}, {100, 100 * rise}}, 0.0f);
        skier.Step(kFrame);
        EXPECT_EQ(skier.isOnSteepHill, steep) << degrees;
        // Rising ground has a normal that leans back toward -x, which makes the angle negative;
        // the absolute value compares only its size.
        EXPECT_NEAR(std::fabs(skier.slopeAngle), degrees, 1e-3f);
        engine::GameObject::Destroy(&skier.gameObject());
        // The ground is a separate object and outlives the skier. Left in place, it would lie
        // under the next skier together with the new one.
        engine::GameObject::Destroy(engine::GameObject::Find("Ground"));
    }
}

// Over grounds that change and come back, the slope follows the ground under each frame's start,
// and the skier turns from where it stands toward that ground's tilt by the frame's share.
TEST_F(SkierMovementTest, TiltFollowsEveryChangeOfGround) {
    // Up a tenth, down three tenths, up a tenth again.
    race::Player& skier = Skier({{-100, -10}, {3, 0.3f}, {6, -0.6f}, {200, 18.8f}}, 0.0f);
    // Starting fast gets the skier over all three slopes within the 300 frames allowed.
    skier.currentVelocity = 6.0f;
    std::vector<GroundType> grounds;
    int turns = 0;
    for (int frame = 0; frame < 300 && skier.transform().position().x < 10.0f; ++frame) {
        engine::Runtime::Get().Frame(kFrame);  // the turn's share comes from the frame time
        // Taken after the engine's frame and before the step, so it is the rotation the turn
        // starts from.
        const engine::Quaternion from = skier.transform().rotation();
        skier.Step(kFrame);
        const engine::Vector3 n = skier.hitInfo.normal;
        ASSERT_EQ(skier.slopeAngle, std::atan2(n.x, n.y) * engine::Mathf::Rad2Deg) << "frame " << frame;
        const engine::Quaternion tilt(engine::Vector3(0, 1, 0), glm::normalize(n));
        // Quaternions with a dot product of 1 or -1 describe the same rotation. Once the skier has
        // practically reached the tilt there is no turn left to compare, and the frame is not
        // counted.
        if (std::fabs(glm::dot(from, tilt)) < 1.0f - 1e-7f) {
            const float share = std::clamp(kFrame * skier.rotationSpeed, 0.0f, 1.0f);
            ASSERT_EQ(skier.transform().rotation(), glm::slerp(from, tilt, share)) << "frame " << frame;
            ++turns;
        }
        // Stores a ground only when it differs from the last, so up, down and up again gives three
        // entries however many frames each takes.
        if (grounds.empty() || grounds.back() != skier.currentGround) grounds.push_back(skier.currentGround);
    }
    EXPECT_GT(skier.transform().position().x, 10.0f) << "the skier crossed all three grounds";
    EXPECT_GT(turns, 0);
    ASSERT_GE(grounds.size(), 3u);
    EXPECT_EQ(grounds.front(), GroundType::UPHILL);
    EXPECT_NE(std::find(grounds.begin(), grounds.end(), GroundType::DOWNHILL), grounds.end());
    EXPECT_EQ(grounds.back(), GroundType::UPHILL);
}

TEST_F(SkierMovementTest, HalfStaminaHalvesTheDistance) {
    race::Player& full = Skier({{-100, 0}, {500, 0}}, 0.0f);
    race::Player& half = Skier({{-100, 0}, {500, 0}}, 0.0f);
    // Moved two units sideways, still within the ground's width, so the skiers run side by side.
    half.transform().SetPosition(engine::Vector3(0, 1, 2));
    half.currentStamina = 0.5f;
    half.staminaHandler.reset();  // no ticks: only the factor differs
    full.staminaHandler.reset();
    for (int i = 0; i < 300; ++i) {
        full.Step(kFrame);
        half.Step(kFrame);
    }
    EXPECT_NEAR(half.transform().position().x, full.transform().position().x * 0.5f, 1e-3f);
}

TEST_F(SkierMovementTest, StaminaTicksOnTheRaceClockDownToTheFloor) {
    race::Player& skier = Skier({{-100, 0}, {100000, 0}}, 0.0f);
    race::TimeData time;
    time.skiingTimeScale = 2.0f;
    time.staminaLossFrequency = 1.0f;
    int ticks = 0;
    race::StaminaHandler handler(&time, [&] {
        ++ticks;
        skier.StaminaLoss();
    });
    // Sixty frames are one second, which the scale turns into two seconds of race time, enough for
    // two ticks.
    for (int i = 0; i < 60; ++i) handler.Update(GameState::SLIDING, kFrame);
    EXPECT_EQ(ticks, 2) << "scale 2: a tick every half second of skiing";
    // Ten more seconds outside skiing add no tick, so the stamina stays at 1 - 0.011 = 0.989.
    for (int i = 0; i < 600; ++i) handler.Update(GameState::PREPARINGRACE, kFrame);
    EXPECT_EQ(ticks, 2);
    EXPECT_NEAR(skier.currentStamina, 1.0f - 2 * 0.0055f, 1e-6f);
    // Two hundred losses of 0.0055 would take off 1.1, more than there is, so the floor must stop
    // them.
    for (int i = 0; i < 200; ++i) skier.StaminaLoss();
    EXPECT_FLOAT_EQ(skier.currentStamina, 0.45f) << "a computer skier bottoms out at minStaminaLimit";
}

TEST_F(SkierMovementTest, NothingMovesBeforeTheStartAndBoostNeedsSkiing) {
    race::Player& skier = Skier({{-100, 0}, {100, 0}}, 0.0f);
    skier.forces.clear();
    skier.playerState = GameState::PREPARINGRACE;
    skier.Step(kFrame);
    EXPECT_EQ(skier.transform().position().x, 0.0f);
    skier.playerState = GameState::WAITINGFORCAMERA;
    // A boost asked for in this state is dropped, not kept for later: isBoosted stays false until
    // it is asked for again while sliding.
    skier.BoostPlayer(true);
    EXPECT_FALSE(skier.isBoosted);
    skier.playerState = GameState::SLIDING;
    skier.BoostPlayer(true);
    EXPECT_TRUE(skier.isBoosted);
    skier.SetShootingRangeProximity(true);
    EXPECT_FALSE(skier.isBoosted) << "range proximity switches the boost off";
}

TEST_F(SkierMovementTest, LostSkierIsReportedOncePerRace) {
    race::Player& skier = Skier({{-100, 0}, {100, 0}}, 500.0f);  // beyond the ground's end
    // Each of the 120 steps looks for ground in vain, yet a single report may come out of them.
    for (int i = 0; i < 120; ++i) skier.Step(kFrame);
    EXPECT_EQ(services.Count("Skier could not find ground!!"), 1u);
    EXPECT_NEAR(skier.transform().position().y, 1.0f, 1e-5f) << "placed above height 0 on a missed ray";
}

TEST_F(SkierMovementTest, SkierBelowTheGroundIsCorrectedUpward) {
    race::Player& skier = Skier({{-100, 10}, {100, 10}}, 0.0f);  // the skier starts 9 units under it
    skier.Step(kFrame);
    // The ground height of 10 plus the usual 1. Ground above the skier counts as found, so no loss
    // is reported.
    EXPECT_NEAR(skier.transform().position().y, 11.0f, 1e-4f);
    EXPECT_EQ(services.Count("Skier could not find ground!!"), 0u);
}

}  // namespace
