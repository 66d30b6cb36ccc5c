/*
 * Builds shooting ranges by hand from game objects and checks how stands, targets and the aim grid
 * behave. A test makes its ranges first, then a StagesController finds them, picks the local lane
 * and activates one stand. Preparation that a stand does for itself needs a frame between choosing
 * the lane and activating. After that the aim moves through ChangeAim, directly or by way of
 * ShootingHandler and SkierInput, while raising OnShoot advances the stand to its next target.
 * Refused directions and missing targets are checked through captured log messages, since those
 * calls must not throw.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/game_object.h"
#include "engine/transform.h"
#include "race/shooting_handler.h"
#include "race/skier_input.h"
#include "race/shooting_range.h"
#include "race/shooting_stage.h"
#include "race/stages_controller.h"
#include "race/target.h"
#include "race_fixture.h"
#include "support/log_capture.h"

namespace {

using race::AimMovement;
using race::ShootingRange;
using race::ShootingStage;
using race::StageType;

class ShootingStagesTest : public race_test::RaceTest {
protected:
    // A range at `x` with `lanes` stands of `targets` targets, each target centred at (x + k, 1, 50).
    ShootingRange& Range(float x, StageType type, int lanes, int targets, int width = 2, int height = 1) {
        // Target and centre positions are world positions: they already include `x`, although
        // their parents hang under a range placed at `x`. With x = 100 the second target's centre
        // is (101, 1, 50), which is the value the aim checks expect.
        engine::GameObject& o = engine::GameObject::Create("Range");
        o.transform().SetPosition(engine::Vector3(x, 0, 0));
        ShootingRange& range = o.AddComponent<ShootingRange>();
        range.stageType = type;
        for (int lane = 0; lane < lanes; ++lane) {
            engine::GameObject& s = engine::GameObject::Create("Stand", &o);
            ShootingStage& stand = s.AddComponent<ShootingStage>();
            // Width and height are half extents of the aim grid. Width 2 gives columns 0 to 4 with
            // the centre at 2, and height 1 gives rows 0 to 2 with the centre at 1.
            stand.width = width;
            stand.height = height;
            stand.spacing = 6;
            stand.hint = &engine::GameObject::Create("Hint", &s);
            for (int k = 0; k < targets; ++k) {
                engine::GameObject& t = engine::GameObject::Create("Target", &s);
                t.transform().SetPosition(engine::Vector3(x + static_cast<float>(k), 1, 50));
                race::Target& target = t.AddComponent<race::Target>();
                target.target = &engine::GameObject::Create("HitZone", &t);
                engine::GameObject& center = engine::GameObject::Create("Center", &t);
                center.transform().SetPosition(engine::Vector3(x + static_cast<float>(k), 1, 50));
                target.SetCenterTarget(&center);
                stand.targets.emplace_back(&target);
            }
            range.shootingStages.emplace_back(&stand);
        }
        return range;
    }
    race::StagesController& Controller() {
        return engine::GameObject::Create("StagesController").AddComponent<race::StagesController>();
    }
};

TEST_F(ShootingStagesTest, RangesAreOrderedAlongTheTrackAndOnlyTheLocalLaneIsEnabled) {
    // The far range is created first on purpose of the check: a controller that kept creation
    // order would return 900 before 300 and fail.
    ShootingRange& far = Range(900, StageType::STAND, 3, 5);
    ShootingRange& near = Range(300, StageType::PRONE, 3, 5);
    race::StagesController& controller = Controller();
    controller.FindRanges();
    ASSERT_EQ(controller.GetAllShootingRanges().size(), 2u);
    EXPECT_EQ(controller.GetAllShootingRanges()[0].Get(), &near);
    EXPECT_EQ(controller.GetAllShootingRanges()[1].Get(), &far);
    controller.SetLocalStages(1);
    for (ShootingRange* r : {&near, &far})
        for (int lane = 0; lane < 3; ++lane) EXPECT_EQ(r->shootingStages[lane]->enabled(), lane == 1);
    EXPECT_EQ(controller.GetCurrentStageIndex(), 1) << "the first range before any stop";
    EXPECT_EQ(controller.currentPlayerStage.Get(), near.shootingStages[1].Get());
    // One stand per range serves a lane, so two ranges give two stands for lane 2. Lanes count
    // from 0, which makes 3 the first lane without a stand.
    EXPECT_EQ(controller.GetPlayerStages(2).size(), 2u);
    EXPECT_TRUE(controller.GetPlayerStages(3).empty()) << "no stand for that lane";
    EXPECT_EQ(controller.GetNextRange(), &far);
}

TEST_F(ShootingStagesTest, HitZonesTakeTheGeometryOfTheStageType) {
    struct Case {
        int type;
        float scale;
        float x;
    };
    testing_support::LogCapture log(true);
    // The value 5 still gets a zone, with a small sideways shift, instead of being left unscaled.
    // The error is looked for once after the loop, so the log check alone does not tell which case
    // raised it.
    for (const Case& c : {Case{0, 0.115f, 0}, Case{1, 0.045144f, 0}, Case{5, 0.04519495f, -0.00015f}}) {
        ShootingRange& r = Range(100, static_cast<StageType>(c.type), 1, 2);
        r.SetUp();
        // Reads the second target, so a set-up that reached just the first one would fail here.
        const engine::Transform& zone = r.shootingStages[0]->targets[1]->target->transform();
        EXPECT_FLOAT_EQ(zone.localScale().x, c.scale);
        EXPECT_FLOAT_EQ(zone.localScale().z, c.scale);
        EXPECT_FLOAT_EQ(zone.localPosition().x, c.x);
        EXPECT_FLOAT_EQ(zone.localPosition().y, -0.1352f);
        // Takes the range away before the next case builds another at the same x.
        engine::GameObject::Destroy(&r.gameObject());
    }
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Undefined shooting stage type"));
}

TEST_F(ShootingStagesTest, AimGridStartsAtTheCentreAndNudgesAreClamped) {
    ShootingRange& r = Range(100, StageType::STAND, 1, 3, 2, 1);
    race::StagesController& controller = Controller();
    controller.FindRanges();
    controller.SetLocalStages(0);
    frames.Step();  // the stand prepares itself and its targets switch their zones off
    ShootingStage& stand = *r.shootingStages[0];
    EXPECT_FALSE(stand.targets[0]->target->activeSelf());
    // Must come after the frame above. Preparing switches the zones off and activating switches
    // the current one on, so in the other order the live zone would be lost.
    controller.ActivateStage(0, 0);
    EXPECT_TRUE(stand.targets[0]->target->activeSelf()) << "the current target's zone is live";
    EXPECT_EQ(stand.xPosInGrid(), 2);
    EXPECT_EQ(stand.yPosInGrid(), 1);
    EXPECT_EQ(stand.targets[0]->aimingTarget, engine::Vector3(100, 1, 50));
    int newAims = 0;
    race::GameEvents::OnNewAim.AddListener([&] { ++newAims; });
    // LEFT raises the column and the world x: 2 becomes 3 and 100 becomes 100.06.
    stand.ChangeAim(AimMovement::LEFT);
    EXPECT_EQ(stand.xPosInGrid(), 3);
    EXPECT_NEAR(stand.targets[0]->aimingTarget.x, 100.06f, 1e-4f) << "spacing 6: 0.06 units a step";
    // From column 3 the first of these five nudges reaches 4, and the other four are held there.
    for (int i = 0; i < 5; ++i) stand.ChangeAim(AimMovement::LEFT);
    EXPECT_EQ(stand.xPosInGrid(), 4) << "column 0..2·width";
    // Four nudges take column 4 down to 0; the remaining five change nothing.
    for (int i = 0; i < 9; ++i) stand.ChangeAim(AimMovement::RIGHT);
    EXPECT_EQ(stand.xPosInGrid(), 0);
    // The first UP goes from row 1 to 2 and lifts the aim by 0.06, the second is held, so y ends
    // at 1.06 and not 1.12.
    stand.ChangeAim(AimMovement::UP);
    stand.ChangeAim(AimMovement::UP);
    EXPECT_EQ(stand.yPosInGrid(), 2);
    EXPECT_NEAR(stand.targets[0]->aimingTarget.y, 1.06f, 1e-4f);
    EXPECT_EQ(newAims, 1 + 5 + 9 + 2) << "raised also when the clamp holds the point";
    {
        testing_support::LogCapture log(true);
        // The value 4 lies just past the four directions. The refusal reaches the log as an
        // exception entry but does not leave the call.
        EXPECT_NO_THROW(stand.ChangeAim(static_cast<AimMovement>(4)));
        EXPECT_TRUE(log.Contains(engine::LogType::Exception, "movement"));
        EXPECT_EQ(stand.yPosInGrid(), 2) << "a refused direction moves nothing";
        EXPECT_EQ(newAims, 1 + 5 + 9 + 2) << "and raises no new aim";
    }

    // Each shot moves on to the next target, which starts at its own centre.
    race::GameEvents::OnShoot.Invoke();
    // The first target was left at column 0, so column 2 here shows that the grid position is not
    // carried over to the next target.
    EXPECT_EQ(stand.currentTargetIndex, 1);
    EXPECT_EQ(stand.xPosInGrid(), 2);
    EXPECT_EQ(stand.targets[1]->aimingTarget, engine::Vector3(101, 1, 50));
    race::GameEvents::OnShoot.Invoke();
    // Two shots leave the index at 2, the last of three targets, which still counts as one to
    // shoot at. The third shot makes it 3 and ends that.
    EXPECT_TRUE(stand.HasMoreTargets());
    race::GameEvents::OnShoot.Invoke();
    EXPECT_FALSE(stand.HasMoreTargets());
    EXPECT_EQ(stand.currentTarget.Get(), stand.targets[2].Get()) << "stays on the last target";
    race::GameEvents::OnShoot.Invoke();
    // The index goes on counting shots beyond the three targets, so it is no valid subscript here;
    // currentTarget is what stays put.
    EXPECT_EQ(stand.currentTargetIndex, 4);
}

TEST_F(ShootingStagesTest, TheNudgeControlsPassTheirDirectionAndRefuseAnyOther) {
    ShootingRange& r = Range(100, StageType::STAND, 1, 2);
    race::StagesController& controller = Controller();
    controller.FindRanges();
    controller.SetLocalStages(0);
    frames.Step();
    controller.ActivateStage(0, 0);
    ShootingStage& stand = *r.shootingStages[0];
    race::ShootingHandler& handler = engine::GameObject::Create("Shooting").AddComponent<race::ShootingHandler>();
    int newAims = 0;
    race::GameEvents::OnNewAim.AddListener([&] { ++newAims; });

    testing_support::LogCapture log(true);
    // No control, key or record may end the game with a direction outside the four.
    for (int bad : {-1, 4, 1000}) {
        // The handler has no currentStage yet. The direction is therefore checked even when there
        // is no stand to pass it to.
        EXPECT_NO_THROW(handler.ChangeTarget(bad)) << bad << " without a stand";
    }
    EXPECT_EQ(log.MessagesOfType(engine::LogType::Exception).size(), 3u) << "each refusal is reported";
    // Set by hand in place of a race stop. LEFT and UP then lead from the centre (2, 1) to (3, 2).
    handler.currentStage = &stand;
    handler.ChangeTarget(static_cast<int>(AimMovement::LEFT));
    handler.ChangeTarget(static_cast<int>(AimMovement::UP));
    EXPECT_EQ(stand.xPosInGrid(), 3);
    EXPECT_EQ(stand.yPosInGrid(), 2);
    const engine::Vector3 aim = stand.targets[0]->aimingTarget;
    for (int bad : {-1, 4, 1000}) {
        EXPECT_NO_THROW(handler.ChangeTarget(bad)) << bad;
        // The same bad values go through the player's input as well, so both routes must end in
        // the same refusal.
        EXPECT_NO_THROW(race::SkierInput(&handler, nullptr).Nudge(static_cast<AimMovement>(bad))) << bad;
    }
    EXPECT_TRUE(log.Contains(engine::LogType::Exception, "movement"));
    EXPECT_EQ(stand.xPosInGrid(), 3) << "a refused direction moves nothing";
    EXPECT_EQ(stand.yPosInGrid(), 2);
    EXPECT_EQ(stand.targets[0]->aimingTarget, aim);
    // Only LEFT and UP raised the event; the six refused calls after them added nothing.
    EXPECT_EQ(newAims, 2) << "and raises no new aim";
}

TEST_F(ShootingStagesTest, StandWithoutTargetsIsReportedAndSafe) {
    testing_support::LogCapture log(true);
    ShootingRange& r = Range(100, StageType::PRONE, 1, 0, 0, 0);
    race::StagesController& controller = Controller();
    controller.FindRanges();
    controller.SetLocalStages(0);
    frames.Step();
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "No targets added on this stage"));
    controller.ActivateStage(0, 0);
    // There is no target to move, so this passes by returning normally and leaving currentTarget
    // empty.
    r.shootingStages[0]->ChangeAim(AimMovement::UP);
    EXPECT_FALSE(r.shootingStages[0]->currentTarget);
}

}  // namespace
