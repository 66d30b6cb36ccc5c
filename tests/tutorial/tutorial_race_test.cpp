// The tutorial's races: the opponent's miss draw, the two match records, and the in-race
// hints on the race's events, with the clock stopped and started again.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "race/game_events.h"
#include "race/match_info.h"
#include "support/engine_fixture.h"
#include "tutorial/tutorial_race.h"
#include "tutorial/tutorial_track.h"

namespace {

// Checks the draw of the opponent's misses and the building of the match record as plain calls,
// then the in-race hints in a running scene. The hint tests share a fixture that publishes a race
// 1 record, loads a scene holding just the tutorial track and waits for its instance. They then
// raise the race's events by hand, step frames and read the hint canvas and the runtime's time
// scale. Because the events, the record and the time scale outlast a scene, the fixture resets
// them around each test.
TEST(TutorialRaceTest, TheMissDrawFollowsTheWeightTable) {
    // Each pair of draws gives the two ends of a band with the same result: 1 to 3 means five
    // misses, 4 to 10 four, 11 to 20 three, 21 to 30 two, 31 to 50 one, and 51 to 99 none.
    const std::pair<int, int> draws[] = {{1, 5},  {3, 5},  {4, 4},  {10, 4}, {11, 3}, {20, 3},
                                         {21, 2}, {30, 2}, {31, 1}, {50, 1}, {51, 0}, {99, 0}};
    for (const auto& [r, misses] : draws) EXPECT_EQ(TutorialRace::MissesForDraw(r), misses) << "r = " << r;

    // One roll for each of the four results, in order: 3 gives 5, 4 gives 4, 50 gives 1 and 51
    // gives 0. A fifth call of the lambda would read past the end of the vector.
    const std::vector<int> rolls = {3, 4, 50, 51};
    std::size_t next = 0;
    EXPECT_EQ(TutorialRace::DrawMisses([&] { return rolls[next++]; }), (std::vector<int>{5, 4, 1, 0}));
}

TEST(TutorialRaceTest, RaceOneIsAFreshPursuitAndRaceTwoASprintOnTheSameRecord) {
    race::PlayerBehaviour behaviour;
    // A constant roll of 60 falls in the 51 to 99 band, so all four entries come out as 0.
    TutorialRace::FillBehaviour(behaviour, [] { return 60; });
    EXPECT_EQ(behaviour.missedTargets, (std::vector<int>{0, 0, 0, 0}));
    EXPECT_FLOAT_EQ(behaviour.shootingTimeMax, 24.0f);

    // With no earlier record to reuse, Build makes a new one. The 12 ends up as the nationality of
    // the player's entry.
    auto first = TutorialRace::Build(1, nullptr, 12, behaviour);
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isTutorial);
    EXPECT_EQ(first->Discipline, race::DisciplineType::Pursuit);
    EXPECT_EQ(first->trackInfo.venueID, 0);
    EXPECT_EQ(first->TrackAssetKey(0, 0, first->trackInfo.discipline), "Assets/Tracks/0_0_Pursuit.json");
    ASSERT_EQ(first->Opponents.size(), 2u);
    EXPECT_TRUE(first->Opponents[0]->isUser);
    EXPECT_EQ(first->Opponents[0]->name, "Player");
    EXPECT_EQ(first->Opponents[0]->nationality, 12);
    EXPECT_EQ(first->Opponents[1]->name, "Kudrel");
    EXPECT_EQ(first->Opponents[1]->nationality, 65);
    EXPECT_EQ(first->Opponents[1]->opponentID, 1);
    EXPECT_FLOAT_EQ(first->maxNPCDownHillSpeed, 5.5f);
    EXPECT_STREQ(TutorialRace::EventName(1), "Tut0Complete");

    // Marks the record with two values, so that the second Build shows whether it keeps fields it
    // does not set.
    first->bilboard = 6;
    first->Weather = 3;
    // Taken before the rebuild, so the comparison below can tell a replaced entry from one edited
    // in place.
    const auto oldPlayer = first->Opponents[0];
    // The first argument is the tutorial step, not the race number: step 1 builds the first race
    // and step 5 the second. The event names count one lower, Tut0 for step 1 and Tut4 for step 5.
    auto second = TutorialRace::Build(5, first, 12, behaviour);
    EXPECT_EQ(second, first) << "race 2 overwrites the record of race 1";
    EXPECT_EQ(second->bilboard, 6);
    EXPECT_EQ(second->Weather, 3);
    EXPECT_EQ(second->Discipline, race::DisciplineType::Sprint);
    EXPECT_EQ(second->trackInfo.venueID, 1);
    EXPECT_NE(second->Opponents[0], oldPlayer) << "two new entries";
    EXPECT_EQ(second->Opponents[1]->name, "Vilo");
    EXPECT_EQ(second->Opponents[1]->nationality, 94);
    EXPECT_STREQ(TutorialRace::EventName(5), "Tut4Complete");
}

class TutorialHints : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Listeners left over from an earlier test would otherwise react to the events raised in
        // this one.
        race::GameEvents::Clear();
        race::MatchInfo::instance = TutorialRace::Build(1, nullptr, 12, race::PlayerBehaviour{});
        runtime().scenes().RegisterScene("RaceScene", 5, [](engine::Scene& s) { TutorialTrack::AddToRaceScene(s); });
        runtime().scenes().LoadSceneAsync("RaceScene");
        // The load completes in a later frame, so the track can be fetched only once its instance
        // has appeared.
        ASSERT_TRUE(frames.StepUntil([] { return TutorialTrack::instance() != nullptr; }));
        track = TutorialTrack::instance();
        ui = track->canvas.Get();
    }
    void TearDown() override {
        race::MatchInfo::instance.reset();
        race::GameEvents::Clear();
        // A test may end with a hint still holding the clock at 0. The scale goes back to 1 while
        // the runtime is still there, before the base TearDown.
        runtime().SetTimeScale(1.0f);
        EngineTest::TearDown();
    }
    TutorialTrack* track = nullptr;
    TutorialUi* ui = nullptr;
};

TEST_F(TutorialHints, ABoostHintStopsTheClockUntilAConfirmationAfterItsFadeIn) {
    ASSERT_NE(ui, nullptr);
    track->TutorialTrigger(TutorialStep::Boost);
    EXPECT_TRUE(ui->hintVisible);
    frames.Step(3);
    race::ClickEvents::BoostClicked.Invoke();  // before the bubble has faded in
    // The bubble becomes ready to confirm during this second although the time scale is 0 at its
    // end, so the fade must not depend on the scaled clock.
    frames.StepSeconds(1.0);
    EXPECT_FLOAT_EQ(runtime().timeScale(), 0.0f);
    EXPECT_TRUE(ui->hintVisible) << "an early press changes nothing";
    ASSERT_TRUE(ui->canConfirm);

    race::ClickEvents::BoostClicked.Invoke();
    EXPECT_FALSE(ui->hintVisible);
    // 0.4 s into a 0.75 s return is roughly 0.53 if the rise is even; the bounds leave room for
    // frame length. The next 0.5 s make 0.9 s, past the end.
    frames.StepSeconds(0.4);
    EXPECT_GT(runtime().timeScale(), 0.3f);
    EXPECT_LT(runtime().timeScale(), 0.7f) << "normal speed comes back over 0.75 s";
    frames.StepSeconds(0.5);
    EXPECT_FLOAT_EQ(runtime().timeScale(), 1.0f);
}

TEST_F(TutorialHints, ShotsAndBreathShowTheirHintsOnce) {
    ASSERT_NE(ui, nullptr);
    race::GameEvents::OnCameraZoomed.Invoke();
    EXPECT_TRUE(ui->hintVisible);
    race::GameEvents::OnShoot.Invoke();
    race::GameEvents::OnShoot.Invoke();
    EXPECT_FALSE(ui->hintVisible) << "the second shot hides the shooting hint";
    race::GameEvents::OnShoot.Invoke();
    EXPECT_TRUE(ui->hintVisible) << "the third shot shows the hold-breath hint";
    // Shots four and five are checked together, so the test fixes that the hint is gone after the
    // fifth, not which of the two hides it.
    race::GameEvents::OnShoot.Invoke();
    race::GameEvents::OnShoot.Invoke();
    EXPECT_FALSE(ui->hintVisible);
    // Shots six to eight: the eighth is the third of a second series of five, and the hint must
    // not return there. The counter therefore runs on across series.
    race::GameEvents::OnShoot.Invoke();
    race::GameEvents::OnShoot.Invoke();
    race::GameEvents::OnShoot.Invoke();
    EXPECT_FALSE(ui->hintVisible) << "the eighth shot is no third one";
    EXPECT_EQ(track->shotsFired, 8);

    race::GameEvents::OutOfBreath.Invoke(true);
    EXPECT_TRUE(ui->hintVisible);
    frames.StepSeconds(6.0);
    EXPECT_FALSE(ui->hintVisible) << "the breath hint hides itself after 5 s";
    race::GameEvents::OutOfBreath.Invoke(true);
    EXPECT_FALSE(ui->hintVisible) << "running out of breath again shows nothing";
    EXPECT_EQ(track->outOfBreath, 2);
}

TEST_F(TutorialHints, TheFinishShowsTheCoachAndThePlayButtonAfterOneAndAHalfSeconds) {
    ASSERT_NE(ui, nullptr);
    race::GameEvents::OnFinished.Invoke();
    EXPECT_TRUE(ui->coachVisible);
    // Times run from the finish event: 1.3 s is just short of the 1.5 s delay, and the next 0.4 s
    // bring it to 1.7 s, just beyond.
    frames.StepSeconds(1.3);
    EXPECT_FALSE(ui->playButton->interactable);
    frames.StepSeconds(0.4);
    EXPECT_TRUE(ui->playButton->interactable);
    frames.StepSeconds(10.0);
    EXPECT_FALSE(ui->hintVisible) << "the coach's bubble hides itself after 10 s";
    EXPECT_TRUE(ui->coachVisible) << "the coach waits for the player";
}

TEST_F(TutorialHints, ThePlayButtonGoesBackToTheTutorialOnceWithTheClockAtNormalSpeed) {
    ASSERT_NE(track, nullptr);
    int loads = 0;
    // The builder holds a reference to the local counter, so no load of this scene may run after
    // the test body has ended.
    runtime().scenes().RegisterScene("tutorial_scene_1", 6, [&loads](engine::Scene& s) {
        ++loads;
        engine::GameObject::Create(s, "Tutorial");
    });
    track->TutorialTrigger(TutorialStep::Boost);
    frames.StepSeconds(1.0);
    ASSERT_FLOAT_EQ(runtime().timeScale(), 0.0f);
    // Leaves while the boost hint has the clock at 0, the case where the next scene could inherit
    // a stopped clock. The second call must be ignored, which the load count checks.
    track->LoadNextTrack();
    track->LoadNextTrack();
    ASSERT_TRUE(frames.StepUntil([&] {
        const engine::Scene* active = runtime().scenes().GetActiveScene();
        return active != nullptr && active->name() == "tutorial_scene_1" &&
               runtime().scenes().GetSceneByName("RaceScene") == nullptr;
    }));
    // Gives a second load, had one been queued, a few frames to show up in the count.
    frames.Step(5);
    EXPECT_EQ(loads, 1);
    EXPECT_FLOAT_EQ(runtime().timeScale(), 1.0f) << "the tutorial scene runs at normal speed";
    EXPECT_EQ(TutorialTrack::instance(), nullptr);
    runtime().scenes().UnloadSceneAsync("tutorial_scene_1");
    frames.Step(2);
}

TEST_F(TutorialHints, ABubbleInTheRightHalfOfTheScreenIsMirrored) {
    ASSERT_NE(ui, nullptr);
    ui->ShowHint({1500.0f, 500.0f}, "right", 0.0f, HintBehaviour::None);
    EXPECT_FLOAT_EQ(ui->hintImage->transform().localScale().x, -1.0f);
    EXPECT_FLOAT_EQ(ui->hintContent->transform().localScale().x, -1.0f) << "the text turns back within the bubble";
    // The same bubble is reused after a mirrored hint, so this also shows that both scales return
    // to 1. The exact middle, 960, counts as not mirrored.
    ui->ShowHint({960.0f, 500.0f}, "middle", 0.0f, HintBehaviour::None);
    EXPECT_FLOAT_EQ(ui->hintImage->transform().localScale().x, 1.0f);
    EXPECT_EQ(ui->hintContent->text(), "middle");
}

TEST_F(TutorialHints, AStepOutsideTheEnumerationIsRefused) {
    ASSERT_NE(track, nullptr);
    // The cast makes a value with no hint behind it. The call has to throw before it shows
    // anything, as the next check confirms.
    EXPECT_THROW(track->TutorialTrigger(static_cast<TutorialStep>(9)), std::out_of_range);
    EXPECT_FALSE(ui->hintVisible);
}

}  // namespace
