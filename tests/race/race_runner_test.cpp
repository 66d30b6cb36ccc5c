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
