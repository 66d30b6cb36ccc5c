// A Sprint race of one local and nine computer skiers at a fixed 1/60 s frame, run headless
// through the race runner. Reports how many times faster than real time the race simulates, by
// the wall clock and by the process's CPU time (the figure that holds on a busy machine), and the
// process's peak resident memory.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "race/race_runner.h"

namespace {

// Builds the whole input of the race in memory: the limits of the course and speeds, then one
// entry per skier.
nlohmann::json SprintRecord() {
    nlohmann::json attrs = {{"Speed", 6000},         {"Strenght", 6000},
                            {"Aerodynamics", 6000},  {"Stamina", 6000},
                            {"maxBoostSpeed", 6000}, {"BoostStartingCapacity", 6000},
                            {"BoostPickUp", 6000},   {"ShootingStand", 6000},
                            {"ShootingProne", 6000}, {"HearthRateSlowdown", 6000},
                            {"HoldBreath", 6000},    {"AttributePower", 55000}};
    nlohmann::json record = {
        {"Discipline", 2},
        {"trackInfo", {{"arenaID", 3}, {"venueID", 1}, {"discipline", 2}}},
        {"maxNpcPowerDifference", 1000},
        {"maxAttributePower", 12000},
        {"minPlayerPlainSpeed", 3.5},
        {"maxPlayerPlainSpeed", 4.2},
        {"minNPCPlainSpeed", 3.0},
        {"maxNPCPlainSpeed", 4.5},
        {"minPlayerUphillSpeed", 2.5},
        {"maxPlayerUphillSpeed", 3.2},
        {"minNPCUphillSpeed", 2.0},
        {"maxNPCUphillSpeed", 3.5},
        {"minPlayerDownHillSpeed", 4.5},
        {"maxPlayerDownHillSpeed", 5.2},
        {"minNPCDownHillSpeed", 4.0},
        {"maxNPCDownHillSpeed", 5.5},
    };
    // The local skier comes first and is the one entry with isUser true; all its attributes stay
    // at the shared values.
    nlohmann::json opponents = nlohmann::json::array();
    opponents.push_back({{"isUser", true}, {"opponentID", 1}, {"attributes", attrs}});
    for (int i = 0; i < 9; ++i) {
        nlohmann::json a = attrs;
        // Runs from 4000 to 7200 in steps of 400, around the local skier's 6000: five are slower,
        // the sixth (i = 5) is equal and three are faster.
        a["Speed"] = 4000 + 400 * i;
        opponents.push_back(
            {{"isUser", false},
             {"opponentID", 10 + i},
             {"attributes", a},
             {"playerBehaviour",
              {{"shootingTimeMin", 20}, {"shootingTimeMax", 35}, {"missedTargets", {i % 3, (i + 1) % 3}}}}});
    }
    record["Opponents"] = opponents;
    return record;
}

void BM_SprintRace(benchmark::State& state) {
    const auto file = std::filesystem::temp_directory_path() / "fiveshot_bench_sprint.json";
    // The stream is a temporary, destroyed at the end of this statement, so the file is flushed
    // and closed before the race opens it.
    std::ofstream(file) << SprintRecord().dump();
    engine::Log::SetEnabled(false);
    double simulated = 0, wall = 0, cpu = 0;
    for (auto _ : state) {
        race::RaceRunOptions options;
        options.file = file.string();
        // The same seed in each iteration keeps the repeats comparable.
        options.seed = 1;
        // Fresh streams for each race, because out is parsed below as a single JSON document and a
        // second one appended to it would not parse.
        std::ostringstream out, err;
        const auto start = std::chrono::steady_clock::now();
        // std::clock counts the processor time of all the process's threads, so it can run faster
        // than the wall clock if the race uses several, and slower when other programs hold the
        // processor.
        const std::clock_t cpuStart = std::clock();
        const int code = race::RunRaceFromFile(options, out, err);
        cpu += static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // SkipWithError does not leave the loop by itself; the break keeps the output of a failed
        // race from being parsed.
        if (code != 0) {
            state.SkipWithError("the race did not finish");
            break;
        }
        simulated += nlohmann::json::parse(out.str())["seconds"].get<double>();
    }
    std::filesystem::remove(file);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["simulated_s"] = simulated / static_cast<double>(state.iterations());
    // A ratio of totals, not a mean of ratios: 600 simulated seconds in 2 s of wall time give 300.
    // The test avoids dividing by zero.
    state.counters["x_realtime"] = wall > 0 ? simulated / wall : 0;
    state.counters["x_realtime_cpu"] = cpu > 0 ? simulated / cpu : 0;
    // Linux gives ru_maxrss in kilobytes. It is the peak of the whole process so far, so
    // benchmarks run earlier in the same process count too.
    state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

BENCHMARK(BM_SprintRace)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
