/*
 * Runs races on the shipped tracks and checks what happens at the finish line and at checkpoints.
 * Crossings are made by passing a skier's collider to OnTriggerEnter, so no test has to ski to the
 * end. The local skier's finish starts a delayed hand-over to the home screen, which is replaced
 * here by a component that records the calls made to it. Tests of results and places set handsOver
 * to false, so the race stays loaded while they look at it. Scenes and event lists carry over
 * within a test, so loops that start several races unload scenes between them.
 */
#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/physics.h"
#include "engine/routine.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "engine/transform.h"
#include "race/checkpoint.h"
#include "race/finish_line.h"
#include "race/home_screen_hooks.h"
#include "race/local_player.h"
#include "race/npc_player.h"
#include "race/positioning.h"
#include "race_fixture.h"
#include "support/log_capture.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

using race::DisciplineType;
using race::GameState;

// The home screen's end-of-race routines, recorded; each ends a frame after it starts.
class HomeDouble : public engine::Component, public race::HomescreenManagerHooks {
public:
    // Static because the component is created anew with each load of the home screen scene, while
    // the test reads the calls from outside and possibly before any instance exists.
    static inline std::vector<std::string> calls;
    // The championship end loads its scene alone, as the home screen's does.
    static inline bool loadChampionships = false;
    // The race code finds this component through the link, so it registers as soon as it wakes and
    // leaves the link when it is destroyed.
    void Awake() override { race::HomescreenManagerLink::Register(*this, *this); }
    void OnDestroy() override { race::HomescreenManagerLink::Unregister(*this); }
    engine::RoutineHandle EndPMduel() override { return Note("EndPMduel"); }
    engine::RoutineHandle EndTournamentPMduel() override { return Note("EndTournamentPMduel"); }
    void OpenTournaments() override { calls.push_back("OpenTournaments"); }
    engine::RoutineHandle EndChampionshipDuel() override {
        // A single-mode load replaces the loaded scenes, the race included, while the hand-over is
        // still running.
        if (loadChampionships)
            engine::Runtime::Get().scenes().LoadSceneAsync("Championships", engine::LoadSceneMode::Single);
        return Note("EndChampionshipDuel");
    }

private:
    engine::RoutineHandle Note(const std::string& what) {
        calls.push_back(what);
        // The component is passed as a parameter and not captured: parameters are copied into the
        // coroutine's frame, while captures live in the lambda object, which is gone by the time
        // the routine resumes.
        return engine::StartCoroutine(*this,
                                      [](HomeDouble*) -> engine::Routine { co_await engine::NextFrame{}; }(this));
    }
};

class FinishTest : public race_test::RaceTest {
protected:
    void SetUp() override {
        RaceTest::SetUp();
        // The static fields keep their values from the previous test.
        HomeDouble::calls.clear();
        HomeDouble::loadChampionships = false;
        auto& scenes = runtime().scenes();
        scenes.RegisterScene("Championships", 9,
                             [](engine::Scene& s) { engine::GameObject::Create(s, "Championship"); });
        // Loading this scene is what brings the recording component into being.
        scenes.RegisterScene("Homescreen", 1, [](engine::Scene& s) {
            engine::GameObject::Create(s, "HomescreenManager").AddComponent<HomeDouble>();
        });
        scenes.RegisterScene("tutorial_scene_1", 6,
                             [](engine::Scene& s) { engine::GameObject::Create(s, "Tutorial"); });
    }
    // Looked up on every call, because each StartRace builds a new track with its own finish line.
    race::FinishLine& Finish() { return *race::GameplayManager::instance()->track->finishLine.Get(); }
    static engine::Collider& Body(race::Player& p) { return *p.GetComponent<engine::Collider>(); }
    std::vector<std::string> SceneNames() {
        std::vector<std::string> names;
        for (engine::Scene* s : runtime().scenes().LoadedScenes()) names.push_back(s->name());
        return names;
    }
};

// One kind of race, the flags that select it in the match record, and the home screen calls
// expected in order.
struct ReturnCase {
    const char* what;
    bool tournament, championship;
    std::vector<std::string> calls;
};

TEST_F(FinishTest, TheLocalFinishHandsTheRaceToItsFlowFiveSecondsLater) {
    testing_support::LogCapture log(true);
    const ReturnCase cases[] = {
        {"normal", false, false, {"EndPMduel"}},
        {"tournament", true, false, {"EndTournamentPMduel", "OpenTournaments"}},
        {"championship", false, true, {"EndChampionshipDuel"}},
    };
    for (const auto& c : cases) {
        HomeDouble::calls.clear();
        nlohmann::json record = race_test::MatchRecord(2, 1);
        record["isTournament"] = c.tournament;
        record["isChampionship"] = c.championship;
        race::GameplayManager& manager = StartRace(record, ShippedTrack(1, 0, DisciplineType::Sprint));
        race::Player* npc = Skiers()[1];
        Finish().OnTriggerEnter(Body(*npc));
        // Longer than the five-second delay, so a return wrongly started by the computer skier
        // would show by now.
        frames.StepSeconds(6);
        EXPECT_TRUE(HomeDouble::calls.empty()) << c.what << ": a computer skier's finish starts no return";
        Finish().OnTriggerEnter(Body(*manager.localPlayer.Get()));
        // Checks both sides of the delay: nothing at 4.9 seconds, and the return under way at 5.2.
        frames.StepSeconds(4.9);
        EXPECT_TRUE(HomeDouble::calls.empty()) << c.what;
        EXPECT_EQ(SceneNames(), (std::vector<std::string>{"RaceScene"})) << c.what;
        frames.StepSeconds(0.3);
        // Loading the home screen, running its routine and unloading the race each take place over
        // frames, so a few more are needed before the scenes are compared.
        frames.Step(4);
        EXPECT_EQ(HomeDouble::calls, c.calls) << c.what;
        EXPECT_EQ(SceneNames(), (std::vector<std::string>{"Homescreen"})) << c.what << ": the race is unloaded";
        // The next case must start without this home screen, or its scene list would not begin
        // with the race alone.
        runtime().scenes().UnloadSceneAsync("Homescreen");
        frames.Step(2);
    }
}

TEST_F(FinishTest, AChampionshipEndThatReplacesEveryScenePassesTheRaceUnloadQuietly) {
    testing_support::LogCapture log(true);
    // The championship scene now removes the race scene before the hand-over gets to unload it.
    HomeDouble::loadChampionships = true;
    nlohmann::json record = race_test::MatchRecord(2, 1);
    record["isChampionship"] = true;
    race::GameplayManager& manager = StartRace(record, ShippedTrack(1, 0, DisciplineType::Sprint));
    Finish().OnTriggerEnter(Body(*manager.localPlayer.Get()));
    frames.StepSeconds(5.2);
    frames.Step(6);
    EXPECT_EQ(HomeDouble::calls, (std::vector<std::string>{"EndChampionshipDuel"}));
    EXPECT_EQ(SceneNames(), (std::vector<std::string>{"Championships"}));
    // The cut word matches both "Unload" and "unload".
    EXPECT_FALSE(log.Contains(engine::LogType::Error, "nload")) << "the gone race scene is no error";
    EXPECT_FALSE(log.Contains(engine::LogType::Error, "invalid"));
}

TEST_F(FinishTest, TheSecondTutorialRaceReturnsOnceWithWhoeverCrossesFirst) {
    testing_support::LogCapture log(true);
    nlohmann::json record = race_test::MatchRecord(2, 1, 0, 1);
    record["isTutorial"] = true;
    StartRace(record, ShippedTrack(0, 1, DisciplineType::Sprint));
    race::Player* npc = Skiers()[1];
    // Both skiers cross within the same frame. The computer skier is first and starts the return,
    // and the local crossing must not start a second one, which would load the tutorial scene
    // twice.
    Finish().OnTriggerEnter(Body(*npc));
    Finish().OnTriggerEnter(Body(*race::GameplayManager::instance()->localPlayer.Get()));
    frames.StepSeconds(5.5);
    // The tutorial goes to its own scene and makes no call to the home screen.
    EXPECT_TRUE(HomeDouble::calls.empty());
    EXPECT_EQ(SceneNames(), (std::vector<std::string>{"tutorial_scene_1"}));
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "Calling tutorial menu"));
}

TEST_F(FinishTest, TheFirstTutorialRaceStartsNoReturn) {
    testing_support::LogCapture log(true);
    nlohmann::json record = race_test::MatchRecord(2, 1, 0, 0);
    record["isTutorial"] = true;
    StartRace(record, ShippedTrack(0, 0, DisciplineType::Sprint));
    Finish().OnTriggerEnter(Body(*race::GameplayManager::instance()->localPlayer.Get()));
    // Past the usual five seconds the race scene is still the only one loaded.
    frames.StepSeconds(6);
    EXPECT_EQ(SceneNames(), (std::vector<std::string>{"RaceScene"}));
}

TEST_F(FinishTest, FinishersTakeTheSpotsInTurnAndGetTheClockAsResult) {
    testing_support::LogCapture log(true);
    race::GameplayManager& manager =
        StartRace(race_test::MatchRecord(2, 7), ShippedTrack(1, 0, DisciplineType::Sprint));
    race::FinishLine& finish = Finish();
    finish.handsOver = false;
    // Six spots for eight skiers, so the last two start again from the first spot.
    finish.finishPositions.resize(6);
    std::vector<int> spots;
    int finished = 0;
    race::GameEvents::OnFinished.AddListener([&] { ++finished; });
    // Lets the clock run first, since the first result is required to be above zero.
    frames.StepSeconds(20);
    for (race::Player* skier : Skiers()) {
        finish.OnTriggerEnter(Body(*skier));
        // The line has already moved on to the next spot when the crossing returns, so the spot
        // just taken is one less.
        spots.push_back(finish.nextPosition - 1);
        // The clock has to advance between crossings, or two skiers would get the same result and
        // the strict order below would fail.
        frames.Step(3);
    }
    EXPECT_EQ(spots, (std::vector<int>{0, 1, 2, 3, 4, 5, 0, 1}));
    EXPECT_EQ(finished, 8);
    // Crossing again must neither raise the event nor overwrite the first result, which the loop
    // below reads.
    finish.OnTriggerEnter(Body(*Skiers()[0]));
    EXPECT_EQ(finished, 8) << "a finished skier finishes once";
    float last = 0;
    for (race::Player* skier : Skiers()) {
        const float result = skier->data->opponentInfo->result;
        EXPECT_GT(result, last) << "later crossings, later results";
        last = result;
    }
    EXPECT_LE(last, manager.CurrentRaceTime());
}

// Opponents here bring finished results from the match record. Only the one with 10 seconds is
// ahead of the local skier: the zero is skipped and 99999 is slower, which makes the local skier
// second both during the race and at the finish.
TEST_F(FinishTest, IndividualResultsAddTheTimePenaltyAndThePlaceComesFromTheServersResults) {
    testing_support::LogCapture log(true);
    nlohmann::json record = race_test::MatchRecord(1, 3);
    record["isTournament"] = true;
    record["minTournamentPosition"] = 2;
    record["Opponents"][1]["result"] = 10.0;     // faster than anybody can be
    record["Opponents"][2]["result"] = 0.0;      // no result: not counted
    record["Opponents"][3]["result"] = 99999.0;  // slower
    race::GameplayManager& manager = StartRace(record, ShippedTrack(1, 0, DisciplineType::Individual));
    race::LocalPlayer* local = manager.localPlayer.Get();
    frames.StepSeconds(30);
    EXPECT_EQ(local->currentPosition, 2) << "the live place in Individual";
    local->data->opponentInfo->missedTargets = 3;
    Finish().handsOver = false;
    // Read right before the crossing with no frame between, so both use the same clock time.
    const float clock = manager.CurrentRaceTime();
    Finish().OnTriggerEnter(Body(*local));
    // Three missed targets at 60 seconds each add 180 seconds to the clock.
    EXPECT_NEAR(match->LocalEntry()->result, clock + 3 * 60.0f, 1e-3f);
    EXPECT_EQ(local->currentPosition, 2);
    EXPECT_TRUE(match->milestoneCompleted) << "second with a minimum position of 2";
    // The local finish ends the race for the opponents too, though none of them crossed the line.
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(Skiers()[static_cast<size_t>(i)]->playerState, GameState::FINISHED);
}

// A place, the worst place that still completes the milestone, and the expected verdict.
struct MilestoneCase {
    int place, minimum;
    bool completed;
};

TEST_F(FinishTest, TheTournamentMilestoneIsJudgedOnTheLivePlace) {
    testing_support::LogCapture log(true);
    for (const MilestoneCase c : {MilestoneCase{5, 5, true}, MilestoneCase{6, 5, false}, MilestoneCase{1, 2, true}}) {
        nlohmann::json record = race_test::MatchRecord(2, 1);
        record["isTournament"] = true;
        record["minTournamentPosition"] = c.minimum;
        race::GameplayManager& manager = StartRace(record, ShippedTrack(1, 0, DisciplineType::Sprint));
        race::LocalPlayer* local = manager.localPlayer.Get();
        Finish().handsOver = false;
        // Set by hand right before the crossing. Stepping a frame in between would let the live
        // ranking replace it.
        local->currentPosition = c.place;
        Finish().OnTriggerEnter(Body(*local));
        // The limit itself counts: fifth with a minimum of 5 completes the milestone, and sixth
        // does not.
        EXPECT_EQ(match->milestoneCompleted, c.completed) << c.place << " of " << c.minimum;
        // Each case starts its own race, so the old scene is removed and given two frames to go.
        runtime().scenes().UnloadSceneAsync("RaceScene");
        frames.Step(2);
    }
}

TEST_F(FinishTest, CheckpointsAreListedInTrackOrderAndHearOnlySkiers) {
    testing_support::LogCapture log(true);
    std::vector<race::Checkpoint*> made;
    // Created out of order on purpose. Sorted by x the list must hold the second, the third and
    // then the first one made.
    for (float x : {300.0f, 100.0f, 200.0f}) {
        engine::GameObject& o = engine::GameObject::Create("Checkpoint");
        o.transform().SetPosition(engine::Vector3(x, 0, 0));
        made.push_back(&o.AddComponent<race::Checkpoint>());
    }
    frames.Step();
    ASSERT_EQ(race::Checkpoint::checkpoints.size(), 3u);
    EXPECT_EQ(race::Checkpoint::checkpoints,
              (std::vector<engine::Handle<race::Checkpoint>>{made[1], made[2], made[0]}));
    int splits = 0;
    race::GameEvents::OnCheckpoint.AddListener([&](race::Checkpoint*, const race::SplitTimeData&) { ++splits; });
    // An object with a collider but no skier on it, so entering the trigger must not count as a
    // split.
    engine::GameObject& stranger = engine::GameObject::Create("Stranger");
    engine::Collider& body = engine::Collider::AddBox(stranger, engine::Vector3(0.0f), engine::Vector3(1.0f), false);
    made[0]->OnTriggerEnter(body);
    EXPECT_EQ(splits, 0);
    // Deactivating the object takes its checkpoint off the shared list.
    made[1]->gameObject().SetActive(false);
    EXPECT_EQ(race::Checkpoint::checkpoints.size(), 2u);
}

TEST_F(FinishTest, SplitsAndLivePositionsAlongARace) {
    testing_support::LogCapture log(true);
    race::GameplayManager& manager =
        StartRace(race_test::MatchRecord(2, 3), ShippedTrack(1, 0, DisciplineType::Sprint));
    std::map<int, std::vector<race::SplitTimeData>> splits;
    // Runs inside the crossing itself, which is why the split can be compared with the current
    // clock exactly. The splits are grouped by the checkpoint's index in track order.
    race::GameEvents::OnCheckpoint.AddListener([&](race::Checkpoint* c, const race::SplitTimeData& s) {
        const auto& list = race::Checkpoint::checkpoints;
        const int index = static_cast<int>(std::find(list.begin(), list.end(), c) - list.begin());
        splits[index].push_back(s);
        EXPECT_FLOAT_EQ(s.time, manager.CurrentRaceTime()) << "a split carries the clock";
    });
    bool ranked = true;
    // Up to 7200 frames of the race, with the ranking checked after every one of them.
    for (int frame = 0; frame < 60 * 120; ++frame) {
        frames.Step();
        std::vector<race::Player*> skiers = Skiers();
        // The skier furthest along x is first. The game's own positions are compared with this
        // independent ranking.
        std::stable_sort(skiers.begin(), skiers.end(),
                         [](auto* a, auto* b) { return a->transform().position().x > b->transform().position().x; });
        // A skier level with the next one is left out, because either order would be right for the
        // two. The inner minimum keeps the index of the next skier within the list.
        for (size_t i = 0; i < skiers.size(); ++i)
            if (skiers[i]->transform().position().x !=
                skiers[std::min(i + 1, skiers.size() - 1)]->transform().position().x)
                ranked = ranked && skiers[i]->currentPosition == static_cast<int>(i) + 1;
    }
    EXPECT_TRUE(ranked) << "every frame the live positions follow x";
    ASSERT_FALSE(splits[0].empty());
    // The local skier and three opponents make four, and each must be counted exactly once.
    EXPECT_EQ(splits[0].size(), 4u) << "every skier passes the first checkpoint";
    for (size_t i = 0; i < splits[0].size(); ++i) EXPECT_GE(splits[0][i].position, 1);
}

}  // namespace
