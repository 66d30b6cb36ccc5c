/*
 * Runs complete races through the file-based runner and checks its exit code, its JSON result and
 * its error text. RunText writes a record to a temporary file and runs it with a fixed seed;
 * RunRace does the same for a JSON object. Across the tests, exit code 0 stands for a race run to
 * its end, 1 for one given up at its time limit and 2 for one that never started. The cases cover
 * ordinary fields, unreadable or out-of-range records, broken tracks, full Mass start fields and
 * the command-line flags.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>

#include "engine/paths.h"
#include "engine/physics.h"
#include "race/arenas_holder.h"
#include "race/game_data_holder.h"
#include "race/game_events.h"
#include "race/race_runner.h"
#include "race_records.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace {

// The local skier comes on top of `computers`, so 3 means a field of four.
struct RunCase {
    int discipline;
    int computers;
};

class RaceRunnerTest : public ::testing::TestWithParam<RunCase> {};

// Takes the record as raw text, so a test can send what a JSON object could not hold, such as
// malformed input. The exit code goes to `code`; the returned value is null when the runner
// printed no result.
nlohmann::json RunText(const std::string& record, race::InputPolicy input, int* code, std::string* errText = nullptr,
                       std::optional<float> timeLimit = std::nullopt) {
    testing_support::LogCapture quiet(true);
    testing_support::TempDir dir;
    const auto file = dir / "match.json";
    // The temporary stream closes with this statement, so the file is complete before the race
    // reads it.
    std::ofstream(file) << record;
    race::RaceRunOptions options;
    options.raceTimeLimit = timeLimit;
    options.file = file.string();
    // One seed for all runs: two calls with the same record and input must give the same race.
    options.seed = 7;
    options.input = input;
    std::ostringstream out, err;
    *code = race::RunRaceFromFile(options, out, err);
    // Assigned, not appended: a string reused for several runs holds the text of the latest one.
    if (errText) *errText = err.str();
    // An empty output becomes a null value because the parser would throw on it; tests use
    // is_null() to see that no race took place.
    return out.str().empty() ? nlohmann::json() : nlohmann::json::parse(out.str());
}

nlohmann::json RunRace(const nlohmann::json& record, race::InputPolicy input, int* code,
                       std::string* errText = nullptr) {
    return RunText(record.dump(), input, code, errText);
}

// Races each discipline with three computer skiers and recomputes the player's place from the
// listed results.
TEST_P(RaceRunnerTest, EverySpawnedSkierFinishes) {
    const RunCase c = GetParam();
    int code = -1;
    std::string err;
    nlohmann::json result =
        RunRace(race_test::MatchRecord(c.discipline, c.computers), race::InputPolicy::Idle, &code, &err);
    ASSERT_EQ(code, 0) << err;
    EXPECT_TRUE(result["finished"].get<bool>());
    ASSERT_EQ(result["entries"].size(), static_cast<size_t>(c.computers + 1));
    for (size_t i = 0; i < result["entries"].size(); ++i) {
        const auto& e = result["entries"][i];
        // The position is the entry's index in the record's order, not its rank; the rank of the
        // local skier is in "place".
        EXPECT_EQ(e["position"].get<int>(), static_cast<int>(i));
        // Computer entries of the Individual carry the result sent in the record, so their times
        // would not show that they skied the track.
        if (e["isUser"].get<bool>() || c.discipline != 1) {
            EXPECT_GT(e["result"].get<float>(), 60.0f) << e.dump();
        }
    }
    // A loose lower bound: a race clock of 264 s asks for more than 132 simulated seconds.
    EXPECT_GT(result["seconds"].get<double>(), result["raceTime"].get<double>() * 0.5);
    // The player's place: one behind every entry that finished faster.
    float mine = 0.0f;
    for (const auto& e : result["entries"])
        if (e["isUser"].get<bool>()) mine = e["result"].get<float>();
    // Ties and results of 0 do not push the player back. With 250 for the player and 240, 250 and
    // 0 for the others, one is faster and the place is 2.
    int faster = 0;
    for (const auto& e : result["entries"]) {
        const float r = e["result"].get<float>();
        if (!e["isUser"].get<bool>() && r > 0.0f && r < mine) ++faster;
    }
    EXPECT_EQ(result["place"].get<int>(), faster + 1) << result.dump();
}

// The test name is made from the discipline alone, so a second case for the same discipline would
// need a different naming rule.
INSTANTIATE_TEST_SUITE_P(Disciplines, RaceRunnerTest,
                         ::testing::Values(RunCase{1, 3}, RunCase{2, 3}, RunCase{3, 3}, RunCase{4, 3}),
                         [](const auto& info) { return "Discipline" + std::to_string(info.param.discipline); });

}  // namespace

namespace {

// Each kind of bad input has its own message, ends with code 2 and leaves the output stream empty.
TEST(RaceRunner, UnreadableInputFailsWithoutARace) {
    testing_support::TempDir dir;
    struct Case {
        const char* content;  // null: no file at all
        const char* message;
    };
    // The last case is valid JSON with a participant list inside, yet is refused because its
    // outermost value is an array.
    const Case cases[] = {{nullptr, "cannot read"},
                          {"not json at all", "not JSON"},
                          {"", "empty"},
                          {"[{\"Opponents\": []}]", "not a JSON object"}};
    for (const Case& c : cases) {
        race::RaceRunOptions options;
        options.file = (dir / "record.json").string();
        // All cases share one path, so the file of the previous case has to go first. Removing a
        // file that does not exist is no error.
        std::filesystem::remove(options.file);
        // An empty string still creates a file, which keeps "empty" apart from "cannot read".
        if (c.content) std::ofstream(options.file) << c.content;
        std::ostringstream out, err;
        EXPECT_EQ(race::RunRaceFromFile(options, out, err), 2) << err.str();
        EXPECT_TRUE(out.str().empty());
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
    }
}

TEST(RaceRunner, RecordNamingNoTrackRacesOnTheBackup) {
    // Arena 99 with venue 5 has no track. The race reports that and still ends with code 0.
    nlohmann::json record = race_test::MatchRecord(2, 2, 99, 5);
    int code = -1;
    std::string err;
    nlohmann::json result = RunRace(record, race::InputPolicy::Idle, &code, &err);
    ASSERT_EQ(code, 0) << err;
    EXPECT_NE(err.find("TRACK in MatchInfo is NULL"), std::string::npos);
    for (const auto& e : result["entries"]) EXPECT_GT(e["result"].get<float>(), 0.0f);
}

// A record with numbers sent as text and values of the wrong kind still races: the numbers read as
// numbers, the wrong values keep their defaults, and with defaults equal to the sent values the
// race is the one of the clean record.
TEST(RaceRunner, ARecordWithNumericTextAndWrongKindsRaces) {
    const nlohmann::json clean = race_test::MatchRecord(2, 2);
    nlohmann::json record = clean;
    record["maxAttributePower"] = "12000";
    record["handicap"] = "20";
    // Opponents[1] is the first computer entry, whose speed in the clean record is 5000 + 500 * 0,
    // so the text stands for the same number.
    record["Opponents"][1]["attributes"]["Speed"] = "5000";
    // Mixes text and numbers, but reads as the plan [1, 0, 2, 1] that the clean record sends.
    record["Opponents"][2]["playerBehaviour"]["missedTargets"] = {"1", 0, "2", 1};
    record["Weather"] = "cloudy";  // the default 0 is what the clean record sends
    // The nested braces make an object, {"best": 1}, where a number belongs. The value falls back
    // to 0, which is also what the clean record sends.
    record["Opponents"][0]["PersonalBest"] = {{"best", 1}};
    int code = -1;
    std::string err;
    const nlohmann::json expected = RunRace(clean, race::InputPolicy::Idle, &code, &err);
    ASSERT_EQ(code, 0) << err;
    const nlohmann::json result = RunRace(record, race::InputPolicy::Idle, &code, &err);
    ASSERT_EQ(code, 0) << err;
    EXPECT_TRUE(result["finished"].get<bool>());
    ASSERT_EQ(result["entries"].size(), 3u);
    // Comparing the printed text makes the results agree to the last digit, not just within a
    // tolerance.
    EXPECT_EQ(result["entries"].dump(), expected["entries"].dump());

    // A participant list of the wrong kind leaves the record without participants: it is read, the
    // race reports the empty field and, with no local skier to race, refuses to start.
    const nlohmann::json none = RunText("{\"Opponents\": 5}", race::InputPolicy::Idle, &code, &err, 30.0f);
    // Code 2, not 1: the race was refused at the start and did not run into the 30 s limit passed
    // above, which is there to keep a race that did start short.
    EXPECT_EQ(code, 2) << err;
    EXPECT_TRUE(none.is_null()) << "no result is written for a race that never started";
    EXPECT_NE(err.find("0 Players or Opponents is NULL"), std::string::npos) << err;
    EXPECT_NE(err.find("Race refused: the match record has no local ('isUser') entry"), std::string::npos) << err;
}

// Both records are well formed and have computer skiers who could race; what stops them is that no
// local skier can take part.
TEST(RaceRunner, ARaceWhoseLocalSkierCannotBeSpawnedRefusesToStart) {
    nlohmann::json noLocal = race_test::MatchRecord(2, 3);
    // The entry stays in the list, so four skiers remain but none of them is the user.
    noLocal["Opponents"][0]["isUser"] = false;
    // The Sprint track has ten lanes; the local entry comes twelfth.
    nlohmann::json noLane = race_test::MatchRecord(2, 11);
    // Moves the local entry from the front to the back: entries 1 to 11 are copied in order and
    // entry 0 follows as the twelfth, behind the ten that fill the lanes.
    nlohmann::json entries = nlohmann::json::array();
    for (size_t i = 1; i < noLane["Opponents"].size(); ++i) entries.push_back(noLane["Opponents"][i]);
    entries.push_back(noLane["Opponents"][0]);
    noLane["Opponents"] = entries;
    struct Case {
        const char* name;
        nlohmann::json record;
        const char* why;
    };
    for (const Case& c :
         {Case{"no local entry", noLocal, "Race refused: the match record has no local ('isUser') entry"},
          Case{"no lane", noLane, "Race refused: the local entry has no spawn point or stand"}}) {
        int code = -1;
        std::string err;
        const nlohmann::json result = RunRace(c.record, race::InputPolicy::Idle, &code, &err);
        EXPECT_EQ(code, 2) << c.name << ": " << err;
        EXPECT_TRUE(result.is_null()) << c.name << ": never a finished race with every result 0";
        // The reason has to appear twice in the error text: once as the race's report to the log
        // service and once as the runner's own message.
        EXPECT_NE(err.find(std::string("remote log: ") + c.why), std::string::npos) << c.name << ": " << err;
        EXPECT_NE(err.find(std::string("fiveshot: ") + c.why), std::string::npos) << c.name << ": " << err;
    }
}

// All three runs share record and seed, so the two idle ones must match as text and the boosted
// one differs by its input alone.
TEST(RaceRunner, BoostingLocalSkierFinishesSoonerAndTheSameSeedRepeats) {
    const nlohmann::json record = race_test::MatchRecord(2, 2);
    int code = -1;
    const nlohmann::json idle = RunRace(record, race::InputPolicy::Idle, &code);
    ASSERT_EQ(code, 0);
    const nlohmann::json again = RunRace(record, race::InputPolicy::Idle, &code);
    EXPECT_EQ(idle.dump(), again.dump()) << "one seed, one race";
    const nlohmann::json boost = RunRace(record, race::InputPolicy::Boost, &code);
    ASSERT_EQ(code, 0);
    // Entry 0 is the local skier because MatchRecord puts that entry first and the result keeps
    // the record's order.
    EXPECT_LT(boost["entries"][0]["result"].get<float>(), idle["entries"][0]["result"].get<float>());
}

// Computer skiers 1, 2 and 3 must end with 900, 901 and 902, the values MatchRecord sent, whatever
// happened on the track.
TEST(RaceRunner, IndividualOpponentsKeepTheServersResults) {
    int code = -1;
    const nlohmann::json result = RunRace(race_test::MatchRecord(1, 3), race::InputPolicy::Idle, &code);
    ASSERT_EQ(code, 0);
    for (int i = 1; i <= 3; ++i)
        EXPECT_FLOAT_EQ(result["entries"][i]["result"].get<float>(), 900.0f + static_cast<float>(i - 1));
}

// Hostile values of a match record, written into a Sprint record (two ranges of five targets) as
// JSON text: the race clamps them, says so, and runs to its end with sound results.
struct HostileCase {
    const char* name;
    // The values are kept as text so that a case can spell a number its own way, such as 9e18, or
    // replace a whole entry with an object.
    std::vector<std::pair<const char*, const char*>> values;  // JSON pointer, value as JSON text
    // One fragment per case: the other values are covered by the checks on the results, not by a
    // look at their reports.
    const char* reported;                                     // part of the clamp report
};

// GoogleTest finds this overload through the namespace of HostileCase, so it has to stay beside
// the type. Failures then show the case's name instead of its raw bytes.
void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.name; }

class HostileRecord : public ::testing::TestWithParam<HostileCase> {};

// Places each value in two steps. A marker string is stored at the JSON pointer, and after
// dumping, the marker and its quotes are replaced by the raw text: "handicap":"@2@" turns into
// "handicap":-500. Pointers to members the record lacks, such as /Opponents/2/specialName, create
// them.
TEST_P(HostileRecord, IsClampedReportedAndRacedToTheEnd) {
    const HostileCase& c = GetParam();
    nlohmann::json record = race_test::MatchRecord(2, 2);
    for (size_t i = 0; i < c.values.size(); ++i)
        record[nlohmann::json::json_pointer(c.values[i].first)] = "@" + std::to_string(i) + "@";
    std::string text = record.dump();
    for (size_t i = 0; i < c.values.size(); ++i) {
        // The closing @ and the quotes belong to the mark, so mark 1 cannot match inside mark 10.
        const std::string mark = "\"@" + std::to_string(i) + "@\"";
        text.replace(text.find(mark), mark.size(), c.values[i].second);
    }
    int code = -1;
    std::string err;
    const nlohmann::json result = RunText(text, race::InputPolicy::Idle, &code, &err);
    ASSERT_EQ(code, 0) << err;
    EXPECT_TRUE(result["finished"].get<bool>());
    EXPECT_NE(err.find(c.reported), std::string::npos) << err;
    for (const auto& e : result["entries"]) {
        ASSERT_TRUE(e["result"].is_number()) << e.dump();  // an infinite or NaN float is written as null
        EXPECT_GT(e["result"].get<double>(), 0.0) << e.dump();
        EXPECT_GE(e["missedTargets"].get<int>(), 0) << e.dump();
        EXPECT_LE(e["missedTargets"].get<int>(), 10) << e.dump();
    }
    // With clamped values the race must still take a plausible time, not end at once.
    EXPECT_GT(result["raceTime"].get<double>(), 60.0);
}

// In InfiniteNumbers, 1e300 fits a double but not a float, which is why the report speaks of inf.
// In HugeMissCounts, the third entry's own count is huge while its plan is [0, 0], so both sources
// of misses are tried. The integers used are the limits of a 32-bit int.
INSTANTIATE_TEST_SUITE_P(
    Records, HostileRecord,
    ::testing::Values(
        HostileCase{"HugeAttributesAndPower",
                    {{"/Opponents/1/attributes/Speed", "2147483647"},
                     {"/Opponents/2/attributes/Strenght", "9e18"},
                     {"/Opponents/0/attributes/AttributePower", "2147483647"},
                     {"/Opponents/0/attributes/HoldBreath", "2147483647"}},
                    "Opponents[0].attributes.AttributePower is 2147483647"},
        HostileCase{"NegativeNumbers",
                    {{"/Opponents/0/attributes/AttributePower", "-2147483648"},
                     {"/Opponents/1/attributes/Speed", "-9e18"},
                     {"/handicap", "-500"},
                     {"/Opponents/1/result", "-1"},
                     {"/Opponents/2/playerBehaviour/shootingTimeMin", "-30"}},
                    "handicap is -500"},
        HostileCase{"InfiniteNumbers",
                    {{"/minNPCPlainSpeed", "1e300"},
                     {"/minPlayerUphillSpeed", "-1e300"},
                     {"/Opponents/1/PersonalBest", "1e300"},
                     {"/Opponents/2/playerBehaviour/shootingTimeMax", "1e300"}},
                    "minNPCPlainSpeed is inf"},
        HostileCase{"HugeMissCounts",
                    {{"/Opponents/1/playerBehaviour/missedTargets", "[2147483647, -2147483648]"},
                     {"/Opponents/2/missedTargets", "2147483647"},
                     {"/Opponents/2/playerBehaviour/missedTargets", "[0, 0]"},
                     {"/Opponents/2/fakeSplitTimeData/missedTargets", "[2147483647, 2147483647, 2147483647]"}},
                    "Opponents[2].missedTargets is 2147483647"},
        HostileCase{"IndexesOutsideTheirTables",
                    {{"/Opponents/1/nationality", "2147483647"}, {"/Opponents/2/specialName", "-7"}},
                    "Opponents[1].nationality"},
        // Entries that leave out their attributes, plan and splits race on the defaults.
        HostileCase{"MissingEntries",
                    {{"/Opponents/1", "{}"}, {"/Opponents/2", "{\"opponentID\": 300, \"nationality\": -1}"}},
                    "Opponents[2].nationality is -1"}),
    [](const auto& info) { return std::string(info.param.name); });

// One computer skier who cannot finish is enough to hold the race open. The runner then stops at
// the limit, returns 1 and still writes a result, marked as not finished.
TEST(RaceRunner, ARaceThatCannotEndIsGivenUpAtItsTimeLimit) {
    struct Case {
        const char* name;
        std::function<void(nlohmann::json&)> spoil;
    };
    const Case cases[] = {
        // A computer skier that stays at its first range for good.
        {"endless shooting",
         [](nlohmann::json& r) {
             // Minimum and maximum are equal, so any time drawn between them outlasts the limit of
             // 400 s.
             r["Opponents"][1]["playerBehaviour"]["shootingTimeMin"] = 1e9;
             r["Opponents"][1]["playerBehaviour"]["shootingTimeMax"] = 1e9;
         }},
        // A computer skier that never leaves the start (nobody to race refuses to start instead).
        {"standing still",
         [](nlohmann::json& r) {
             // Only the computer speeds become 0, minimum and maximum alike. The local skier keeps
             // moving, so the race starts and has to wait.
             for (const char* k : {"minNPCPlainSpeed", "maxNPCPlainSpeed", "minNPCUphillSpeed", "maxNPCUphillSpeed",
                                   "minNPCDownHillSpeed", "maxNPCDownHillSpeed"})
                 r[k] = 0.0;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nlohmann::json record = race_test::MatchRecord(2, 1);
        c.spoil(record);
        int code = -1;
        std::string err;
        const nlohmann::json result = RunText(record.dump(), race::InputPolicy::Idle, &code, &err, 400.0f);
        EXPECT_EQ(code, 1) << err;
        EXPECT_FALSE(result["finished"].get<bool>());
        // These are simulated seconds, so the figure does not depend on how fast the machine runs
        // the test.
        EXPECT_NEAR(result["seconds"].get<double>(), 400.0, 1.0);
        EXPECT_NE(err.find("remote log: Race abandoned: it did not end within its time limit of 400 s"),
                  std::string::npos)
            << err;
        EXPECT_NE(err.find("fiveshot: the race did not end within its time limit of 400 s of game time"),
                  std::string::npos)
            << err;
    }
}

// Builds a temporary data folder with one spoiled track and points the engine at it. The race must
// report the refusal, look for the backup and still finish with real times.
TEST(RaceRunner, ABrokenTrackFileIsRefusedAndTheRaceRunsOnTheBackup) {
    namespace fs = std::filesystem;
    const fs::path shipped = FIVESHOT_SOURCE_DATA_DIR;
    testing_support::TempDir data;
    // Settings and resources are copied so that the race finds them under the new root while the
    // source data stays untouched.
    fs::copy(shipped / "settings", data / "settings", fs::copy_options::recursive);
    fs::copy(shipped / "resources", data / "resources", fs::copy_options::recursive);
    fs::create_directories(data / "tracks");
    // Besides the spoiled Sprint file this is the one track placed in the temporary folder; the
    // other shipped tracks are out of reach.
    fs::copy_file(shipped / "tracks/1_0_Individual.json", data / "tracks/1_0_Individual.json");
    // Starts from the shipped Sprint track, the one that arena 1, venue 0 and discipline 2 ask
    // for, so a single changed width is the reason for the refusal.
    nlohmann::json track = nlohmann::json::parse(std::ifstream(shipped / "tracks/1_0_Sprint.json"));
    track["shootingRanges"][0]["stands"][1]["width"] = 1000000000;  // an aim grid of 4e18 points
    data.WriteFile("tracks/1_0_Sprint.json", track.dump());
    // The destructor restores the data root even when an ASSERT leaves the test early. `root` is
    // declared after `data` and so is destroyed before it: the engine stops using the folder
    // before the folder goes away.
    struct DataRoot {
        explicit DataRoot(const fs::path& root) { engine::Paths::SetDataRoot(root); }
        ~DataRoot() { engine::Paths::Reset(); }
    } root(data.Path());

    int code = -1;
    std::string err;
    const nlohmann::json result = RunRace(race_test::MatchRecord(2, 2), race::InputPolicy::Idle, &code, &err);
    ASSERT_EQ(code, 0) << err;
    EXPECT_TRUE(result["finished"].get<bool>());
    // The report gives the range, the stand and the value, which shows that the spoiled file was
    // read and turned down, not merely missing.
    EXPECT_NE(err.find("remote log: Track refused: range 0 stand 1 width is 1000000000"), std::string::npos) << err;
    EXPECT_NE(err.find("remote log: TRACK in MatchInfo is NULL. Trying to get from playerManager"), std::string::npos);
    for (const auto& e : result["entries"]) EXPECT_GT(e["result"].get<float>(), 60.0f) << e.dump();
}

// The discipline's full field on one Mass start track: ten skiers of equal attributes and plans,
// so every computer lane should race like every other (the local skier, timed by its own
// shooting, stands apart). Fast skiers and clean shooting keep the race short.
class FullMassStartField : public ::testing::TestWithParam<std::pair<int, int>> {};

// Gives ten skiers the same attributes and plans, then compares each computer skier's time with
// the median of the nine.
TEST_P(FullMassStartField, OuterLanesRaceLikeTheInnerOnes) {
    const auto [arena, venue] = GetParam();
    nlohmann::json record = race_test::MatchRecord(4, 9, arena, venue);
    for (const char* ground : {"Plain", "Uphill", "DownHill"})
        for (const char* who : {"Player", "NPC"})
            for (const char* end : {"min", "max"}) {
                // Joins the parts into the record's twelve speed keys: "min", "Player" and "Plain"
                // give minPlayerPlainSpeed, which goes from 3.5 to 7.0. A key missing from the
                // record would read as null and make get<double>() throw.
                const std::string key = std::string(end) + who + ground + "Speed";
                record[key] = record[key].get<double>() * 2.0;
            }
    for (auto& entry : record["Opponents"]) {
        // Removes the steps of 500 in speed that MatchRecord gives the computer entries, which
        // would spread the lanes by themselves.
        entry["attributes"] = record["Opponents"][0]["attributes"];
        // The local entry has no plan, and indexing it without this check would add one.
        if (!entry.contains("playerBehaviour")) continue;
        entry["playerBehaviour"]["missedTargets"] = {0, 0, 0, 0};
        // A narrow span, so that drawn shooting times differ by at most two seconds per range.
        entry["playerBehaviour"]["shootingTimeMin"] = 10;
        entry["playerBehaviour"]["shootingTimeMax"] = 12;
    }
    int code = -1;
    std::string err;
    const nlohmann::json result = RunRace(record, race::InputPolicy::Idle, &code, &err);
    ASSERT_EQ(code, 0) << err;
    ASSERT_TRUE(result["finished"].get<bool>());
    ASSERT_EQ(result["entries"].size(), 10u);
    std::vector<float> times;
    for (const auto& e : result["entries"])
        if (!e["isUser"].get<bool>()) times.push_back(e["result"].get<float>());
    // The copy is sorted and `times` keeps its order, because the index there names the lane in
    // the failure message.
    std::vector<float> sorted = times;
    std::sort(sorted.begin(), sorted.end());
    // Of nine times this is the fifth, with four on either side. Unlike a mean, it barely moves
    // when one lane is far off. The check below allows 5 percent either way: a median of 300
    // accepts 285 to 315.
    const float median = sorted[sorted.size() / 2];
    // Shooting times and boosts are drawn, so results spread by some seconds; a lane that
    // missed its stand was off by half the race.
    for (size_t i = 0; i < times.size(); ++i)
        EXPECT_NEAR(times[i], median, 0.05f * median) << "lane " << i + 1 << " of " << result.dump();
}

// Reads the track folder to build the list of cases, so a new Mass start file is tested without an
// edit here.
std::vector<std::pair<int, int>> ShippedMassStartTracks() {
    std::vector<std::pair<int, int>> tracks;
    for (const auto& file :
         std::filesystem::directory_iterator(std::filesystem::path(FIVESHOT_SOURCE_DATA_DIR) / "tracks")) {
        int arena = 0, venue = 0;
        char discipline[32] = {};
        // The stem "1_0_Sprint" yields 1, 0 and "Sprint" and is dropped by the comparison; a stem
        // of another shape converts fewer than three parts. Reading at most 31 characters leaves
        // room for the terminating zero in the buffer of 32.
        if (std::sscanf(file.path().stem().string().c_str(), "%d_%d_%31s", &arena, &venue, discipline) == 3 &&
            std::string(discipline) == "MassStart")
            tracks.emplace_back(arena, venue);
    }
    // A directory is listed in no specified order; sorting keeps the order of the tests the same
    // on every machine.
    std::sort(tracks.begin(), tracks.end());
    return tracks;
}

INSTANTIATE_TEST_SUITE_P(ShippedTracks, FullMassStartField, ::testing::ValuesIn(ShippedMassStartTracks()),
                         [](const auto& info) {
                             // The words between the numbers keep names distinct: arena 1 with
                             // venue 12 and arena 11 with venue 2 would both read 112 without
                             // them.
                             return "Arena" + std::to_string(info.param.first) + "Venue" +
                                    std::to_string(info.param.second);
                         });

// Parsing does not need the file to exist: m.json is not created here. A refused input name must
// turn up in the error text.
TEST(RaceOptions, ParsesTheRunnersFlags) {
    std::string error;
    auto o = race::ParseRaceOptions({"--race", "m.json", "--seed", "42", "--input", "boost"}, &error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->file, "m.json");
    EXPECT_EQ(o->seed, 42u);
    EXPECT_EQ(o->input, race::InputPolicy::Boost);
    EXPECT_FALSE(race::ParseRaceOptions({"--race", "m.json", "--input", "wild"}, &error));
    EXPECT_NE(error.find("wild"), std::string::npos);
    // The race file is given, so the negative seed is what gets this refused; the next line shows
    // that a seed without --race is not enough.
    EXPECT_FALSE(race::ParseRaceOptions({"--seed", "-3", "--race", "m.json"}, &error));
    EXPECT_FALSE(race::ParseRaceOptions({"--seed", "7"}, &error));
}

}  // namespace
