#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/physics.h"
#include "race/game_data_holder.h"
#include "race/arenas_holder.h"
#include "race/game_events.h"
#include "race/race_runner.h"
#include "race_records.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace {

struct RunCase {
    int discipline;
    int computers;
};

class RaceRunnerTest : public ::testing::TestWithParam<RunCase> {};

nlohmann::json RunRace(const nlohmann::json& record, race::InputPolicy input, int* code, std::string* errText = nullptr) {
    testing_support::LogCapture quiet(true);
    testing_support::TempDir dir;
    const auto file = dir / "match.json";
    std::ofstream(file) << record.dump();
    race::RaceRunOptions options;
    options.file = file.string();
    options.seed = 7;
    options.input = input;
    std::ostringstream out, err;
    *code = race::RunRaceFromFile(options, out, err);
    if (errText) *errText = err.str();
    return out.str().empty() ? nlohmann::json() : nlohmann::json::parse(out.str());
}

TEST_P(RaceRunnerTest, EverySpawnedSkierFinishes) {
    const RunCase c = GetParam();
    int code = -1;
    std::string err;
    nlohmann::json result = RunRace(race_test::MatchRecord(c.discipline, c.computers), race::InputPolicy::Idle, &code, &err);
    ASSERT_EQ(code, 0) << err;
    EXPECT_TRUE(result["finished"].get<bool>());
    ASSERT_EQ(result["entries"].size(), static_cast<size_t>(c.computers + 1));
    for (size_t i = 0; i < result["entries"].size(); ++i) {
        const auto& e = result["entries"][i];
        EXPECT_EQ(e["position"].get<int>(), static_cast<int>(i));
        if (e["isUser"].get<bool>() || c.discipline != 1) {
            EXPECT_GT(e["result"].get<float>(), 60.0f) << e.dump();
        }
    }
    EXPECT_GT(result["seconds"].get<double>(), result["raceTime"].get<double>() * 0.5);
}

INSTANTIATE_TEST_SUITE_P(Disciplines, RaceRunnerTest,
                         ::testing::Values(RunCase{1, 3}, RunCase{2, 3}, RunCase{3, 3}, RunCase{4, 3}),
                         [](const auto& info) { return "Discipline" + std::to_string(info.param.discipline); });

}  // namespace

namespace {

TEST(RaceRunner, UnreadableInputFailsWithoutARace) {
    testing_support::TempDir dir;
    struct Case {
        const char* content;  // null: no file at all
        const char* message;
    };
    const Case cases[] = {{nullptr, "cannot read"}, {"not json at all", "not JSON"}, {"", "empty"},
                          {"{\"Opponents\": 5}", "Opponents"}};
    for (const Case& c : cases) {
        race::RaceRunOptions options;
        options.file = (dir / "record.json").string();
        std::filesystem::remove(options.file);
        if (c.content) std::ofstream(options.file) << c.content;
        std::ostringstream out, err;
        EXPECT_EQ(race::RunRaceFromFile(options, out, err), 2) << err.str();
        EXPECT_TRUE(out.str().empty());
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
    }
}

TEST(RaceRunner, RecordNamingNoTrackRacesOnTheBackup) {
    nlohmann::json record = race_test::MatchRecord(2, 2, 99, 5);
    int code = -1;
    std::string err;
    nlohmann::json result = RunRace(record, race::InputPolicy::Idle, &code, &err);
    ASSERT_EQ(code, 0) << err;
    EXPECT_NE(err.find("TRACK in MatchInfo is NULL"), std::string::npos);
    for (const auto& e : result["entries"]) EXPECT_GT(e["result"].get<float>(), 0.0f);
}

TEST(RaceRunner, BoostingLocalSkierFinishesSoonerAndTheSameSeedRepeats) {
    const nlohmann::json record = race_test::MatchRecord(2, 2);
    int code = -1;
    const nlohmann::json idle = RunRace(record, race::InputPolicy::Idle, &code);
    ASSERT_EQ(code, 0);
    const nlohmann::json again = RunRace(record, race::InputPolicy::Idle, &code);
    EXPECT_EQ(idle.dump(), again.dump()) << "one seed, one race";
    const nlohmann::json boost = RunRace(record, race::InputPolicy::Boost, &code);
    ASSERT_EQ(code, 0);
    EXPECT_LT(boost["entries"][0]["result"].get<float>(), idle["entries"][0]["result"].get<float>());
}

TEST(RaceRunner, IndividualOpponentsKeepTheServersResults) {
    int code = -1;
    const nlohmann::json result = RunRace(race_test::MatchRecord(1, 3), race::InputPolicy::Idle, &code);
    ASSERT_EQ(code, 0);
    for (int i = 1; i <= 3; ++i) EXPECT_FLOAT_EQ(result["entries"][i]["result"].get<float>(), 900.0f + static_cast<float>(i - 1));
}

TEST(RaceOptions, ParsesTheRunnersFlags) {
    std::string error;
    auto o = race::ParseRaceOptions({"--race", "m.json", "--seed", "42", "--input", "boost"}, &error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->file, "m.json");
    EXPECT_EQ(o->seed, 42u);
    EXPECT_EQ(o->input, race::InputPolicy::Boost);
    EXPECT_FALSE(race::ParseRaceOptions({"--race", "m.json", "--input", "wild"}, &error));
    EXPECT_NE(error.find("wild"), std::string::npos);
    EXPECT_FALSE(race::ParseRaceOptions({"--seed", "-3", "--race", "m.json"}, &error));
    EXPECT_FALSE(race::ParseRaceOptions({"--seed", "7"}, &error));
}

}  // namespace
