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

std::string RunPinned(const PinnedRace& pin) {
    testing_support::LogCapture quiet(true);
    testing_support::TempDir dir;
    const auto file = dir.WriteFile("match.json", race_test::MatchRecord(pin.discipline, pin.computers).dump());
    std::string error;
    auto options = race::ParseRaceOptions({"--race", file.string(), "--seed", pin.seed, "--input", pin.policy}, &error);
    EXPECT_TRUE(options) << error;
    if (!options) return {};
    race::GameEvents::Clear();
    std::ostringstream out, err;
    EXPECT_EQ(race::RunRaceFromFile(*options, out, err), 0) << err.str();
    race::GameEvents::Clear();
    return out.str();
}

class PinnedRaceTest : public ::testing::TestWithParam<PinnedRace> {};

TEST_P(PinnedRaceTest, WholeOutputIsUnchanged) {
    const PinnedRace& pin = GetParam();
    EXPECT_EQ(RunPinned(pin), std::string(pin.output) + "\n");
}

const PinnedRace kPinned[] = {
    {"SprintBoost", 2, 2, "3", "boost",
     "{\"entries\":[{\"opponentID\":100,\"isUser\":true,\"position\":0,\"result\":231.5321807861328,\"missedTargets\":"
     "0},{\"opponentID\":200,\"isUser\":false,\"position\":1,\"result\":264.1791687011719,\"missedTargets\":1},{"
     "\"opponentID\":201,\"isUser\":false,\"position\":2,\"result\":247.07154846191406,\"missedTargets\":1}],\"place\":"
     "1,\"seconds\":301.53333333338776,\"raceTime\":264.1941833496094,\"finished\":true}"},
    {"IndividualIdle", 1, 1, "7", "idle",
     "{\"entries\":[{\"opponentID\":100,\"isUser\":true,\"position\":0,\"result\":429.9530944824219,\"missedTargets\":"
     "0},{\"opponentID\":200,\"isUser\":false,\"position\":1,\"result\":900.0,\"missedTargets\":2}],\"place\":1,"
     "\"seconds\":482.79999999988956,\"raceTime\":429.9681091308594,\"finished\":true}"},
    {"PursuitMissOne", 3, 1, "2", "miss:1",
     "{\"entries\":[{\"opponentID\":100,\"isUser\":true,\"position\":0,\"result\":348.8369140625,\"missedTargets\":4},{"
     "\"opponentID\":200,\"isUser\":false,\"position\":1,\"result\":471.386474609375,\"missedTargets\":4}],\"place\":1,"
     "\"seconds\":531.7833333331783,\"raceTime\":471.4014892578125,\"finished\":true}"},
    {"MassStartClean", 4, 1, "4", "clean",
     "{\"entries\":[{\"opponentID\":100,\"isUser\":true,\"position\":0,\"result\":325.3643493652344,\"missedTargets\":"
     "0},{\"opponentID\":200,\"isUser\":false,\"position\":1,\"result\":470.5409851074219,\"missedTargets\":4}],"
     "\"place\":1,\"seconds\":530.9833333331791,\"raceTime\":470.5559997558594,\"finished\":true}"},
};

INSTANTIATE_TEST_SUITE_P(Races, PinnedRaceTest, ::testing::ValuesIn(kPinned),
                         [](const auto& info) { return std::string(info.param.name); });

// A race's outcome is its record's, its seed's and its input's alone: a race run earlier in the
// same process (a player's previous match) leaves nothing behind that moves it. The shot's ray
// starts at the shaken camera, so a shake seeded by anything of the process would.
TEST(PinnedRaceRepeat, ASecondRunInTheSameProcessGivesTheSameOutput) {
    const PinnedRace& pin = kPinned[std::size(kPinned) - 1];
    const std::string first = RunPinned(pin);
    EXPECT_EQ(RunPinned(pin), first);
}

}  // namespace
