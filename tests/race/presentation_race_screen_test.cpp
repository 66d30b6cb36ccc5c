// The race screen over whole races, as a player sees it: the race runs from the start line to
// the finish with a runner policy at the controls, and the screen is read back from its dumps
// at every change of the local skier's state, once that change's fades are over, and twice a
// second in between.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/hit_test.h"
#include "engine/ui/pointer_hold.h"
#include "engine/ui/screen.h"
#include "presentation_fixture.h"
#include "race/boost_handler.h"
#include "race/boost_pick_up.h"
#include "race/camera_projection.h"
#include "race/local_player.h"
#include "race/player_world_canvas.h"
#include "race/race_input_policy.h"
#include "race/shooting_handler.h"
#include "race/skier_input.h"
#include "race_screen_view.h"
#include "support/log_capture.h"

namespace {

using race::GameState;
using race_test::ScreenView;

// One look at the screen during the race.
struct Moment {
    float seconds = 0;  // game seconds since the race scene started
    GameState state = GameState::PREPARINGRACE;
    bool nearRange = false;   // inside a range's area
    float sinceChange = 0;    // game seconds since the state or the range area last changed
    int penaltiesServed = 0;  // penalty loops the local skier has ended so far
    ScreenView view;
};

constexpr const char* kShotCard = "RaceControls/Shooting/ShootingInfo/ShootingPanel/ShotsInfo";
constexpr const char* kRecord = "RaceControls/Shooting/ShootingInfo/ShootingPanel/ShootingsHistory";
constexpr const char* kLoops = "RaceControls/PlayerPenaltyGroup/PlayerPenalty/Countdown/Loops";
constexpr const char* kPenaltyTexts = "RaceControls/Shooting/ShootingInfo/PenaltyText";

// The controls a finger presses, and the prefixes of everything the screen reads out.
const char* const kControls[] = {
    "RaceControls/Shooting/ShootingControls/ShootButton",
    "RaceControls/Shooting/ShootingControls/HoldBreathButton",
    "RaceControls/Shooting/ShootingControls/AimUp",
    "RaceControls/Shooting/ShootingControls/AimDown",
    "RaceControls/Shooting/ShootingControls/AimLeft",
    "RaceControls/Shooting/ShootingControls/AimRight",
    "RaceControls/BoostControl/BoostButton",
};
const char* const kReadouts[] = {
    "RaceCanvas/Hud/TimeText",         "RaceCanvas/Hud/DistanceText",  "RaceCanvas/Hud/HeartRate",
    "RaceCanvas/Hud/Stamina",          "RaceCanvas/Hud/BoostGroup",    "RaceCanvas/Hud/SpeedGroup",
    "RaceCanvas/SplitTimes",           "RaceCanvas/ShootingsCounter",  "RaceControls/Shooting/ShootingInfo",
    "RaceControls/PlayerPenaltyGroup", "RaceControls/NpcPenaltyGroup",
};

struct ProjectionCase {
    const char* what;
    engine::Vector3 world;
    std::optional<engine::Vector2> screen;
};

TEST(CameraProjection, PointsLandWhereTheCameraShowsThem) {
    // On a 1920 x 1080 screen, a camera at (0, 0, -10) looking along +z with a 90 degree view: at
    // 10 units ahead the view spans 10 units up and down and 10 x 16/9 across.
    const engine::Vector2 before(static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()));
    engine::Screen::SetSize(1920, 1080);
    const engine::Vector3 camera(0.0f, 0.0f, -10.0f);
    const float across = 10.0f * 1920.0f / 1080.0f;
    const ProjectionCase cases[] = {
        {"straight ahead", {0, 0, 0}, engine::Vector2(960, 540)},
        {"top edge", {0, 10, 0}, engine::Vector2(960, 0)},
        {"bottom right corner", {across, -10, 0}, engine::Vector2(1920, 1080)},
        {"half way left", {-across / 2, 0, 0}, engine::Vector2(480, 540)},
        {"twice as far is half as high", {0, 10, 10}, engine::Vector2(960, 270)},
        {"behind the camera", {0, 0, -20}, std::nullopt},
        {"level with the camera", {1, 0, -10}, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto shown = race::ProjectToScreen(c.world, camera, engine::Quaternion(1, 0, 0, 0), 90.0f);
        ASSERT_EQ(shown.has_value(), c.screen.has_value()) << c.what;
        if (shown) {
            EXPECT_NEAR(shown->x, c.screen->x, 0.01f) << c.what;
            EXPECT_NEAR(shown->y, c.screen->y, 0.01f) << c.what;
        }
    }
    // A camera turned a quarter to the right (looking along +x) sees a point on +x straight ahead.
    const auto turned = race::ProjectToScreen({5, 0, -10}, camera,
                                              engine::Quaternion(engine::Vector3(0, glm::radians(90.0f), 0)), 60.0f);
    ASSERT_TRUE(turned.has_value());
    EXPECT_NEAR(turned->x, 960.0f, 0.01f);
    EXPECT_NEAR(turned->y, 540.0f, 0.01f);
    engine::Screen::SetSize(static_cast<int>(before.x), static_cast<int>(before.y));
}

class RaceScreenTest : public race_test::PresentationTest {
protected:
    // A match record whose skiers are quick, so that a whole race takes little time to run.
    static nlohmann::json QuickRecord(int discipline, int rivals) {
        nlohmann::json record = race_test::MatchRecord(discipline, rivals);
        for (const char* who : {"Player", "NPC"}) {
            record[std::string("min") + who + "PlainSpeed"] = 9.0;
            record[std::string("max") + who + "PlainSpeed"] = 10.0;
            record[std::string("min") + who + "UphillSpeed"] = 8.0;
            record[std::string("max") + who + "UphillSpeed"] = 9.0;
            record[std::string("min") + who + "DownHillSpeed"] = 10.0;
            record[std::string("max") + who + "DownHillSpeed"] = 11.0;
        }
        return record;
    }

    // Seconds of each range the controls are left alone at first.
    float lookBeforeShooting = 0.0f;

    // Runs the race with `policy` at the controls until the local skier has finished and its
    // finish has played out (`after` seconds), calling `eachFrame` after every frame.
    std::vector<Moment> RunRace(const nlohmann::json& record, race::DisciplineType discipline,
                                race::RaceInputPolicy policy, float after = 2.0f,
                                const std::function<void(race::LocalPlayer&)>& eachFrame = {}) {
        race::GameplayManager& manager = StartRaceWithScreen(record, ShippedTrack(1, 0, discipline));
        race::LocalPlayer* local = manager.localPlayer.Get();
        EXPECT_NE(local, nullptr);
        std::vector<Moment> moments;
        if (!local) return moments;
        race::SkierInput input = race::SkierInput::OfCurrentRace();
        auto penalties = std::make_shared<int>(0);
        race::GameEvents::OnPenaltyFinished.AddListener([penalties] { ++*penalties; });
        float seconds = 0, changedAt = 0, sinceLook = 1.0f, finishedAt = -1.0f;
        GameState state = local->playerState;
        bool near = local->isAroundShootingRange;
        const float dt = 1.0f / 60.0f;
        while (seconds < 900.0f && (finishedAt < 0.0f || seconds - finishedAt < after)) {
            // A player takes in the range before the first shot; a policy alone fires at once.
            if (local->playerState != GameState::SHOOTING || seconds - changedAt >= lookBeforeShooting)
                policy.Drive(input);
            frames.Step(1);
            seconds += dt;
            sinceLook += dt;
            if (eachFrame) eachFrame(*local);
            const bool changed = local->playerState != state || local->isAroundShootingRange != near;
            if (changed) {
                state = local->playerState;
                near = local->isAroundShootingRange;
                changedAt = seconds;
            }
            if (state == GameState::FINISHED && finishedAt < 0.0f) finishedAt = seconds;
            // A look at every change, once its fades are over, and twice a second.
            const bool settledNow = seconds - changedAt >= 1.2f && seconds - changedAt < 1.2f + dt;
            if (changed || settledNow || sinceLook >= 0.5f) {
                sinceLook = 0;
                moments.push_back({seconds, state, near, seconds - changedAt, *penalties, ScreenView::Capture()});
            }
        }
        EXPECT_GE(finishedAt, 0.0f) << "the race did not finish";
        return moments;
    }
};

bool Seen(const std::vector<Moment>& moments, GameState state) {
    for (const Moment& m : moments)
        if (m.state == state) return true;
    return false;
}

TEST_F(RaceScreenTest, EachPanelShowsOnlyWhileItsMomentLastsAndNoControlCoversAReadout) {
    testing_support::LogCapture log(true);
    // Long enough for the range's panels to have faded in before a steady shooter is done.
    lookBeforeShooting = 1.5f;
    const std::vector<Moment> moments = RunRace(QuickRecord(2, 2), race::DisciplineType::Sprint,
                                                race::RaceInputPolicy(race::RaceInputPolicy::Kind::Miss, 1));
    for (GameState s :
         {GameState::PREPARINGRACE, GameState::SLIDING, GameState::SHOOTING, GameState::ONPENALTY, GameState::FINISHED})
        EXPECT_TRUE(Seen(moments, s)) << "state " << static_cast<int>(s) << " never seen";

    std::set<std::string> countdowns;
    std::map<GameState, int> settledLooks;
    for (const Moment& m : moments) {
        const ScreenView& v = m.view;
        const std::string at =
            " at " + std::to_string(m.seconds) + " s, state " + std::to_string(static_cast<int>(m.state));
        // The fades take a second: a moment this soon after a change may still show either.
        const bool settled = m.sinceChange > 1.1f;
        if (settled) ++settledLooks[m.state];
        switch (m.state) {
        case GameState::PREPARINGRACE:
            EXPECT_FALSE(v.Visible(kShotCard)) << at;
            EXPECT_FALSE(v.Visible(kRecord)) << at;
            EXPECT_FALSE(v.Visible(kLoops)) << at;
            break;
        case GameState::SLIDING:
            // Away from the ranges the shooting panel and the countdown are gone.
            if (settled && !m.nearRange) {
                EXPECT_FALSE(v.Visible(kShotCard)) << at << "\n" << v.dump();
                EXPECT_FALSE(v.Visible(kRecord)) << at;
                EXPECT_FALSE(v.Visible(kLoops)) << at;
                EXPECT_TRUE(v.Opaque("RaceCanvas/Hud/SpeedGroup/SpeedText")) << at;
                EXPECT_TRUE(v.Opaque("RaceControls/BoostControl/BoostButton")) << at;
            }
            break;
        case GameState::SHOOTING:
            if (settled) {
                EXPECT_TRUE(v.Opaque(kShotCard + std::string("/RangeName"))) << at;
                EXPECT_TRUE(v.Opaque(kRecord + std::string("/PlayerName"))) << at;
                EXPECT_EQ(v.Text(kRecord + std::string("/PlayerName")), "Local");
                EXPECT_TRUE(v.Opaque("RaceControls/Shooting/ShootingControls/ShootButton")) << at;
                EXPECT_FALSE(v.Visible("RaceControls/BoostControl/BoostButton")) << at;
                EXPECT_FALSE(v.Visible(kLoops)) << at;
            }
            break;
        case GameState::ONPENALTY:
            // The loops owed count down in sight, beside the range's shot card.
            if (settled) {
                EXPECT_TRUE(v.Opaque(kLoops)) << at << "\n" << v.dump();
                EXPECT_TRUE(std::regex_match(v.Text(kLoops), std::regex("[01]"))) << v.Text(kLoops) << at;
                countdowns.insert(v.Text(kLoops));
                EXPECT_TRUE(v.Opaque(kShotCard + std::string("/RangeName"))) << at;
                EXPECT_FALSE(v.Visible("RaceControls/Shooting/ShootingControls/ShootButton")) << at;
            }
            break;
        case GameState::FINISHED:
            if (settled) {
                EXPECT_FALSE(v.Visible("RaceControls/BoostControl/BoostButton")) << at;
            }
            break;
        default: break;
        }

        // No control lies over anything the screen reads out, in any state.
        for (const char* control : kControls) {
            const ScreenView::Entry* c = v.Find(control);
            if (!c || !v.Visible(control)) continue;
            for (const char* readout : kReadouts)
                for (const std::string& part : v.VisibleUnder(readout))
                    EXPECT_FALSE(ScreenView::Overlap(*c, *v.Find(part))) << control << " covers " << part << at;
        }
    }
    // Each state was looked at once its fades were over, and one loop after each range has its
    // countdown seen at 1.
    for (GameState s : {GameState::SLIDING, GameState::SHOOTING, GameState::ONPENALTY})
        EXPECT_GT(settledLooks[s], 0) << "state " << static_cast<int>(s);
    EXPECT_EQ(countdowns, (std::set<std::string>{"1"}));

    // The boost and hold-breath controls and the speed, heart-rate and stamina readouts each
    // have a place of their own.
    const ScreenView& first = moments.front().view;
    const std::vector<std::vector<std::string>> places = {
        {"RaceControls/BoostControl/BoostButton"},
        {"RaceControls/Shooting/ShootingControls/HoldBreathButton"},
        {"RaceCanvas/Hud/SpeedGroup/SpeedText"},
        {"RaceCanvas/Hud/HeartRate/HeartRateText", "RaceCanvas/Hud/HeartRate/HeartRateSlider"},
        {"RaceCanvas/Hud/Stamina/StaminaText", "RaceCanvas/Hud/Stamina/StaminaSlider"},
    };
    for (size_t i = 0; i < places.size(); ++i)
        for (size_t j = i + 1; j < places.size(); ++j)
            for (const std::string& a : places[i])
                for (const std::string& b : places[j]) {
                    ASSERT_NE(first.Find(a), nullptr) << a;
                    ASSERT_NE(first.Find(b), nullptr) << b;
                    EXPECT_FALSE(ScreenView::Overlap(*first.Find(a), *first.Find(b))) << a << " and " << b;
                }
}

TEST_F(RaceScreenTest, IndividualTimePenaltiesShowAtTheRangeAndLeaveWithTheShootingPanel) {
    testing_support::LogCapture log(true);
    const std::vector<Moment> moments = RunRace(QuickRecord(1, 1), race::DisciplineType::Individual,
                                                race::RaceInputPolicy(race::RaceInputPolicy::Kind::Miss, 2));
    bool seenAtRange = false;
    for (const Moment& m : moments) {
        const std::string at = " at " + std::to_string(m.seconds) + " s";
        const std::vector<std::string> shown = m.view.VisibleUnder(kPenaltyTexts);
        if (m.state == GameState::SHOOTING || (m.state == GameState::WAITINGFORCAMERA && m.nearRange)) {
            // Only this range's misses (at most a stand's five), each "+1min", one below the other.
            EXPECT_LE(shown.size(), 5u) << at;
            for (const std::string& p : shown) EXPECT_EQ(m.view.Text(p), "+1min") << at;
            for (size_t i = 1; i < shown.size(); ++i)
                EXPECT_FALSE(ScreenView::Overlap(*m.view.Find(shown[i - 1]), *m.view.Find(shown[i]))) << at;
            if (shown.size() >= 2) seenAtRange = true;
        }
        const bool awayFromRanges = m.state == GameState::SLIDING && !m.nearRange && m.sinceChange > 1.1f;
        if (awayFromRanges || m.state == GameState::PREPARINGRACE || m.state == GameState::FINISHED) {
            EXPECT_TRUE(shown.empty()) << shown.size() << " penalty texts" << at;
        }
    }
    EXPECT_TRUE(seenAtRange);
}

TEST_F(RaceScreenTest, LabelsPickUpsTheDistanceAndTheFinishTurnFollowTheRace) {
    testing_support::LogCapture log(true);
    struct LabelLook {
        bool nearRange;
        GameState state;
        float alpha;
    };
    std::vector<LabelLook> labels;
    std::vector<float> pickUpAlphas;
    std::vector<std::string> flying;
    bool flyingFromPickUp = false;
    std::vector<engine::Quaternion> turns;  // the skier's rotation, each frame after the finish
    auto eachFrame = [&](race::LocalPlayer& local) {
        if (race::PlayerWorldCanvas* label = local.playerCanvas.Get())
            labels.push_back({local.isAroundShootingRange, local.playerState, label->group->alpha});
        // The first pick-up on the track, as the local skier passes it.
        engine::Scene& scene = Scene();
        if (race::BoostPickUp* pickUp = scene.FindObjectOfType<race::BoostPickUp>()) {
            if (std::fabs(pickUp->transform().position().x - local.transform().position().x) < 20.0f)
                pickUpAlphas.push_back(pickUp->SpriteAlpha());
            engine::GameObject& amount = Object("Hud/BoostPickUpText/Amount");
            if (amount.activeSelf()) {
                flying.push_back(amount.GetComponent<engine::Label>()->text());
                // It starts where the camera shows the pick-up.
                if (flying.size() == 1) {
                    const auto seen = race::RaceScreenPoint(pickUp->spriteRenderer->transform().position());
                    const engine::Vector2 at = engine::Screen::FromWorld(amount.transform().position());
                    flyingFromPickUp = seen && glm::length(*seen - at) < 60.0f && at.x > 0.0f && at.x < 1920.0f &&
                                       at.y > 0.0f && at.y < 1080.0f;
                }
            }
        }
        if (local.playerState == GameState::FINISHED) turns.push_back(local.transform().rotation());
    };
    // Long enough after the finish for the glide to the finish point and the turn there.
    const std::vector<Moment> moments =
        RunRace(QuickRecord(2, 1), race::DisciplineType::Sprint,
                race::RaceInputPolicy(race::RaceInputPolicy::Kind::Clean), 12.0f, eachFrame);
    race::GameplayManager* manager = race::GameplayManager::instance();
    ASSERT_NE(manager, nullptr);

    // The position label: gone within half a second of entering a range's area, back within half
    // a second of leaving it, gone again a second after the finish.
    int frame = 0, sinceChange = 0;
    for (size_t i = 1; i < labels.size(); ++i, ++frame) {
        const bool changed = labels[i].nearRange != labels[i - 1].nearRange || labels[i].state != labels[i - 1].state;
        sinceChange = changed ? 0 : sinceChange + 1;
        if (sinceChange < 32) continue;  // the fades take 0.5 s (1 s at the finish)
        if (labels[i].state == GameState::FINISHED) {
            if (sinceChange > 62) {
                EXPECT_FLOAT_EQ(labels[i].alpha, 0.0f) << "frame " << i;
            }
        } else if (labels[i].state != GameState::PREPARINGRACE) {
            EXPECT_FLOAT_EQ(labels[i].alpha, labels[i].nearRange ? 0.0f : 1.0f) << "frame " << i;
        }
    }

    // The pick-up's sprite fades out over a second as the local skier takes it, then is gone.
    ASSERT_FALSE(pickUpAlphas.empty());
    EXPECT_FLOAT_EQ(pickUpAlphas.front(), 1.0f);
    EXPECT_FLOAT_EQ(pickUpAlphas.back(), 0.0f);
    int fading = 0;
    for (float a : pickUpAlphas) fading += a > 0.0f && a < 1.0f;
    EXPECT_GE(fading, 50);
    EXPECT_LE(fading, 62);
    // Its "+N" flies from where the player saw it.
    ASSERT_FALSE(flying.empty());
    EXPECT_EQ(flying.front(), "+" + std::to_string(manager->localPlayerAttributes->boostPickUp));
    EXPECT_TRUE(flyingFromPickUp);

    // The distance readout ends at the Sprint's length.
    const std::string distance = moments.back().view.Text("RaceCanvas/Hud/DistanceText");
    std::smatch km;
    ASSERT_TRUE(std::regex_match(distance, km, std::regex(R"((\d+\.\d\d)km)"))) << distance;
    EXPECT_NEAR(std::stod(km[1]), manager->disciplineData.trackLneght, 0.05) << distance;

    // Near the finish point the skier turns to its rotation (a quarter turn about the vertical
    // on the shipped tracks) within a second, not at once.
    ASSERT_GT(turns.size(), 100u);
    const engine::Quaternion finish(engine::Vector3(0.0f, glm::radians(90.0f), 0.0f));
    auto degreesOff = [&](const engine::Quaternion& q) {
        return glm::degrees(glm::angle(glm::normalize(glm::inverse(q) * finish)));
    };
    EXPECT_LT(degreesOff(turns.back()), 0.5f);
    size_t started = 0;
    while (started + 1 < turns.size() && degreesOff(turns[started + 1]) >= degreesOff(turns[started]) - 1e-3f)
        ++started;
    size_t turned = started;
    while (turned < turns.size() && degreesOff(turns[turned]) > 0.5f) ++turned;
    EXPECT_GT(degreesOff(turns[started]), 45.0f);
    EXPECT_GT(turned - started, 30u) << "turned in " << (turned - started) << " frames";
    EXPECT_LE(turned - started, 61u);
}

// The on-screen boost and hold-breath controls act the moment the finger goes down, as their
// keys and the policies do, and stop when it comes up; a finger reaches each of them.
TEST_F(RaceScreenTest, BoostAndHoldBreathControlsActOnPress) {
    testing_support::LogCapture log(true);
    race::GameplayManager& manager =
        StartRaceWithScreen(QuickRecord(2, 1), ShippedTrack(1, 0, race::DisciplineType::Sprint));
    race::LocalPlayer* local = manager.localPlayer.Get();
    ASSERT_NE(local, nullptr);
    ASSERT_TRUE(frames.StepUntil([&] { return local->playerState == GameState::SLIDING; }, 60 * 60));
    frames.StepSeconds(1.0);
    race::BoostHandler* boost = local->boostHandler.Get();
    ASSERT_NE(boost, nullptr);
    const float energy = boost->currentCapacity;
    ASSERT_GT(energy, 0.0f);

    engine::GameObject& boostButton = Object("BoostControl/BoostButton");
    engine::PointerHold* pressed = engine::HitTest::PointerDown(boostButton);
    ASSERT_EQ(pressed, boostButton.GetComponent<engine::PointerHold>()) << "a finger does not reach the boost button";
    EXPECT_TRUE(local->isBoosted) << "the boost waits for the release";
    frames.StepSeconds(0.5);
    EXPECT_TRUE(local->isBoosted);
    EXPECT_LT(boost->currentCapacity, energy);
    pressed->Up();
    EXPECT_FALSE(local->isBoosted);
    const float after = boost->currentCapacity;
    frames.StepSeconds(0.5);
    EXPECT_FLOAT_EQ(boost->currentCapacity, after);
    // A tap (down and up) leaves no boost running.
    engine::HitTest::Click(boostButton);
    EXPECT_FALSE(local->isBoosted);

    // At the range, the hold-breath control holds while pressed.
    race::SkierInput input = race::SkierInput::OfCurrentRace();
    ASSERT_TRUE(frames.StepUntil([&] { return local->playerState == GameState::SHOOTING; }, 60 * 120));
    frames.StepSeconds(1.1);
    race::ShootingHandler* shooting = local->shootingHandler.Get();
    ASSERT_NE(shooting, nullptr);
    ASSERT_TRUE(shooting->canHoldBreath);
    engine::GameObject& breathButton = Object("Shooting/ShootingControls/HoldBreathButton");
    pressed = engine::HitTest::PointerDown(breathButton);
    ASSERT_EQ(pressed, breathButton.GetComponent<engine::PointerHold>())
        << "a finger does not reach the hold-breath button";
    EXPECT_TRUE(shooting->holdingBreath);
    const float breath = shooting->holdingBreathTime;
    frames.StepSeconds(0.3);
    EXPECT_LT(shooting->holdingBreathTime, breath);
    pressed->Up();
    EXPECT_FALSE(shooting->holdingBreath);
    // The shoot control is reached by a finger as well.
    EXPECT_EQ(engine::HitTest::Click(Object("Shooting/ShootingControls/ShootButton")),
              Object("Shooting/ShootingControls/ShootButton").GetComponent<engine::Button>());
    (void)input;
}

}  // namespace
