#pragma once

#include "engine/math.h"
#include "race/discipline_data.h"
#include "race/game_state.h"

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace race {

// An axis-aligned volume [min, max] in world units.
struct TrackBox {
    engine::Vector3 min{0.0f};
    engine::Vector3 max{0.0f};
    float CenterX() const { return (min.x + max.x) * 0.5f; }
};

struct TrackTarget {
    engine::Vector3 origin{0.0f};  // the target's own position; the hit zone sits at a fixed offset from it
    engine::Vector3 center{0.0f};  // the aim grid's centre and the camera's goal
};

struct TrackStand {
    engine::Vector3 startingPoint{0.0f};
    engine::Vector3 shootingPosition{0.0f};
    int width = 0, height = 0, spacing = 0;
    std::vector<TrackTarget> targets;
};

struct TrackProximity {
    TrackBox box;
    int alert = 0;  // 0 any skier, 1 the local skier only, 2 computer skiers only
};

struct TrackRange {
    StageType stageType = StageType::STAND;
    engine::Vector3 position{0.0f};
    int width = 0, height = 0, bossSpacing = 0;
    std::vector<TrackProximity> proximity;
    std::vector<TrackStand> stands;  // index = start position (lane)
};

struct TrackSpot {
    engine::Vector3 pos{0.0f};
    float rotY = 0.0f;
};

// A track file (data/tracks/<arena>_<venue>_<Discipline>.json): the ground profile of the "Path"
// layer and every placed volume and point, in world units along +x. Keys:
//   "format" "track/1"; "type" the discipline number; "component" "Track" or "TutorialTrack";
//   "ground" {"profile": [[x, height], ...] ascending x, "zRange": [zMin, zMax]};
//   "spawner" {"spawnPoints": [[x, y, z], ...] by start position, "mainLane": [x, y, z]};
//   "startingLine", "checkpoints"[], "boostPickUps"[], "penaltyTriggers"[]: {"box": [x0, y0, z0, x1, y1, z1]};
//   "shootingRanges"[] {"stageType", "position", "width", "height", "bossSpacing",
//       "proximity"[] {"box", "alert"}, "stands"[] by lane {"startingPoint", "shootingPosition",
//       "width", "height", "spacing", "targets"[] {"origin", "center"}}};
//   "finishLine" {"box", "finishPositions"[] {"pos", "rotY"}}.
// tools/generate_tracks.py writes the shipped files and tools/validate_tracks.py checks them.
struct TrackAsset {
    std::string format;
    DisciplineType type = DisciplineType::Individual;
    std::string component = "Track";
    std::vector<engine::Vector2> groundProfile;  // (x, height), ascending x
    float zMin = 0, zMax = 0;
    std::vector<engine::Vector3> spawnPoints;
    engine::Vector3 mainLane{0.0f};
    TrackBox startingLine;
    std::vector<TrackBox> checkpoints;
    std::vector<TrackBox> boostPickUps;
    std::vector<TrackRange> shootingRanges;
    std::vector<TrackBox> penaltyTriggers;
    TrackBox finishLine;
    std::vector<TrackSpot> finishPositions;

    // Sane bounds of the format: a file beyond them is refused at load, whatever its layout.
    static constexpr float kMaxCoordinate = 1.0e6f;  // world units, every point and box
    static constexpr size_t kMaxProfilePoints = 100000;
    static constexpr size_t kMaxSpawnPoints = 64;  // also the finish positions
    static constexpr size_t kMaxVolumes = 1024;    // checkpoints, boost pick-ups, penalty volumes each
    static constexpr size_t kMaxRanges = 16;
    static constexpr size_t kMaxStands = 64;     // per range
    static constexpr size_t kMaxProximity = 16;  // per range
    static constexpr size_t kMaxTargets = 16;    // per stand
    static constexpr int kMaxAimGrid = 50;       // half-width and half-height of an aim grid, in points
    static constexpr int kMaxAimSpacing = 1000;  // grid spacing, in hundredths of a world unit

    // Reads a track file. A file that breaks the format (a value of the wrong type, a stage type,
    // proximity alert or discipline that does not exist, a point beyond the sane range, a size or
    // count beyond the bounds above) gives no track and the reason; nothing is thrown.
    static std::shared_ptr<TrackAsset> FromJson(const nlohmann::json& json, std::string* error = nullptr);

    // Layout rules a race relies on: ranges in order along the track with a stand per spawn
    // point and targets on every stand, level ground under the stands, a finish after the last
    // range with spots beyond the line, penalty volumes after each range exactly when the
    // discipline pays misses with loops. Empty when the track is sound.
    std::vector<std::string> Validate(const DisciplineData* discipline) const;

private:
    // The first way the values read break the format's bounds, or empty.
    std::string FormatProblem() const;
};

}  // namespace race
