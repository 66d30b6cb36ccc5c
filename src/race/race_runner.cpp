/*
 * Plays one race from a match record file and writes the outcome as a single JSON object.
 * ParseRaceOptions turns the command line into RaceRunOptions; RunRaceFromFile then reads the
 * record, installs its own race services, publishes the record with its track, loads the race
 * scene and steps the runtime while a scripted policy drives the local skier. The record is shared
 * state: the results are read back from its entries once the loop ends. Whatever was installed
 * globally must be in place before the scene load, and the tear-down comes last because the report
 * still reads the scene.
 */
#include "race/race_runner.h"

#include "engine/assets.h"
#include "engine/log.h"
#include "engine/physics.h"
#include "engine/random.h"
#include "engine/runtime.h"
#include "engine/scene_manager.h"
#include "race/finish_line.h"
#include "race/game_events.h"
#include "race/gameplay_manager.h"
#include "race/local_player.h"
#include "race/match_info.h"
#include "race/match_results.h"
#include "race/race_input_policy.h"
#include "race/race_scene_builder.h"
#include "race/race_services.h"
#include "race/skier_input.h"
#include "race/spawner.h"
#include "race/track.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>

namespace race {

namespace {

// The step is fixed, so game time advances by the same amount however long a frame takes to
// compute.
constexpr double kFrame = 1.0 / 60.0;

std::shared_ptr<const nlohmann::json> LoadTrack(const std::string& key, std::string* error) {
    // The load is asynchronous, so it is polled here until done, which makes the call blocking. A
    // null load skips the loop and is reported as "no load"; `error` is written only on failure
    // and may be null.
    auto load = engine::Assets::LoadTrackAsync(key);
    while (load && !load->IsDone()) engine::Assets::Poll();
    if (!load || !load->Succeeded()) {
        if (error) *error = load ? load->Error() : "no load";
        return nullptr;
    }
    return std::make_shared<const nlohmann::json>(load->Json());
}

// The runner stands in for the player object: it keeps the backup track and passes reports on.
class RunnerServices : public RaceServices {
public:
    explicit RunnerServices(std::ostream& err) : err_(err) {}
    void LogEngineError(const std::string& text) override { err_ << "remote log: " << text << "\n"; }
    bool HasPlayerManager() const override { return true; }
    // Automation has no menus: a race that gives up stays put and the runner reports it.
    void ShowScene(const std::string& /*name*/) override {}
    // The race asks for the backup track only when the record's track is refused, so it is read
    // then, once: a race on its own track never parses it. No other load is pending in a runner's
    // race, so finishing the load here moves no other.
    std::shared_ptr<const nlohmann::json> BackupTrack() const override {
        if (!backupRead_) {
            // Set before the load, so a failed read is remembered as null and not tried again on
            // the next call.
            backupRead_ = true;
            backup_ = LoadTrack(MatchInfo::TrackAssetKey(1, 0, DisciplineType::Individual), nullptr);
        }
        return backup_;
    }

private:
    std::ostream& err_;
    mutable bool backupRead_ = false;
    mutable std::shared_ptr<const nlohmann::json> backup_;
};

bool AllFinished(const GameplayManager* manager) {
    if (!manager || !manager->track) return false;
    Spawner* spawner = manager->track->spawner.Get();
    // Before the skiers are spawned there is nobody to wait for; without this check the empty loop
    // below would report a finished race on the first frame.
    if (!spawner || spawner->created.empty()) return false;
    for (const auto& h : spawner->created) {
        const Player* p = h.Get();
        // A handle whose skier no longer exists does not hold the race up.
        if (p && p->playerState != GameState::FINISHED) return false;
    }
    return true;
}

}  // namespace

std::optional<RaceRunOptions> ParseRaceOptions(const std::vector<std::string>& args, std::string* error) {
    RaceRunOptions o;
    auto fail = [&](const std::string& e) -> std::optional<RaceRunOptions> {
        if (error) *error = e;
        return std::nullopt;
    };
    // An option's value is consumed with ++i, and arguments that match no option are skipped:
    // "--race a.json --other --seed 7" gives file a.json and seed 7. A repeated option keeps its
    // last value.
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "--race") {
            if (!hasValue) return fail("--race needs a file");
            o.file = args[++i];
        } else if (a == "--seed") {
            if (!hasValue) return fail("--seed needs a number");
            const std::string& v = args[++i];
            char* end = nullptr;
            const unsigned long n = std::strtoul(v.c_str(), &end, 10);
            // strtoul accepts a leading minus and wraps the number round, and an empty text leaves
            // `end` on the terminator just as a good number does, so both are checked apart from
            // trailing characters such as in "12x".
            if (v.empty() || *end != '\0' || v[0] == '-') return fail("--seed needs a whole number, got " + v);
            o.seed = static_cast<uint32_t>(n);
        } else if (a == "--input") {
            if (!hasValue) return fail("--input needs a policy");
            const std::string& v = args[++i];
            const std::optional<RaceInputPolicy> policy = RaceInputPolicy::Parse(v);
            if (!policy) return fail("unknown input policy " + v + " (idle, boost, clean, best, miss:K)");
            // The cast goes by number, so both enums must keep the same order: "miss:2" parses to
            // kind 3, which is Miss here too, with 2 misses per range.
            o.input = static_cast<InputPolicy>(policy->kind);
            o.missesPerRange = policy->misses;
        }
    }
    if (o.file.empty()) return fail("--race needs a file");
    return o;
}

// Never inlined into its caller, even across files at link time: profiles and instruction counts of
// a race process tell the race apart from the process around it by this function.
[[gnu::noinline]] int RunRaceFromFile(const RaceRunOptions& options, std::ostream& out, std::ostream& err) {
    std::ifstream in(options.file, std::ios::binary);
    if (!in) {
        err << "fiveshot: cannot read match record " << options.file << "\n";
        return 2;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    std::shared_ptr<MatchInfo> info = MatchInfo::FromJson(text.str(), &error);
    if (!info) {
        err << "fiveshot: " << (error.empty() ? "the match record is empty" : error) << "\n";
        return 2;
    }
    // Seeded before the scene is built, so random draws made during the build repeat from run to
    // run as well.
    engine::Random::InitState(options.seed.value_or(0));

    std::unique_ptr<engine::Runtime> own;
    // A runtime that already exists is borrowed; otherwise one is made for this run. `own` later
    // decides which kind of tear-down applies.
    if (!engine::Runtime::Current()) own = std::make_unique<engine::Runtime>();
    engine::Runtime& runtime = engine::Runtime::Get();

    RunnerServices services(err);
    // Kept for two uses: the local loadout is applied from these services, not from the runner's,
    // and they must be restored before `services`, a local, goes out of scope.
    RaceServices* previous = &RaceServices::Current();
    RaceServices::SetCurrent(&services);
    info->ApplyLocalLoadout(*previous);
    info->trackToSpawn = LoadTrack(info->TrackAssetKey(), &error);
    // A missing track does not end the run; the race goes on and can ask the services for the
    // backup track.
    if (!info->trackToSpawn) err << "fiveshot: track " << info->TrackAssetKey() << ": " << error << "\n";
    // The scene's build function below is handed only the scene, not the record, so the record has
    // to be published before the load.
    MatchInfo::instance = info;

    engine::SceneManager& scenes = runtime.scenes();
    if (!scenes.IsRegistered(RaceSceneBuilder::kSceneName))
        scenes.RegisterScene(RaceSceneBuilder::kSceneName, RaceSceneBuilder::kBuildIndex,
                             [](engine::Scene& scene) { RaceSceneBuilder::Build(scene); });
    scenes.LoadSceneAsync(RaceSceneBuilder::kSceneName);

    RaceInputPolicy policy(static_cast<RaceInputPolicy::Kind>(options.input), options.missesPerRange);
    SkierInput input;
    // A borrowed runtime's clock may already be running, so the limit is measured from here:
    // starting at 120 s with a maximum of 14400 s, the loop stops at 14520 s.
    const double start = runtime.unscaledTime();
    bool finished = false;
    bool abandoned = false;
    while (runtime.unscaledTime() - start < options.maxSeconds) {
        // The manager appears only once the scene has been built; until then the loop just runs
        // frames, and `maxSeconds` is what bounds the wait.
        if (GameplayManager* manager = GameplayManager::instance()) {
            if (options.raceTimeLimit) manager->sceneSettings.raceTimeLimit = *options.raceTimeLimit;
            if (manager->raceAbandoned) {
                abandoned = true;
                break;
            }
            if (manager->raceRefused) break;
            // Automation has no menus to go back to: the race stays until every skier is in.
            if (Track* track = manager->track.Get())
                if (FinishLine* finish = track->finishLine.Get()) finish->handsOver = false;
            // The controls are looked up once they exist, not on every frame.
            if (!input.shooting() || !input.boost()) input = SkierInput::OfCurrentRace();
            // The policy acts before the frame is run, so its input is there for that frame.
            policy.Drive(input);
        }
        if (options.betweenFrames && !options.betweenFrames()) break;
        runtime.Frame(kFrame);
        // Checked right after the frame, so a race completed by the last frame within the limit
        // still counts as finished.
        if (AllFinished(GameplayManager::instance())) {
            finished = true;
            break;
        }
    }
    if (options.atEnd) options.atEnd();
    // Read before the tear-down, which either runs one more frame or destroys the runtime.
    const double seconds = runtime.unscaledTime() - start;
    GameplayManager* manager = GameplayManager::instance();
    const auto tearDown = [&] {
        RaceServices::SetCurrent(previous);
        if (!own) {
            // The unload is asynchronous, so a borrowed runtime is given one more frame to work on
            // it.
            scenes.UnloadSceneAsync(RaceSceneBuilder::kSceneName);
            runtime.Frame(kFrame);
        } else {
            own.reset();
            // Physics and the game events are reached through static calls, not through the
            // runtime, so they are reset separately, after the runtime has gone.
            engine::Physics::Reset();
            GameEvents::Clear();
        }
    };
    if (manager && manager->raceRefused) {
        // The reason is stored in the manager, so it is printed before the tear-down.
        err << "fiveshot: " << manager->refusal << "\n";
        tearDown();
        return 2;
    }
    if (!finished) {
        if (abandoned)
            err << "fiveshot: the race did not end within its time limit of " << manager->sceneSettings.raceTimeLimit
                << " s of game time\n";
        else err << "fiveshot: the race did not end within " << options.maxSeconds << " s of game time\n";
    }

    nlohmann::ordered_json result;
    result["entries"] = nlohmann::ordered_json::array();
    // Entries are written in the record's order, not by finishing place. An unfinished race is
    // reported too, with `finished` false and exit code 1.
    for (const auto& entry : info->Opponents) {
        nlohmann::ordered_json e;
        e["opponentID"] = entry->opponentID;
        e["isUser"] = entry->isUser;
        e["position"] = entry->position;
        e["result"] = entry->result;
        e["missedTargets"] = entry->missedTargets;
        result["entries"].push_back(e);
    }
    // Where the player finished, as the match end reports it.
    std::vector<std::shared_ptr<OpponentInfo>> ordered = info->Opponents;
    // Works on a copy of the list, so the record keeps its own order; the entries themselves are
    // shared.
    result["place"] = SortAndStand(ordered).place;
    result["seconds"] = seconds;
    result["raceTime"] = manager ? manager->CurrentRaceTime() : 0.0f;
    result["finished"] = finished;
    out << result.dump() << std::endl;
    tearDown();
    return finished ? 0 : 1;
}

}  // namespace race
