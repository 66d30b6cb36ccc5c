/*
 * Drives the race camera through a Sprint's intro, follow, zoom to the stand and return, and
 * checks the simple followers and the shot shake on bare objects. The camera tests start a whole
 * race, step frames until the skier reaches a state, and read the rig directly or from listeners
 * on the static race events. Those listeners capture locals of the test by reference, so the
 * frames that raise the events have to be stepped while the test is still running. The shake tests
 * instead record an object's path frame by frame and compare its size, direction and
 * repeatability.
 */
#include <gtest/gtest.h>

#include "engine/random.h"
#include "engine/tween.h"
#include "presentation_fixture.h"
#include "race/biathlon_camera.h"
#include "race/follow_camera.h"
#include "race/follower.h"
#include "race/local_player.h"
#include "race/race_scene_settings.h"
#include "race/shooting_stage.h"
#include "race/shootings_counter_ui.h"
#include "race/stages_controller.h"
#include "race/target.h"
#include "support/log_capture.h"

#include <cmath>

namespace {

using race::GameState;

class RaceCameraTest : public race_test::PresentationTest {};

// The camera's states through the intro and the first range of a Sprint, as the race's
// events and the rig's values show them, with the race screen's answers along the way.
TEST_F(RaceCameraTest, IntroFollowZoomInAtTheStopAndBackOutToTheFollow) {
    testing_support::LogCapture log(true);
    race::GameplayManager& manager =
        StartRaceWithScreen(race_test::MatchRecord(2, 1), ShippedTrack(1, 0, race::DisciplineType::Sprint));
    race::LocalPlayer* local = manager.localPlayer.Get();
    race::BiathlonCamera* camera = Scene().FindObjectOfType<race::BiathlonCamera>();
    ASSERT_NE(local, nullptr);
    ASSERT_NE(camera, nullptr);
    frames.Step();
    EXPECT_FALSE(camera->followPlayer) << "the intro clip moves the rig";

    std::vector<std::string> states;
    // Repeats in a row collapse into one entry, so an event raised several times in one phase, or
    // a state set again, does not disturb the order compared at the end.
    auto note = [&](std::string s) {
        if (states.empty() || states.back() != s) states.push_back(std::move(s));
    };
    bool zoomedChecked = false, unzoomedChecked = false;
    // The checks run inside the event, so they see the rig and the skier at the very moment the
    // zoom reports its end, before a later step can move either on.
    race::GameEvents::OnCameraZoomed.AddListener([&] {
        note("zoomed");
        EXPECT_FLOAT_EQ(camera->fieldOfView, camera->shootingZoom);
        // Quaternion takes w first, so this is the rotation that turns nothing: the rig faces the
        // stand straight.
        EXPECT_EQ(camera->transform().rotation(), engine::Quaternion(1, 0, 0, 0));
        EXPECT_FLOAT_EQ(camera->transform().position().z, 0.0f);
        EXPECT_EQ(local->playerState, GameState::WAITINGFORCAMERA) << "shooting starts only after the zoom";
        zoomedChecked = true;
    });
    race::GameEvents::OnCameraUnzoomed.AddListener([&] {
        note("unzoomed");
        EXPECT_FLOAT_EQ(camera->fieldOfView, camera->normalZoom);
        EXPECT_TRUE(camera->followPlayer);
        unzoomedChecked = true;
    });
    race::GameEvents::SetPlayerState.AddListener([&](GameState s) {
        if (s == GameState::SHOOTING) note("shooting");
    });
    race::GameEvents::OnStopPoint.AddListener([&] { note("stop point"); });
    race::GameEvents::OnShootingEnded.AddListener([&] { note("shooting ended"); });

    bool sawFollow = false, sawZoomingIn = false, sawZoomingOut = false;
    float lastFov = camera->fieldOfView;
    bool leftRange = false;
    GameState last = local->playerState;
    ASSERT_TRUE(frames.StepUntil(
        [&] {
            // The phase is read from the last note: zooming in lasts from "stop point" until
            // "zoomed" replaces it, zooming out from "shooting ended" until "unzoomed".
            const bool zoomingIn = !states.empty() && states.back() == "stop point";
            const bool zoomingOut = !states.empty() && states.back() == "shooting ended";
            // True on one frame only, since the note makes the list non-empty. It catches the
            // first frame after the intro on which the camera follows.
            if (camera->followPlayer && states.empty()) {
                note("follow");
                sawFollow = true;
                EXPECT_EQ(camera->transform().position(), local->transform().position() + camera->cameraOffset);
            }
            // A narrowing field of view is the zoom in progress. Comparing with the previous frame
            // shows that the value passes through steps inside the phase, which the end values
            // checked in the listeners cannot show.
            if (zoomingIn && camera->fieldOfView < lastFov) sawZoomingIn = true;
            if (zoomingIn) {
                EXPECT_FALSE(camera->followPlayer);
            }
            if (zoomingOut && camera->fieldOfView > lastFov) sawZoomingOut = true;
            lastFov = camera->fieldOfView;
            // Going straight from WAITINGFORCAMERA to SLIDING happens on the way out of the range.
            // On the way in, the same waiting state is followed by SHOOTING, so it does not end
            // the loop.
            if (last == GameState::WAITINGFORCAMERA && local->playerState == GameState::SLIDING) leftRange = true;
            last = local->playerState;
            return leftRange;
        },
        60 * 60 * 10));
    EXPECT_TRUE(sawFollow);
    EXPECT_TRUE(sawZoomingIn);
    EXPECT_TRUE(sawZoomingOut);
    EXPECT_TRUE(zoomedChecked);
    EXPECT_TRUE(unzoomedChecked);
    EXPECT_EQ(states,
              (std::vector<std::string>{"follow", "stop point", "zoomed", "shooting", "shooting ended", "unzoomed"}));
    frames.Step();
    EXPECT_EQ(camera->transform().position(), local->transform().position() + camera->cameraOffset);

    // The race screen followed the range: its bar checked the range off and the shooting
    // record shows the range's misses.
    race::ShootingsCounterUi* bar = Object("ShootingsCounter").GetComponent<race::ShootingsCounterUi>();
    EXPECT_EQ(bar->index, 1);
    frames.StepSeconds(1.1);
    EXPECT_TRUE(Object("Shooting/ShootingInfo/ShootingPanel/ShootingsHistory/Range1").activeSelf());
    // With no range recorded the expected text is "-1", which no count of misses gives, so the
    // check fails instead of reading an empty list.
    EXPECT_EQ(Text("Shooting/ShootingInfo/ShootingPanel/ShootingsHistory/Range1/Misses"),
              std::to_string(local->stats.shotsPerRange.empty() ? -1 : local->stats.shotsPerRange[0]));
    EXPECT_EQ(Text("Shooting/ShootingInfo/ShootingPanel/ShotsInfo/RangeName"), "Shooting: 1");
}

// The angle in degrees between two rotations.
float AngleBetween(const engine::Quaternion& a, const engine::Quaternion& b) {
    // A rotation and its negated quaternion are the same turn, hence the absolute value. The cap
    // at 1 keeps a rounding excess out of acos, which would return NaN. A dot product of 0.7071
    // gives 2 × 45 = 90 degrees.
    const float d = std::min(1.0f, std::abs(glm::dot(a, b)));
    return 2.0f * std::acos(d) * 180.0f / 3.14159265f;
}

TEST_F(RaceCameraTest, TheRigLooksAlongTheTrackStraightensForTheStandAndTurnsBackAfterIt) {
    testing_support::LogCapture log(true);
    race::GameplayManager& manager =
        StartRaceWithScreen(race_test::MatchRecord(2, 1), ShippedTrack(1, 0, race::DisciplineType::Sprint));
    race::LocalPlayer* local = manager.localPlayer.Get();
    race::BiathlonCamera* camera = Scene().FindObjectOfType<race::BiathlonCamera>();
    ASSERT_TRUE(local && camera);
    // The variable shares its name with the namespace. A name in front of :: is looked up among
    // namespaces and types only, so race::GameEvents below still means the namespace.
    const engine::Quaternion race = engine::EulerDegrees(race::RaceSceneSettings::Load().rigRotation);
    // The rest of the test needs this: if the race's view already faced the stand, the turns there
    // and back could not be seen.
    ASSERT_GT(AngleBetween(race, engine::Quaternion(1, 0, 0, 0)), 5.0f) << "the scene turns the rig";
    EXPECT_LT(AngleBetween(camera->transform().rotation(), race), 1e-3f);

    bool zooming = false, zoomed = false, unzoomed = false;
    race::GameEvents::OnStopPoint.AddListener([&] { zooming = true; });
    race::GameEvents::OnCameraZoomed.AddListener([&] { zoomed = true; });
    race::GameEvents::OnCameraUnzoomed.AddListener([&] { unzoomed = true; });
    std::vector<float> towardsStand;
    float skiing = -1.0f;
    ASSERT_TRUE(frames.StepUntil(
        [&] {
            const float angle = AngleBetween(camera->transform().rotation(), engine::Quaternion(1, 0, 0, 0));
            // While skiing, the largest deviation from the race's view is kept; after the stop
            // point the angle is measured against the straight view instead, one sample per frame
            // until the zoom has ended.
            if (!zooming) skiing = std::max(skiing, AngleBetween(camera->transform().rotation(), race));
            if (zooming && !zoomed) towardsStand.push_back(angle);
            return unzoomed;
        },
        60 * 60 * 10));
    EXPECT_LT(skiing, 1e-3f) << "the follow moves the rig without turning it";
    // The zoom-in turns the rig step by step to face the stand straight.
    ASSERT_GE(towardsStand.size(), 10u);
    // Each angle may exceed the one before by rounding only. The first sample above 5 degrees and
    // a smaller one halfway rule out a rig that jumps straight to the stand's view.
    for (size_t i = 1; i < towardsStand.size(); ++i) EXPECT_LE(towardsStand[i], towardsStand[i - 1] + 1e-4f) << i;
    EXPECT_GT(towardsStand.front(), 5.0f);
    EXPECT_LT(towardsStand[towardsStand.size() / 2], towardsStand.front());
    // The zoom-out turns it back to the race's view, which the follow keeps.
    EXPECT_LT(AngleBetween(camera->transform().rotation(), race), 0.01f);
    // The follow has taken over again by now, so two more seconds show that it does not disturb
    // the restored rotation.
    frames.StepSeconds(2.0);
    EXPECT_LT(AngleBetween(camera->transform().rotation(), race), 0.01f);
}

TEST_F(RaceCameraTest, AtTheStandTheRigSlidesToTheNextTargetFollowsTheAimAndShakesAtAShot) {
    testing_support::LogCapture log(true);
    race::GameplayManager& manager =
        StartRaceWithScreen(race_test::MatchRecord(2, 1), ShippedTrack(1, 0, race::DisciplineType::Sprint));
    race::LocalPlayer* local = manager.localPlayer.Get();
    race::BiathlonCamera* camera = Scene().FindObjectOfType<race::BiathlonCamera>();
    ASSERT_TRUE(frames.StepUntil([&] { return local->playerState == GameState::SHOOTING; }, 60 * 60 * 10));
    race::ShootingStage* stand = manager.stagesControl->currentPlayerStage.Get();
    ASSERT_NE(stand, nullptr);
    // With a single target, moving on to the next would leave the rig nowhere to slide.
    ASSERT_GE(stand->targets.size(), 2u);
    // At the stand the rig stays at z = 0, so a target's position is compared by its x and y
    // alone.
    auto onPlane = [](engine::Vector3 p) { return engine::Vector3(p.x, p.y, 0.0f); };

    // The stand moves to its next target before the event is raised, so a listener that reads
    // currentTarget finds the new one.
    stand->SetNextTarget();
    race::GameEvents::OnTargetChange.Invoke();
    const engine::Vector3 next = onPlane(stand->currentTarget->centerTarget()->transform().position());
    EXPECT_NE(camera->transform().position(), next);
    // The slide lasts timeToChangeTarget; the extra 0.05 s covers the frame on which it finishes.
    frames.StepSeconds(camera->timeToChangeTarget + 0.05);
    EXPECT_LT(glm::distance(camera->transform().position(), next), 1e-4f);

    stand->ChangeAim(race::AimMovement::UP);  // raises the new aim
    // Read after ChangeAim, which moves aimingTarget. The inequality below makes sure that the rig
    // has somewhere to go.
    const engine::Vector3 aim = onPlane(stand->currentTarget->aimingTarget);
    EXPECT_NE(aim, next);
    frames.StepSeconds(camera->timeToChangeTarget + 0.05);
    EXPECT_LT(glm::distance(camera->transform().position(), aim), 1e-4f);

    ASSERT_NE(camera->_camera.Get(), nullptr);
    // The shake is looked for in the local position of the camera under the rig, so it is kept
    // apart from the rig's own slide between targets.
    const engine::Vector3 rest = camera->_camera->transform().localPosition();
    race::GameEvents::OnShoot.Invoke();
    bool moved = false;
    for (int i = 0; i < 6; ++i) {
        frames.Step();
        // One displaced frame among the six is enough, as a jolt may pass through the rest
        // position on some frame.
        moved = moved || camera->_camera->transform().localPosition() != rest;
    }
    EXPECT_TRUE(moved);
    frames.StepSeconds(camera->duration + 0.05);
    EXPECT_LT(glm::distance(camera->_camera->transform().localPosition(), rest), 1e-5f);
}

class FollowersTest : public testing_support::EngineTest {};

TEST_F(FollowersTest, AFollowerCopiesItsTargetAndASmoothedOneClosesAFractionPerPhysicsStep) {
    engine::GameObject& target = engine::GameObject::Create("Target");
    engine::GameObject& copy = engine::GameObject::Create("Copy");
    copy.AddComponent<race::Follower>().Init(&target);
    engine::GameObject& smooth = engine::GameObject::Create("Smooth");
    smooth.transform().SetPosition({0.0f, 2.0f, 0.0f});
    race::FollowCamera& follow = smooth.AddComponent<race::FollowCamera>();
    follow.target = &target;
    follow.calculateInitialOffset = true;
    follow.smoothSpeed = 0.5f;
    frames.Step();  // Start takes the offset (0, 2, 0) while the target is at the origin
    target.transform().SetPosition({8.0f, 0.0f, 0.0f});
    const double step = 0.02;
    // Whole physics steps only: 0.04 s of frames is two steps.
    frames.Step(1, 2 * step);
    EXPECT_EQ(copy.transform().position(), engine::Vector3(8.0f, 0.0f, 0.0f));
    EXPECT_NEAR(smooth.transform().position().x, 6.0f, 1e-4f);  // 8 · (1 − 0.5²)
    EXPECT_NEAR(smooth.transform().position().y, 2.0f, 1e-4f);
    for (engine::GameObject* o : {&target, &copy, &smooth}) engine::GameObject::Destroy(o);
}

// The shot shake of the rig's camera, one shake at a time on a bare object.
struct ShakeCase {
    const char* what;
    float randomness;
    bool fadeOut;
};

class ShotShakeTest : public testing_support::EngineTest, public testing::WithParamInterface<ShakeCase> {
protected:
    // The shake lasts 1 s and 66 frames at sixty a second are 1.1 s, so the path includes its end.
    // The object starts at the origin and returns there, so a point's length is its displacement
    // and the next shake begins from the same place.
    std::vector<engine::Vector3> Shake(engine::GameObject& o, std::uint32_t seed) {
        engine::ShakeOptions options;
        options.vibrato = 12;
        options.randomness = GetParam().randomness;
        options.fadeOut = GetParam().fadeOut;
        options.seed = seed;
        engine::Tweens::ShakePosition(o, 1.0f, {1.0f, 1.0f, 0.0f}, options);
        std::vector<engine::Vector3> path;
        for (int i = 0; i < 66; ++i) {
            frames.Step();
            path.push_back(o.transform().localPosition());
        }
        return path;
    }
    // Largest displacement over the frames from up to but not including to. A range past the end
    // of the path is cut short, and an empty one gives 0.
    static float Peak(const std::vector<engine::Vector3>& path, size_t from, size_t to) {
        float peak = 0.0f;
        for (size_t i = from; i < to && i < path.size(); ++i) peak = std::max(peak, glm::length(path[i]));
        return peak;
    }
};

TEST_P(ShotShakeTest, JoltsByItsRandomnessFadesWhenAskedAndEndsWhereItStarted) {
    engine::GameObject& o = engine::GameObject::Create("View");
    engine::Random::InitState(3);
    const float before = engine::Random::Value();
    // Seeding again with 3 rewinds the shared sequence. If the shake drew from it, the next value
    // would no longer equal the one taken before.
    engine::Random::InitState(3);
    const std::vector<engine::Vector3> path = Shake(o, 21);
    EXPECT_EQ(engine::Random::Value(), before) << "a shake draws nothing from the game's numbers";
    EXPECT_LT(glm::length(path.back()), 1e-5f) << "it ends where it started";
    for (const auto& p : path) EXPECT_EQ(p.z, 0.0f) << "no strength along z";

    // Fading: the last quarter jolts far less than the first; without it, as hard.
    const float early = Peak(path, 0, 15), late = Peak(path, 40, 56);
    ASSERT_GT(early, 0.3f);
    if (GetParam().fadeOut) EXPECT_LT(late, 0.5f * early);
    else EXPECT_GT(late, 0.7f * early);

    // Without randomness every jolt lies on one line through the start; with it they spread.
    float spread = 0.0f;
    // The cross product with a unit axis is a point's distance from the line through the start:
    // for axis (1, 0) and point (0.3, 0.4) it is 0.4. Frame 5 must lie away from the start, or
    // there would be no direction to normalize.
    const engine::Vector3 axis = glm::normalize(path[5]);
    for (const auto& p : path) spread = std::max(spread, std::abs(axis.x * p.y - axis.y * p.x));
    if (GetParam().randomness == 0.0f) EXPECT_LT(spread, 1e-3f);
    else EXPECT_GT(spread, 0.2f);

    // Another seed is another shake; the same seed the same one.
    EXPECT_NE(Shake(o, 22), path);
    EXPECT_EQ(Shake(o, 21), path);
    engine::GameObject::Destroy(&o);
}

// The names returned by the last argument become part of the test names, where GoogleTest wants
// them unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ShotShakeTest,
                         testing::Values(ShakeCase{"Fading", 90.0f, true}, ShakeCase{"Steady", 90.0f, false},
                                         ShakeCase{"StraightFading", 0.0f, true}, ShakeCase{"Wild", 180.0f, false}),
                         [](const testing::TestParamInfo<ShakeCase>& info) { return std::string(info.param.what); });

}  // namespace
