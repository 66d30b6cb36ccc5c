/*
 * Runs races in a scene supplied by the shared fixture, then checks the resulting scene state,
 * event order, reports and log messages. Most tests build a match record and a track, pass both to
 * StartRace, and advance the runtime with the frames helper until a condition holds or a span has
 * passed. Listeners on GameEvents capture test locals by reference and turn callbacks into values
 * that can be asserted. Expected times are written in frames of 1/60 second, so they depend on the
 * race running at that step. Two small tests, for the weather index and the distance counter, need
 * no scene.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "engine/ui/label.h"
#include "race/character_animation.h"
#include "race/game_timer.h"
#include "race/local_player.h"
#include "race/npc_player.h"
#include "race/shooting_range.h"
#include "race/shooting_stage.h"
#include "race/stages_controller.h"
#include "race/starting_sequence.h"
#include "race/track_asset.h"
#include "race/track_builder.h"
#include "race_fixture.h"
#include "support/log_capture.h"

namespace {

using race::DisciplineType;
using race::GameState;
using race_test::MatchRecord;

// Length of one frame in seconds at 60 frames per second. Time tolerances below are multiples of
// it, so 1.5 * kFrame allows 0.025 s.
constexpr float kFrame = 1.0f / 60.0f;

class RaceSceneTest : public race_test::RaceTest {};

TEST_F(RaceSceneTest, ParticipantsLocalFirstAndSkiersStandAtTheirStartPositions) {
    nlohmann::json record = MatchRecord(2, 2);
    // Entries in the record: computer A, local, computer B.
    record["Opponents"] = {record["Opponents"][1], record["Opponents"][0], record["Opponents"][2]};
    // Both listeners append to one list, so the later comparison checks the order of the two
    // events as well as their arrival. They are added before StartRace because the events are
    // expected to have fired by the time it returns.
    std::vector<std::string> events;
    race::GameEvents::OnLocalPlayerExits.AddListener([&](race::LocalPlayer*) { events.push_back("local"); });
    race::GameEvents::OnRegisterPlayer.AddListener(
        [&](const std::vector<race::Player*>& all) { events.push_back("register " + std::to_string(all.size())); });
    testing_support::LogCapture log(true);
    race::GameplayManager& manager = StartRace(record, ShippedTrack(1, 0, DisciplineType::Sprint));

    // Two orders are kept apart here. playersData puts the local skier first, giving IDs 100, 200,
    // 201, while start positions follow the entries of the record, so the local skier in the
    // second entry holds position 1.
    ASSERT_EQ(manager.playersData.size(), 3u);
    EXPECT_TRUE(manager.playersData[0]->opponentInfo->isUser);
    EXPECT_EQ(manager.playersData[1]->opponentInfo->opponentID, 200);
    EXPECT_EQ(manager.playersData[2]->opponentInfo->opponentID, 201);
    EXPECT_EQ(match->Opponents[0]->position, 0);
    EXPECT_EQ(match->Opponents[1]->position, 1);
    EXPECT_EQ(match->Opponents[2]->position, 2);
    EXPECT_EQ(events, (std::vector<std::string>{"local", "register 3"}));
    // The track has ten lanes, so three participants leave spawn points empty, which is logged as
    // a warning and does not stop the set-up.
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "Not enough players to populate Spawner"));

    // Lanes are 2 units apart in z, counted from position 0: the skier at position 2 hangs under
    // "SpawnPoint 2" and stands at z = 4.
    for (race::Player* skier : Skiers()) {
        const int position = skier->data->opponentInfo->position;
        EXPECT_EQ(skier->gameObject().parent()->name(), "SpawnPoint " + std::to_string(position));
        EXPECT_FLOAT_EQ(skier->transform().position().z, 2.0f * static_cast<float>(position))
            << "lane of the start position";
        EXPECT_EQ(skier->playerState, GameState::PREPARINGRACE);
    }
    EXPECT_EQ(manager.localPlayer->data->opponentInfo->opponentID, 100);
    EXPECT_TRUE(services.reports.empty() || services.Count("Not spawned") == 0);
}

TEST_F(RaceSceneTest, EntriesBeyondTheSpawnPointsAreLeftOutWithOneReport) {
    testing_support::LogCapture log(true);
    // Eleven computer skiers plus the local one make 12 entries. With ten lanes, 12 - 10 = 2 are
    // not spawned, yet playersData still holds the full 12, so its size must not be taken for the
    // number of skiers in the scene.
    race::GameplayManager& manager = StartRace(MatchRecord(2, 11), ShippedTrack(1, 0, DisciplineType::Sprint));
    EXPECT_EQ(manager.playersData.size(), 12u);
    EXPECT_EQ(Skiers().size(), 10u) << "the track has ten lanes";
    EXPECT_EQ(services.Count("Not spawned: 2 entries"), 1u);
    EXPECT_EQ(services.Count("Too many player in MatchInfo. Count is: 12"), 1u);
    // A minute is enough to pass the intro and countdown, so this shows that entries without a
    // skier do not hold up the start for the others.
    frames.StepSeconds(60);
    for (race::Player* skier : Skiers()) EXPECT_NE(skier->playerState, GameState::PREPARINGRACE);
}

TEST_F(RaceSceneTest, IntroThenCountdownThenEverySkierStarts) {
    testing_support::LogCapture log(true);
    race::GameplayManager& manager = StartRace(MatchRecord(2, 3), ShippedTrack(1, 0, DisciplineType::Sprint));
    race::StartingSequence* sequence = manager.track->startingSequence.Get();
    ASSERT_NE(sequence, nullptr);
    ASSERT_TRUE(sequence->disciplineInfo && sequence->bestTime && sequence->arenaName);
    EXPECT_EQ(sequence->disciplineInfo->text(), "7.5km  Sprint");
    EXPECT_EQ(sequence->bestTime->text(), "Personal best:  <color=#F7F391>N/A");
    EXPECT_FALSE(sequence->arenaName->text().empty());

    // The time is read after StartRace, so the measured span covers the sequence itself. A
    // negative startedAt means the start has not been announced, which is what the StepUntil
    // condition tests.
    const double begin = runtime().time();
    double startedAt = -1;
    race::GameEvents::OnRaceStart.AddListener([&] { startedAt = runtime().time(); });
    std::vector<float> startX;
    for (race::Player* s : Skiers()) startX.push_back(s->transform().position().x);
    ASSERT_TRUE(frames.StepUntil([&] { return startedAt >= 0; }, 60 * 60));
    EXPECT_NEAR(startedAt - begin, sequence->TimeToRaceStart(), 2.5 * kFrame)
        << "one frame of rounding at the intro's end and one at the start";
    EXPECT_EQ(manager.CurrentRaceTime(), 0.0f) << "the clock stands still before the start";
    // Compared exactly, without a tolerance: no skier may drift along x during the intro and
    // countdown. The indices match because Skiers() is expected to return the same order on both
    // calls.
    for (size_t i = 0; i < startX.size(); ++i) EXPECT_EQ(Skiers()[i]->transform().position().x, startX[i]);

    // One further second lets the last step be recorded, since "beep GO!" comes after "race start"
    // in the sequence.
    frames.Step(60);
    std::vector<std::string> steps;
    for (const auto& s : sequence->steps) steps.push_back(s.what);
    EXPECT_EQ(steps, (std::vector<std::string>{"intro", "beep 3", "beep 2", "beep 1", "race start", "beep GO!"}));
    for (race::Player* s : Skiers()) EXPECT_EQ(s->playerState, GameState::SLIDING);
    EXPECT_GT(manager.CurrentRaceTime(), 0.0f);
}

TEST_F(RaceSceneTest, PursuitLaterStartersWaitTheHandicap) {
    testing_support::LogCapture log(true);
    race::GameplayManager& manager = StartRace(MatchRecord(3, 2), ShippedTrack(1, 0, DisciplineType::Pursuit));
    bool started = false;
    race::GameEvents::OnRaceStart.AddListener([&] { started = true; });
    ASSERT_TRUE(frames.StepUntil([&] { return started; }, 60 * 60));
    // Taken once the frame that announced the start has been stepped, so the times in leftAt are
    // offsets from the start as seen by the test, accurate to about a frame.
    const double go = runtime().time();
    // The handicap is 20 seconds on the race clock. Dividing by the skiing scale converts it to
    // runtime seconds: a scale of 1.25 would give a wait of 16 seconds.
    const float wait = 20.0f / manager.timeData->skiingTimeScale;
    std::map<int, double> leftAt;
    frames.StepUntil(
        [&] {
            // Keeps the first moment at which a skier is seen SLIDING, keyed by start position.
            // The count check stops later frames from overwriting it. If the frame limit runs out
            // first, the size assertion below catches the incomplete map.
            for (race::Player* s : Skiers())
                if (s->playerState == GameState::SLIDING && !leftAt.count(s->data->opponentInfo->position))
                    leftAt[s->data->opponentInfo->position] = runtime().time() - go;
            return leftAt.size() == 3;
        },
        60 * 60);
    ASSERT_EQ(leftAt.size(), 3u);
    EXPECT_LE(leftAt[0], 1.5 * kFrame);
    EXPECT_NEAR(leftAt[1], wait, 1.5 * kFrame);
    EXPECT_NEAR(leftAt[2], wait, 1.5 * kFrame) << "every later starter waits the same";
}

TEST_F(RaceSceneTest, ClockStandsWhileTheLocalSkierWaitsForItsPursuitStart) {
    testing_support::LogCapture log(true);
    nlohmann::json record = MatchRecord(3, 1);
    record["Opponents"] = {record["Opponents"][1], record["Opponents"][0]};  // local starts second
    race::GameplayManager& manager = StartRace(record, ShippedTrack(1, 0, DisciplineType::Pursuit));
    bool started = false;
    race::GameEvents::OnRaceStart.AddListener([&] { started = true; });
    ASSERT_TRUE(frames.StepUntil([&] { return started; }, 60 * 60));
    // Ten seconds falls inside the handicap and the further twenty below carry the local skier
    // past it. The race clock therefore follows the local skier's own departure, not OnRaceStart,
    // which has already fired here.
    frames.StepSeconds(10);
    EXPECT_EQ(manager.CurrentRaceTime(), 0.0f);
    // Skiers() lists the local skier first, so index 1 is the computer skier, who holds start
    // position 0 in this record.
    EXPECT_GT(Skiers()[1]->transform().position().x, 10.0f) << "the first starter is away";
    frames.StepSeconds(20);
    EXPECT_GT(manager.CurrentRaceTime(), 0.0f);
}

// Follows a whole Sprint race frame by frame.
TEST_F(RaceSceneTest, SkiersStopAtEachRangeInOrderAndSkiOnAfterIt) {
    testing_support::LogCapture log(true);
    race::GameplayManager& manager = StartRace(MatchRecord(2, 2), ShippedTrack(1, 0, DisciplineType::Sprint));
    race::LocalPlayer* local = manager.localPlayer.Get();
    ASSERT_NE(local, nullptr);
    race::StagesController* stages = manager.stagesControl.Get();
    const auto& ranges = stages->GetAllShootingRanges();
    ASSERT_EQ(ranges.size(), 2u);
    EXPECT_LT(ranges[0]->transform().position().x, ranges[1]->transform().position().x);

    // Holds the states of a skier in order without repeats: a state is appended when it differs
    // from the last one, so a long SHOOTING phase takes a single entry.
    std::map<race::Player*, std::vector<GameState>> states;
    std::vector<int> localRangeOrder;
    std::vector<std::pair<float, float>> afterRange;  // (x − stand x, speed) when skiing resumes
    // One z value per range already left. Its length doubles as the zero-based number of the range
    // the skier is currently leaving, which is why the stand is looked up before the new value is
    // pushed.
    std::map<race::Player*, std::vector<float>> stopZ;
    float lastClock = 0;
    GameState lastLocal = local->playerState;
    int clockChecks = 0;
    // Compares the live state with the last one stored to detect transitions. It has to run after
    // each stepped frame, as a state that came and went between two calls would be missing from
    // the list.
    auto record = [&] {
        for (race::Player* s : Skiers()) {
            auto& seq = states[s];
            if (seq.empty() || seq.back() != s->playerState) {
                // Going from WAITINGFORCAMERA to SLIDING marks leaving a range. The same waiting
                // state also occurs on the way in, but there it is followed by SHOOTING for the
                // local skier.
                if (!seq.empty() && seq.back() == GameState::WAITINGFORCAMERA && s->playerState == GameState::SLIDING) {
                    race::ShootingStage* stand =
                        stages->GetPlayerStage(s->data->opponentInfo->position, static_cast<int>(stopZ[s].size()));
                    const float standX = stand->shootingPosition->transform().position().x;
                    if (s == local) afterRange.emplace_back(s->transform().position().x - standX, s->currentVelocity);
                    stopZ[s].push_back(s->transform().position().z);
                }
                // Going from SLIDING to WAITINGFORCAMERA marks arrival at a range. The stage index
                // reads 1 at the first range and 2 at the second, whereas GetPlayerStage above
                // takes 0 and 1.
                if (s == local && s->playerState == GameState::WAITINGFORCAMERA && seq.back() == GameState::SLIDING)
                    localRangeOrder.push_back(stages->GetCurrentStageIndex());
                // Must stay the last step of the branch, because both transition checks above read
                // the previous state from seq.back().
                seq.push_back(s->playerState);
            }
        }
    };
    // Seeds each list with the state before any frame is stepped, so PREPARINGRACE is part of the
    // expected sequence and seq.back() has an entry to read from then on.
    record();
    auto allFinished = [&] {
        for (race::Player* s : Skiers())
            if (s->playerState != GameState::FINISHED) return false;
        return true;
    };
    // The limit is 72,000 frames, or 20 minutes at 60 frames per second, so a skier that gets
    // stuck ends the loop instead of hanging the test.
    for (int frame = 0; frame < 60 * 60 * 20 && !allFinished(); ++frame) {
        frames.Step();
        record();
        // The clock of this frame ran at the scale of the local state the frame began with.
        const float clock = manager.CurrentRaceTime();
        // Race time advances at a rate that depends on the state, so the expected step is computed
        // for one frame at a time. Checking the total alone could hide a wrong scale in one phase.
        const float expected = manager.timeData->CalculateFakeTime(kFrame, lastLocal);
        EXPECT_NEAR(clock - lastClock, expected, 1e-4f);
        // Counts frames that both began and ended in SHOOTING. Requiring more than zero afterwards
        // proves that the shooting scale was compared at least once, away from a state change.
        if (lastLocal == GameState::SHOOTING && local->playerState == GameState::SHOOTING) ++clockChecks;
        lastClock = clock;
        lastLocal = local->playerState;
    }
    ASSERT_EQ(local->playerState, GameState::FINISHED);
    EXPECT_GT(clockChecks, 0);

    const std::vector<GameState> perRange = {GameState::WAITINGFORCAMERA, GameState::SHOOTING,
                                             GameState::WAITINGFORCAMERA, GameState::SLIDING};
    // Two opening states, four for each of the two ranges and the finish make 11 entries. A
    // repeated or skipped phase at either range changes the list and fails the comparison.
    std::vector<GameState> expected = {GameState::PREPARINGRACE, GameState::SLIDING};
    for (int r = 0; r < 2; ++r) expected.insert(expected.end(), perRange.begin(), perRange.end());
    expected.push_back(GameState::FINISHED);
    EXPECT_EQ(states[local], expected);
    EXPECT_EQ(localRangeOrder, (std::vector<int>{1, 2}));
    ASSERT_EQ(afterRange.size(), 2u);
    for (const auto& [dx, v] : afterRange) {
        // The glide into the stand ends within 1 % of its 10 units; the glide out adds 5.
        EXPECT_NEAR(dx, 5.0f, 0.11f) << "five units past the stand";
        EXPECT_FLOAT_EQ(v, 3.0f);
    }
    // The fixture's record lists the local skier first when it is not reordered, so entry 0 is the
    // local one. Its result is written back into the match data by the end of the race.
    EXPECT_GT(match->Opponents[0]->result, 0.0f);
    for (race::Player* s : Skiers()) {
        if (s == local) continue;
        for (GameState st : states[s]) EXPECT_NE(st, GameState::SHOOTING) << "computer skiers never shoot";
        ASSERT_EQ(stopZ[s].size(), 2u);
        // A computer skier shoots from the lane it started in: position 2 stops at z = 4 at both
        // ranges.
        for (float z : stopZ[s]) EXPECT_NEAR(z, 2.0f * static_cast<float>(s->data->opponentInfo->position), 1e-3f);
        const auto& plan = s->data->opponentInfo->playerBehaviour.missedTargets;
        // Misses of computer skiers come from the plan in their behaviour data, one number per
        // range. A plan of 1 and 2 must end as 3 in the participant's record.
        EXPECT_EQ(s->data->opponentInfo->missedTargets, plan[0] + plan[1]);
    }
}

TEST_F(RaceSceneTest, SecondRaceManagerStandsDown) {
    testing_support::LogCapture log(true);
    race::GameplayManager& manager = StartRace(MatchRecord(2, 1), ShippedTrack(1, 0, DisciplineType::Sprint));
    engine::GameObject& extra = engine::GameObject::Create("GameplayManager 2");
    // The handle is taken while the object exists and turns false once it is destroyed. The plain
    // reference must not be used after the step below, since the surplus manager removes its own
    // object.
    engine::Handle<engine::GameObject> handle(&extra);
    extra.AddComponent<race::GameplayManager>();
    frames.Step();
    EXPECT_FALSE(handle);
    EXPECT_EQ(race::GameplayManager::instance(), &manager);
    EXPECT_EQ(Skiers().size(), 2u);
}

TEST_F(RaceSceneTest, SetUpAsksForSixtyFramesAndDumpsEveryParticipantLocalFirst) {
    // Starting from a different rate makes the check meaningful: 60 afterwards can only come from
    // the race set-up.
    runtime().SetTargetFrameRate(30);  // what the menus might have asked for
    nlohmann::json record = MatchRecord(2, 2);
    record["Opponents"] = {record["Opponents"][1], record["Opponents"][0], record["Opponents"][2]};
    testing_support::LogCapture log(true);
    race::GameplayManager& manager = StartRace(record, ShippedTrack(1, 0, DisciplineType::Sprint));
    EXPECT_EQ(runtime().targetFrameRate(), race::GameplayManager::kTargetFrameRate);
    EXPECT_DOUBLE_EQ(runtime().TargetFrameTime(), 1.0 / 60.0);

    // One indented JSON dump per participant on the information log, in participant order.
    std::vector<nlohmann::json> dumps;
    for (const auto& m : log.MessagesOfType(engine::LogType::Log)) {
        // The information log also carries other messages. An indented JSON object begins with a
        // brace and a line break, so that prefix picks out the dumps.
        if (m.condition.rfind("{\n", 0) != 0) continue;
        // With the last argument false, malformed text yields a discarded value instead of an
        // exception, which lets the assertion print the offending message.
        auto parsed = nlohmann::json::parse(m.condition, nullptr, false);
        ASSERT_FALSE(parsed.is_discarded()) << m.condition;
        dumps.push_back(parsed);
    }
    // The sizes must match before the loop, because it pairs dump i with participant i. The
    // pairing also checks that the dumps follow the local-first order.
    ASSERT_EQ(dumps.size(), manager.playersData.size());
    for (size_t i = 0; i < dumps.size(); ++i) {
        const race::PlayerData& data = *manager.playersData[i];
        EXPECT_EQ(dumps[i]["opponentInfo"]["opponentID"].get<int>(), data.opponentInfo->opponentID);
        EXPECT_EQ(dumps[i]["opponentInfo"]["position"].get<int>(), data.opponentInfo->position);
        EXPECT_FLOAT_EQ(dumps[i]["attributes"]["plainSpeed"].get<float>(), data.attributes->plainSpeed);
        EXPECT_TRUE(dumps[i]["parser"].contains("minSpeed"));
    }
    EXPECT_TRUE(dumps[0]["opponentInfo"]["isUser"].get<bool>());
    EXPECT_EQ(dumps[1]["opponentInfo"]["opponentID"].get<int>(), 200);
    // The speed lines stay on the error level, one per participant.
    size_t speedLines = 0;
    for (const auto& m : log.MessagesOfType(engine::LogType::Error))
        if (m.condition.rfind("Racer name: ", 0) == 0) ++speedLines;
    EXPECT_EQ(speedLines, 3u);
}

TEST_F(RaceSceneTest, MissingTrackRacesOnTheBackupAfterReports) {
    testing_support::LogCapture log(true);
    // The backup has a different discipline from the Sprint track used elsewhere, so the type
    // check below shows which track was taken. It has to be set before StartRace, which gets a
    // null track here.
    services.backup = ShippedTrack(1, 0, DisciplineType::Individual);
    race::GameplayManager& manager = StartRace(MatchRecord(2, 1), nullptr);
    EXPECT_EQ(services.Count("TRACK in MatchInfo is NULL. Trying to get from playerManager"), 1u);
    EXPECT_EQ(services.Count("Backup TRACK in PlayerManager is NULL"), 0u);
    ASSERT_TRUE(manager.track);
    EXPECT_EQ(manager.track->type, DisciplineType::Individual);
    EXPECT_EQ(Skiers().size(), 2u);
}

}  // namespace

namespace {

class RaceSceneControlsTest : public race_test::RaceTest {};

TEST_F(RaceSceneControlsTest, RestartRacesTheSameRecordInAFreshScene) {
    testing_support::LogCapture log(true);
    race::GameplayManager& first = StartRace(MatchRecord(2, 1), ShippedTrack(1, 0, DisciplineType::Sprint));
    // Restarting replaces the scene, so the reference to the first manager becomes invalid. The
    // handle reports when that manager is gone without touching it.
    engine::Handle<race::GameplayManager> old(&first);
    frames.StepSeconds(20);
    first.RestartTrack();
    // Both conditions are needed: the old manager must be destroyed and a new one registered.
    // Testing instance() alone could succeed while it still points at the old manager.
    ASSERT_TRUE(frames.StepUntil([&] { return !old && race::GameplayManager::instance(); }, 10));
    race::GameplayManager* again = race::GameplayManager::instance();
    frames.Step();
    EXPECT_EQ(again->CurrentRaceTime(), 0.0f);
    EXPECT_EQ(Skiers().size(), 2u);
    for (race::Player* s : Skiers()) EXPECT_EQ(s->playerState, GameState::PREPARINGRACE);
}

TEST_F(RaceSceneControlsTest, BackToMenuAsksForTheHomeScreen) {
    class SceneRecorder : public race_test::RecordingServices {
    public:
        std::vector<std::string> shown;
        void ShowScene(const std::string& name) override { shown.push_back(name); }
    } recorder;
    // Installed before the race starts, so the whole scene runs against the recorder. SetCurrent
    // receives a raw pointer and the recorder lives on this function's stack, hence the switch
    // back at the end.
    race::RaceServices::SetCurrent(&recorder);
    testing_support::LogCapture log(true);
    race::GameplayManager& manager = StartRace(MatchRecord(2, 1), ShippedTrack(1, 0, DisciplineType::Sprint));
    manager.BackToMenu();
    EXPECT_EQ(recorder.shown, (std::vector<std::string>{"Homescreen"}));
    // This must run before the recorder goes out of scope. The checks above use EXPECT, which
    // continues after a failure; an ASSERT there would return early and skip this line.
    race::RaceServices::SetCurrent(&services);
}

TEST(MatchInfoWeather, IndexOutsideTheEffectsShowsTheFirst) {
    race::MatchInfo info;
    // With three effects the valid indices are 0 to 2. The value 3, one past the end, and -1 both
    // fall back to effect 0, while 2 is kept.
    for (const auto& [weather, shown] : {std::pair{2, 2}, std::pair{3, 0}, std::pair{-1, 0}, std::pair{0, 0}}) {
        info.Weather = weather;
        EXPECT_EQ(info.WeatherEffectIndex(3), shown) << weather;
    }
}

}  // namespace

namespace {

class StartingLineTest : public race_test::RaceTest {};

TEST_F(StartingLineTest, OnlyTheLocalSkierCrossingCountsAndStartsTheDistance) {
    testing_support::LogCapture log(true);
    race::GameplayManager& manager = StartRace(MatchRecord(2, 3), ShippedTrack(1, 0, DisciplineType::Sprint));
    int crossings = 0;
    race::GameEvents::OnCrossStartingLine.AddListener([&] { ++crossings; });
    race::LocalPlayer* local = manager.localPlayer.Get();
    // At x 60 the skiers are well past the line at x 5 to 6, so the crossing count has had the
    // chance to go wrong for the computer skiers too.
    ASSERT_TRUE(frames.StepUntil([&] { return local->transform().position().x > 60.0f; }, 60 * 60));
    EXPECT_EQ(crossings, 1) << "four skiers crossed, one of them local";
    // Away from the ranges the counter adds distanceModifier per unit of x from where the
    // skier's body touched the line (x 5 to 6, body half-width 0.3).
    const float x = local->transform().position().x;
    EXPECT_GT(local->stats.distanceTraveled, 0.0f);
    // The bounds bracket the point where the body first touches the line, about 5 - 0.3 = 4.7.
    // With a modifier of 1 and x at 60, the distance must lie between 52.5 and 55.5.
    EXPECT_LT(local->stats.distanceTraveled, (x - 4.5f) * manager.disciplineData.distanceModifier);
    EXPECT_GT(local->stats.distanceTraveled, (x - 7.0f) * manager.disciplineData.distanceModifier - 0.5f);
}

TEST(DistanceCounter, CountsOnlyOnceAllowedAndByTheModifierOfTheArea) {
    race::DistanceHandler d(10.0f, 10.0f);
    // The first argument acts as a step since the last call, and the return value is the running
    // total. The 5 units passed before counting is allowed are dropped and not added later.
    EXPECT_EQ(d.SetCurrentPosition(5.0f, false, 5.0f, 1.0f), 0.0f);
    d.AllowCalculateDistance(true);
    // Outside the range area the step is multiplied by the third argument: 2 * 5 = 10. With the
    // flag set, the next call uses the fourth argument instead and adds 2 * 1, giving 12.
    EXPECT_FLOAT_EQ(d.SetCurrentPosition(2.0f, false, 5.0f, 1.0f), 10.0f);
    EXPECT_FLOAT_EQ(d.SetCurrentPosition(2.0f, true, 5.0f, 1.0f), 12.0f);
}

}  // namespace

namespace {

class DeveloperSetUpTest : public race_test::RaceTest {
protected:
    // Builds a participant by hand, without a match record. The time limits have equal minimum and
    // maximum, which pins those ranges to 1. The missed count is passed in so that a test can
    // start from a value other than zero.
    static std::shared_ptr<race::PlayerData> Participant(int id, bool user, int position, int missed) {
        auto d = std::make_shared<race::PlayerData>();
        d->opponentInfo = std::make_shared<race::OpponentInfo>();
        d->opponentInfo->opponentID = id;
        d->opponentInfo->isUser = user;
        d->opponentInfo->position = position;
        d->opponentInfo->missedTargets = missed;
        d->opponentInfo->attributes.Speed = 6000;
        d->parser.minStrength = 2.0f, d->parser.maxStrength = 3.0f;
        d->parser.minAerodynamics = 4.0f, d->parser.maxAerodynamics = 5.0f;
        d->parser.minTrackTime = d->parser.maxTrackTime = 1.0f;
        d->parser.minShootingTime = d->parser.maxShootingTime = 1.0f;
        d->parser.minPenaltyTime = d->parser.maxPenaltyTime = 1.0f;
        return d;
    }
};

TEST_F(DeveloperSetUpTest, RacesTheScenesSkiersOnTheTrackInTheScene) {
    testing_support::LogCapture log(true);
    auto& scenes = runtime().scenes();
    auto trackJson = ShippedTrack(2, 0, DisciplineType::Pursuit);
    // The callback runs when the scene is loaded, not here, and captures by reference, so
    // trackJson has to outlive the load. The manager's fields are filled during the build, so they
    // are in place for its own set-up.
    scenes.RegisterScene("DevRace", 9, [&](engine::Scene& s) {
        race::RaceSceneBuilder::Build(s);
        auto asset = race::TrackAsset::FromJson(*trackJson);
        race::TrackBuilder::Build(*asset, race::RaceSceneSettings{}, &s);
        auto* manager = s.FindObjectOfType<race::GameplayManager>(true);
        manager->debugMode = true;
        manager->useCurrentTrack = true;
        manager->arenaID = 2;
        manager->disciplineType = DisciplineType::Pursuit;
        // The three participants start with 3, 1 and 2 missed targets. The set-up must reset these
        // to 0 and merge both fields into playersData with the local skier in front, giving IDs 1,
        // 7, 8.
        manager->npcPlayersData = {Participant(7, false, 1, 3), Participant(8, false, 2, 1)};
        manager->playerData = Participant(1, true, 0, 2);
    });
    scenes.LoadSceneAsync("DevRace");
    // The load is asynchronous, so the manager becomes available only after frames have been
    // stepped.
    frames.Step(2);
    race::GameplayManager* manager = race::GameplayManager::instance();
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(manager->playersData.size(), 3u);
    EXPECT_EQ(manager->playersData[0]->opponentInfo->opponentID, 1) << "local first";
    for (const auto& d : manager->playersData) EXPECT_EQ(d->opponentInfo->missedTargets, 0);
    EXPECT_EQ(Skiers().size(), 3u);
    EXPECT_EQ(services.Count("MatchInfo is NULL"), 0u) << "the developer set-up checks no record";
    // Nobody waits for the Pursuit handicap in the developer set-up.
    bool started = false;
    race::GameEvents::OnRaceStart.AddListener([&] { started = true; });
    ASSERT_TRUE(frames.StepUntil([&] { return started; }, 60 * 60));
    // Two frames are far shorter than the handicap a Pursuit race from a match record applies, so
    // finding the whole field SLIDING here shows that no skier was held back.
    frames.Step(2);
    for (race::Player* s : Skiers()) EXPECT_EQ(s->playerState, GameState::SLIDING);
}

}  // namespace
