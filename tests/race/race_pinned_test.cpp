// Whole outputs of a few races, pinned: every entry's place, result and misses, the simulated
// seconds and the race clock. Work on the simulation's speed must leave them as they are to the
// last digit; a change of the race's rules or settings moves them on purpose, and then they are
// written down again from a run of `fiveshot --headless --fast --race FILE --seed N --input P`.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "race/game_events.h"
#include "race/race_runner.h"
#include "race_records.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace {

struct PinnedRace {
    const char* name;
    int discipline;
    int computers;
    const char* seed;
    const char* policy;
    const char* output;
};

class PinnedRaceTest : public ::testing::TestWithParam<PinnedRace> {};

TEST_P(PinnedRaceTest, WholeOutputIsUnchanged) {
    const PinnedRace& pin = GetParam();
    testing_support::LogCapture quiet(true);
    testing_support::TempDir dir;
    const auto file = dir.WriteFile("match.json", race_test::MatchRecord(pin.discipline, pin.computers).dump());
    std::string error;
    auto options =
        race::ParseRaceOptions({"--race", file.string(), "--seed", pin.seed, "--input", pin.policy}, &error);
    ASSERT_TRUE(options) << error;
    race::GameEvents::Clear();
    std::ostringstream out, err;
    EXPECT_EQ(race::RunRaceFromFile(*options, out, err), 0) << err.str();
    race::GameEvents::Clear();
    EXPECT_EQ(out.str(), std::string(pin.output) + "\n");
}

const PinnedRace kPinned[] = {
    {"SprintBoost", 2, 2, "3", "boost",
     "{\"entries\":[{\"opponentID\":100,\"isUser\":true,\"position\":0,\"result\":233.38929748535156,\"missedTargets\":0},{\"opponentID\":200,\"isUser\":false,\"position\":1,\"result\":456.0035095214844,\"missedTargets\":1},{\"opponentID\":201,\"isUser\":false,\"position\":2,\"result\":412.0706481933594,\"missedTargets\":1}],\"place\":1,\"seconds\":515.5666666665264,\"raceTime\":456.0185241699219,\"finished\":true}"},
    {"IndividualIdle", 1, 1, "7", "idle",
     "{\"entries\":[{\"opponentID\":100,\"isUser\":true,\"position\":0,\"result\":439.8370361328125,\"missedTargets\":0},{\"opponentID\":200,\"isUser\":false,\"position\":1,\"result\":900.0,\"missedTargets\":2}],\"place\":1,\"seconds\":495.93333333321095,\"raceTime\":439.85205078125,\"finished\":true}"},
    {"PursuitMissOne", 3, 1, "2", "miss:1",
     "{\"entries\":[{\"opponentID\":100,\"isUser\":true,\"position\":0,\"result\":479.39990234375,\"missedTargets\":4},{\"opponentID\":200,\"isUser\":false,\"position\":1,\"result\":847.108642578125,\"missedTargets\":4}],\"place\":1,\"seconds\":947.449999999467,\"raceTime\":847.1236572265625,\"finished\":true}"},
    {"MassStartClean", 4, 1, "4", "clean",
     "{\"entries\":[{\"opponentID\":100,\"isUser\":true,\"position\":0,\"result\":409.31915283203125,\"missedTargets\":0},{\"opponentID\":200,\"isUser\":false,\"position\":1,\"result\":853.6626586914063,\"missedTargets\":4}],\"place\":1,\"seconds\":956.2666666661256,\"raceTime\":853.6776733398438,\"finished\":true}"},
};

INSTANTIATE_TEST_SUITE_P(Races, PinnedRaceTest, ::testing::ValuesIn(kPinned),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
