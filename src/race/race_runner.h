#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace race {

// How the runner drives the local skier (see RaceInputPolicy): `idle` leaves every range to the
// automatic shot; `boost` keeps the boost pressed wherever the skier may boost; `clean` hits
// every target; `miss:K` misses K shots per range on purpose; `best` boosts and shoots clean.
// In the order of RaceInputPolicy::Kind.
enum class InputPolicy { Idle, Boost, Clean, Miss, Best };

struct RaceRunOptions {
    std::string file;              // the match record in the server's JSON form
    std::optional<uint32_t> seed;  // the random source's seed (0 when not given)
    InputPolicy input = InputPolicy::Idle;
    int missesPerRange = 0;  // K of `miss:K`
    // The race gives itself up after the time limit of its settings ("RaceScene" race.timeLimit,
    // or this value when set); `maxSeconds` only stops a run whose race scene never started.
    std::optional<float> raceTimeLimit;
    double maxSeconds = 4 * 3600.0;  // game seconds after which an unfinished race is given up
    // Called before every frame (a window reads its events and shows the last frame here);
    // false ends the run as given up.
    std::function<bool()> betweenFrames;
    // Called once when the run ends, while the race scene still stands.
    std::function<void()> atEnd;
};

// Reads `--race FILE [--seed N] [--input POLICY]` from the options of the race mode.
std::optional<RaceRunOptions> ParseRaceOptions(const std::vector<std::string>& args, std::string* error);

// Runs the race scene from the match record in `options.file` as the match flow would after
// loading its track (the backup track when the key names none), frame by frame at 1/60 s, and
// writes one JSON object to `out` when every spawned skier has finished: per entry `opponentID`,
// `isUser`, `position`, `result`, `missedTargets`, then `place` (the local entry's 1-based place
// in result order, as the match end reports it), `seconds` (game seconds simulated),
// `raceTime` (the race clock) and `finished`. Returns 0 when the race finished, 1 when it was
// given up (it passed its time limit, written to `err`), 2 when the file or record could not
// be read or the race refused to start (its local entry cannot be spawned; the reason goes to
// `err` and nothing to `out`).
int RunRaceFromFile(const RaceRunOptions& options, std::ostream& out, std::ostream& err);

}  // namespace race
