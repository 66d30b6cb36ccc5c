/*
 * Runs whole races under named input policies and checks the misses, penalty reports and times
 * they lead to. RunWith writes a record to a temporary file, reads the policy through the
 * command-line parser, counts penalty events while the race runs and parses the printed result;
 * Local then picks the user's entry out of it. The event hub is shared by the whole process, so it
 * is emptied around each run. The last test checks the policy names without racing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

#include "race/game_events.h"
#include "race/race_input_policy.h"
#include "race/race_runner.h"
#include "race_records.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace {

struct PolicyRun {
    nlohmann::json result;
    std::vector<int> penalties;  // the local skier's misses reported at each range's end
    int loops = 0;               // penalty loops the local skier started
};

// The seed is the same for each call, so two runs of one record differ by their policy alone.
PolicyRun RunWith(const nlohmann::json& record, const std::string& policy) {
    testing_support::LogCapture quiet(true);
    testing_support::TempDir dir;
    const auto file = dir / "match.json";
    // The unnamed stream is closed at the end of this statement, which puts the whole record on
    // disk before the runner opens the file.
    std::ofstream(file) << record.dump();
    std::string error;
    auto options = race::ParseRaceOptions({"--race", file.string(), "--seed", "5", "--input", policy}, &error);
    EXPECT_TRUE(options) << error;
    PolicyRun run;
    // Drops listeners left by an earlier race, which would otherwise be called during this one.
    race::GameEvents::Clear();
    race::GameEvents::OnPenalty.AddListener([&](int n) { run.penalties.push_back(n); });
    race::GameEvents::OnPenaltyStart.AddListener([&] { ++run.loops; });
    std::ostringstream out, err;
    EXPECT_EQ(race::RunRaceFromFile(*options, out, err), 0) << err.str();
    // The listeners hold references to the local `run`, so they must be gone before this function
    // returns.
    race::GameEvents::Clear();
    // Parsing an empty text would throw, so a run that printed nothing gives a null result
    // instead.
    run.result = out.str().empty() ? nlohmann::json() : nlohmann::json::parse(out.str());
    return run;
}

// The pointer leads into `result` and is valid only while that object lives, so callers pass the
// result of a named run, not a temporary.
const nlohmann::json* Local(const nlohmann::json& result) {
    for (const auto& e : result["entries"])
        if (e["isUser"].get<bool>()) return &e;
    return nullptr;
}

TEST(RacePolicies, CleanShootingAgainstMissingTwicePerRangeOnASprint) {
    const nlohmann::json record = race_test::MatchRecord(2, 3);
    const PolicyRun clean = RunWith(record, "clean");
    const PolicyRun missing = RunWith(record, "miss:2");
    ASSERT_TRUE(clean.result["finished"].get<bool>());
    ASSERT_TRUE(missing.result["finished"].get<bool>());
    EXPECT_EQ(clean.penalties, (std::vector<int>{0, 0}));
    EXPECT_EQ(clean.loops, 0);
    EXPECT_EQ((*Local(clean.result))["missedTargets"].get<int>(), 0);
    EXPECT_EQ(missing.penalties, (std::vector<int>{2, 2}));
    // The start event comes once per penalty, not once per loop: two misses at each of two ranges
    // give 2 here, while the misses add up to 4.
    EXPECT_EQ(missing.loops, 2) << "one penalty of two loops after each range";
    EXPECT_EQ((*Local(missing.result))["missedTargets"].get<int>(), 4);
    // Four penalty loops of 8 s ("RaceScene" penalty.segmentDuration), less the time the wide
    // shots save on aiming.
    EXPECT_GT((*Local(missing.result))["result"].get<float>(), (*Local(clean.result))["result"].get<float>() + 24.0f);
    // Every computer entry misses what its plan says: [1, 0, 2, 1] over the two ranges gives 1.
    for (const auto* run : {&clean, &missing})
        for (const auto& e : run->result["entries"])
            if (!e["isUser"].get<bool>()) {
                EXPECT_EQ(e["missedTargets"].get<int>(), 1) << e.dump();
            }
}

// A range beyond the end of a plan counts two misses. With two ranges, the plan [3] gives 3 + 2 =
// 5 and the empty plan gives 2 + 2 = 4.
TEST(RacePolicies, ComputerMissesFollowShortPlansToo) {
    nlohmann::json record = race_test::MatchRecord(2, 2);
    // nlohmann::json turns these braces into the array [3], not the number 3.
    record["Opponents"][1]["playerBehaviour"]["missedTargets"] = {3};
    record["Opponents"][2]["playerBehaviour"]["missedTargets"] = nlohmann::json::array();
    const PolicyRun idle = RunWith(record, "idle");
    ASSERT_TRUE(idle.result["finished"].get<bool>());
    EXPECT_EQ(idle.result["entries"][1]["missedTargets"].get<int>(), 3 + 2);
    EXPECT_EQ(idle.result["entries"][2]["missedTargets"].get<int>(), 2 + 2);
    EXPECT_EQ((*Local(idle.result))["missedTargets"].get<int>(), 0) << "the automatic shot always hits";
}

TEST(RacePolicies, IndividualMissesCostTimeNotLoops) {
    const nlohmann::json record = race_test::MatchRecord(1, 2);
    const PolicyRun clean = RunWith(record, "clean");
    const PolicyRun missing = RunWith(record, "miss:1");
    // Unlike the Sprint, which reports a 0 after each clean range, this discipline reports per
    // miss, so clean shooting leaves the list empty.
    EXPECT_TRUE(clean.penalties.empty());
    // With one miss per range the number of reports equals the number of ranges, so the test need
    // not name it.
    const int ranges = static_cast<int>(missing.penalties.size());
    EXPECT_GT(ranges, 0);
    EXPECT_EQ(missing.penalties, std::vector<int>(static_cast<size_t>(ranges), 1)) << "one report per miss";
    EXPECT_EQ(missing.loops, 0);
    // Each miss costs 60 s. On a track with four ranges that makes 240 s, and the check asks for
    // more than 235 to allow for time saved while aiming.
    const float penalty = static_cast<float>((*Local(missing.result))["missedTargets"].get<int>()) * 60.0f;
    EXPECT_GT((*Local(missing.result))["result"].get<float>(),
              (*Local(clean.result))["result"].get<float>() + penalty - 5.0f);
}

// `miss:K` misses exactly K shots at every range, standing ones included, also for a skier
// whose scope hardly sways: its wide shots must not wait for the sway, or the automatic shot
// (a sure hit) would fire first.
struct MissCase {
    const char* name;
    int discipline;
    int ranges;  // of the shipped track of arena 1, venue 0
    // May exceed the five targets of a range; the test caps it.
    int k;
};

class MissPolicyTest : public ::testing::TestWithParam<MissCase> {};

TEST_P(MissPolicyTest, StrongShooterMissesExactlyKAtEveryRange) {
    const MissCase& c = GetParam();
    // Zero computer entries: the local skier races alone, so each report belongs to them.
    nlohmann::json record = race_test::MatchRecord(c.discipline, 0);
    // A reference into the record, so the values set through it are part of what gets written to
    // the match file.
    auto& attrs = record["Opponents"][0]["attributes"];
    attrs["ShootingStand"] = 12000;  // the steadiest standing and prone scope the ranges give
    attrs["ShootingProne"] = 12000;
    attrs["HoldBreath"] = 12000;
    attrs["HearthRateSlowdown"] = 12000;
    const PolicyRun run = RunWith(record, "miss:" + std::to_string(c.k));
    ASSERT_TRUE(run.result["finished"].get<bool>());
    // Asking for 7 misses yields 5 per range, hence 10 over the Sprint's two ranges.
    const int perRange = std::min(c.k, 5);
    EXPECT_EQ((*Local(run.result))["missedTargets"].get<int>(), perRange * c.ranges);
    if (c.discipline == 1) {
        // Four ranges with one miss each expect {1, 1, 1, 1}; the other disciplines sum per range,
        // so four misses on a Sprint expect {4, 4}.
        EXPECT_EQ(run.penalties, std::vector<int>(static_cast<size_t>(perRange * c.ranges), 1)) << "one per miss";
    } else {
        EXPECT_EQ(run.penalties, std::vector<int>(static_cast<size_t>(c.ranges), perRange)) << "one per range";
    }
}

INSTANTIATE_TEST_SUITE_P(Disciplines, MissPolicyTest,
                         ::testing::Values(MissCase{"IndividualOne", 1, 4, 1}, MissCase{"SprintOne", 2, 2, 1},
                                           MissCase{"SprintFour", 2, 2, 4}, MissCase{"SprintEveryShot", 2, 2, 7},
                                           MissCase{"PursuitTwo", 3, 4, 2}, MissCase{"MassStartThree", 4, 4, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// Accepted names must come back unchanged from Name(). A missing number, a sign, trailing
// characters, a count of 1000 and a capital letter are refused, while "miss:0" stays a Miss policy
// with no misses.
TEST(RacePolicies, NamesAreReadStrictly) {
    struct Case {
        const char* text;
        bool ok;
        race::RaceInputPolicy::Kind kind;
        int misses;
    };
    using K = race::RaceInputPolicy::Kind;
    for (const Case& c :
         {Case{"idle", true, K::Idle, 0}, Case{"boost", true, K::Boost, 0}, Case{"clean", true, K::Clean, 0},
          Case{"best", true, K::Best, 0}, Case{"miss:2", true, K::Miss, 2}, Case{"miss:0", true, K::Miss, 0},
          Case{"miss:", false, K::Idle, 0}, Case{"miss:-1", false, K::Idle, 0}, Case{"miss:2x", false, K::Idle, 0},
          Case{"miss:1000", false, K::Idle, 0}, Case{"Clean", false, K::Idle, 0}}) {
        const auto p = race::RaceInputPolicy::Parse(c.text);
        // For refused names the kind and count in the table are fillers that the loop skips.
        ASSERT_EQ(p.has_value(), c.ok) << c.text;
        if (!p) continue;
        EXPECT_EQ(p->kind, c.kind) << c.text;
        EXPECT_EQ(p->misses, c.misses) << c.text;
        EXPECT_EQ(p->Name(), c.text);
    }
    std::string error;
    // The option parser splits the same text into an enum value and a separate count.
    const auto o = race::ParseRaceOptions({"--race", "m.json", "--input", "miss:3"}, &error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->input, race::InputPolicy::Miss);
    EXPECT_EQ(o->missesPerRange, 3);
}

}  // namespace
