/*
 * Turns a track's JSON into a TrackAsset and judges the result at two depths. FromJson reads the
 * JSON into plain file structs, lets Builder convert them while checking list lengths, and then
 * has FormatProblem check kinds, counts and ranges; a fault at any stage gives null and one
 * message. Validate is a separate pass over a built asset, which collects every problem it finds
 * in the course itself, such as order along x, level ground and penalty volumes.
 */
#include "race/track_asset.h"

#include "engine/json_fields.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace race {

namespace {

// Numbers beyond a field's range saturate, so that the record's own checks see (and report) them.
constexpr engine::OutOfRange kRange = engine::OutOfRange::Saturate;

// The file's own layout. A point or box is a list of numbers, checked for its length when the
// track is built; the two long point lists are kept as they came and taken apart below.
using Numbers = std::vector<float>;

// The optional tells an absent key from a bad one: without "origin" the asset's default stays,
// while an empty list is refused as not three numbers.
struct TargetFile {
    std::optional<Numbers> origin, center;
    FIVESHOT_FIELDS(TargetFile, origin, center)
};

struct StandFile {
    std::optional<Numbers> startingPoint, shootingPosition;
    int width = 0, height = 0, spacing = 0;
    std::vector<TargetFile> targets;
    FIVESHOT_FIELDS(StandFile, startingPoint, shootingPosition, width, height, spacing, targets)
};

// The box is not optional here: left out, it stays an empty list, which Builder::Box refuses.
struct ProximityFile {
    Numbers box;
    int alert = 0;
    FIVESHOT_FIELDS(ProximityFile, box, alert)
};

struct RangeFile {
    int stageType = 0;
    std::optional<Numbers> position;
    int width = 0, height = 0, bossSpacing = 0;
    std::vector<ProximityFile> proximity;
    std::vector<StandFile> stands;
    FIVESHOT_FIELDS(RangeFile, stageType, position, width, height, bossSpacing, proximity, stands)
};

struct BoxFile {
    Numbers box;
    FIVESHOT_FIELDS(BoxFile, box)
};

struct SpotFile {
    std::optional<Numbers> pos;
    float rotY = 0.0f;
    FIVESHOT_FIELDS(SpotFile, pos, rotY)
};

struct FinishFile {
    Numbers box;
    std::vector<SpotFile> finishPositions;
    FIVESHOT_FIELDS(FinishFile, box, finishPositions)
};

// The profile stays raw JSON so that its length can be checked before any point is converted. Left
// out, it is null and the track gets no profile points.
struct GroundFile {
    nlohmann::json profile;
    std::optional<Numbers> zRange;
    FIVESHOT_FIELDS(GroundFile, profile, zRange)
};

struct SpawnerFile {
    nlohmann::json spawnPoints;
    std::optional<Numbers> mainLane;
    FIVESHOT_FIELDS(SpawnerFile, spawnPoints, mainLane)
};

// The initial values stand in for missing keys, so a file without "type" is read as Individual.
// The starting and finish lines may be absent, but one that is present must carry a full box.
struct TrackFile {
    std::string format;
    int type = static_cast<int>(DisciplineType::Individual);
    std::string component = "Track";
    GroundFile ground;
    SpawnerFile spawner;
    std::optional<BoxFile> startingLine;
    std::vector<BoxFile> checkpoints;
    std::vector<BoxFile> boostPickUps;
    std::vector<BoxFile> penaltyTriggers;
    std::vector<RangeFile> shootingRanges;
    std::optional<FinishFile> finishLine;
    FIVESHOT_FIELDS(TrackFile, format, type, component, ground, spawner, startingLine, checkpoints, boostPickUps,
                    penaltyTriggers, shootingRanges, finishLine)
};

// A number beyond the float range reads as infinity of its sign, which the sane range refuses.
float ToFloat(double value) {
    // The bounds are tested before the cast, because converting a double outside float's range is
    // undefined behaviour in C++. For example, 1e300 becomes infinity here and FormatProblem then
    // refuses it.
    constexpr double top = static_cast<double>(std::numeric_limits<float>::max());
    if (value > top) return std::numeric_limits<float>::infinity();
    if (value < -top) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

// Builds the track from its file, keeping the first fault of the layout in `error`.
class Builder {
public:
    explicit Builder(std::string& error) : error_(error) {}

    // Later faults never replace the first, so building can go on after a failure and the message
    // still names the earliest one.
    void Fail(std::string reason) {
        if (error_.empty()) error_ = std::move(reason);
    }

    // An absent value leaves `out` untouched, and so does a list of the wrong length, which also
    // records a fault. The key serves only the message.
    void Vec3(const char* key, const std::optional<Numbers>& v, engine::Vector3& out) {
        if (!v) return;
        if (v->size() != 3) return Fail(std::string("\"") + key + "\" is not three numbers");
        out = engine::Vector3((*v)[0], (*v)[1], (*v)[2]);
    }

    // The two corners may come in any order and are sorted per axis: 5, 0, 2, 1, 3, 0 gives min
    // (1, 0, 0) and max (5, 3, 2). The order checks in Validate rely on min not exceeding max.
    void Box(const Numbers& v, TrackBox& box) {
        if (v.size() != 6) return Fail("a \"box\" is not six numbers");
        box.min = engine::Vector3(std::min(v[0], v[3]), std::min(v[1], v[4]), std::min(v[2], v[5]));
        box.max = engine::Vector3(std::max(v[0], v[3]), std::max(v[1], v[4]), std::max(v[2], v[5]));
    }

    // The result has one box per file entry, in the same order. A faulty entry keeps its default
    // box, but the recorded fault makes FromJson drop the whole track.
    std::vector<TrackBox> Boxes(const std::vector<BoxFile>& files) {
        std::vector<TrackBox> out(files.size());
        for (std::size_t i = 0; i < files.size(); ++i) Box(files[i].box, out[i]);
        return out;
    }

    void Ground(const GroundFile& g, TrackAsset& t) {
        if (!g.profile.is_null()) {
            if (!g.profile.is_array()) return Fail("ground profile is not an array");
            // The size is tested before the loop, so an oversized list costs no conversion or
            // storage.
            if (g.profile.size() > TrackAsset::kMaxProfilePoints)
                return Fail("ground profile has more than " + std::to_string(TrackAsset::kMaxProfilePoints) +
                            " points");
            for (const auto& p : g.profile) {
                if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
                    return Fail("ground profile point is not two numbers");
                // Points converted before a bad one stay in the asset; that does no harm, since
                // FromJson returns null once a fault is recorded.
                t.groundProfile.emplace_back(ToFloat(p[0].get<double>()), ToFloat(p[1].get<double>()));
            }
        }
        if (!g.zRange) return;
        if (g.zRange->size() != 2) return Fail("\"zRange\" is not two numbers");
        // The two ends may come in either order; afterwards zMin is not above zMax, as the spawn
        // point check in Validate needs.
        t.zMin = std::min((*g.zRange)[0], (*g.zRange)[1]);
        t.zMax = std::max((*g.zRange)[0], (*g.zRange)[1]);
    }

    // Works like Ground: null means no points, the count is checked first, and the first bad point
    // ends the method, so mainLane is then not read either.
    void Spawner(const SpawnerFile& s, TrackAsset& t) {
        if (!s.spawnPoints.is_null()) {
            if (!s.spawnPoints.is_array()) return Fail("\"spawnPoints\" is not an array");
            if (s.spawnPoints.size() > TrackAsset::kMaxSpawnPoints)
                return Fail("more than " + std::to_string(TrackAsset::kMaxSpawnPoints) + " spawn points");
            for (const auto& p : s.spawnPoints) {
                if (!p.is_array() || p.size() != 3 || !p[0].is_number() || !p[1].is_number() || !p[2].is_number())
                    return Fail("spawn point is not three numbers");
                t.spawnPoints.emplace_back(ToFloat(p[0].get<double>()), ToFloat(p[1].get<double>()),
                                           ToFloat(p[2].get<double>()));
            }
        }
        Vec3("mainLane", s.mainLane, t.mainLane);
    }

    // Copies one range with its nested volumes, stands and targets. Sizes and kinds are taken over
    // unchecked, since FormatProblem tests them before the asset is handed out.
    TrackRange Range(const RangeFile& file) {
        TrackRange range;
        // The cast accepts any number; FormatProblem later refuses all but STAND and PRONE.
        range.stageType = static_cast<StageType>(file.stageType);
        Vec3("position", file.position, range.position);
        range.width = file.width;
        range.height = file.height;
        range.bossSpacing = file.bossSpacing;
        for (const ProximityFile& p : file.proximity) {
            // The reference holds only until the next emplace_back on the same vector, which may
            // move the elements, so each entry is filled completely before another is added.
            TrackProximity& prox = range.proximity.emplace_back();
            Box(p.box, prox.box);
            prox.alert = p.alert;
        }
        for (const StandFile& s : file.stands) {
            // Adding targets below grows only this stand's own vector, so `stand` stays valid
            // throughout the inner loop.
            TrackStand& stand = range.stands.emplace_back();
            Vec3("startingPoint", s.startingPoint, stand.startingPoint);
            Vec3("shootingPosition", s.shootingPosition, stand.shootingPosition);
            stand.width = s.width;
            stand.height = s.height;
            stand.spacing = s.spacing;
            for (const TargetFile& tf : s.targets) {
                TrackTarget& target = stand.targets.emplace_back();
                Vec3("origin", tf.origin, target.origin);
                Vec3("center", tf.center, target.center);
            }
        }
        return range;
    }

private:
    // Refers to the caller's string, which must outlive the Builder.
    std::string& error_;
};

}  // namespace

// Returns the asset, or null with a reason in `errorOut` if the caller gave one. On success
// `errorOut` is not written, so callers should go by the pointer and not by the text.
std::shared_ptr<TrackAsset> TrackAsset::FromJson(const nlohmann::json& json, std::string* errorOut) {
    if (!json.is_object()) {
        if (errorOut) *errorOut = "track is not a JSON object";
        return nullptr;
    }
    engine::JsonResult<TrackFile> read = engine::JsonFields::FromJson<TrackFile>(json, engine::KeyMatch::Exact, kRange);
    if (read.Failed() || !read.HasValue()) {
        if (errorOut) *errorOut = "track: " + read.error;
        return nullptr;
    }
    // A reference into `read`, which therefore has to stay alive until the build is done.
    const TrackFile& file = *read.value;
    auto t = std::make_shared<TrackAsset>();
    std::string error;
    Builder build(error);
    t->format = file.format;
    t->type = static_cast<DisciplineType>(file.type);
    t->component = file.component;
    build.Ground(file.ground, *t);
    build.Spawner(file.spawner, *t);
    if (file.startingLine) build.Box(file.startingLine->box, t->startingLine);
    t->checkpoints = build.Boxes(file.checkpoints);
    t->boostPickUps = build.Boxes(file.boostPickUps);
    t->penaltyTriggers = build.Boxes(file.penaltyTriggers);
    // File order is kept. It gives the numbers in messages such as "range 0", and Validate expects
    // it to run along the track.
    for (const RangeFile& range : file.shootingRanges) t->shootingRanges.push_back(build.Range(range));
    if (file.finishLine) {
        build.Box(file.finishLine->box, t->finishLine);
        for (const SpotFile& s : file.finishLine->finishPositions) {
            TrackSpot& spot = t->finishPositions.emplace_back();
            build.Vec3("pos", s.pos, spot.pos);
            spot.rotY = s.rotY;
        }
    }
    // A track is shipped data, not a server record: a value of the wrong kind refuses the file.
    if (read.passedOver > 0) build.Fail("track: " + read.firstPassedOver);
    // A fault found while building takes precedence, since the values checked here could then be
    // half filled.
    if (error.empty()) error = t->FormatProblem();
    if (!error.empty()) {
        if (errorOut) *errorOut = error;
        return nullptr;
    }
    return t;
}

// Returns the first fault found, or an empty string when there is none. It checks only what can be
// judged value by value; how the parts lie relative to each other is left to Validate.
std::string TrackAsset::FormatProblem() const {
    auto finite = [](const engine::Vector3& v) {
        return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) && std::fabs(v.x) <= kMaxCoordinate &&
               std::fabs(v.y) <= kMaxCoordinate && std::fabs(v.z) <= kMaxCoordinate;
    };
    // Gives a message when the list is too long and an empty string otherwise, so a caller can
    // test and return the same value.
    auto count = [](const std::string& what, size_t n, size_t most) {
        return n > most ? what + " holds " + std::to_string(n) + ", more than " + std::to_string(most) : std::string();
    };
    // Both ends are allowed, so 0 passes and -1 does not.
    auto size = [](const std::string& what, int value, int most) {
        return value < 0 || value > most
                   ? what + " is " + std::to_string(value) + ", outside 0 to " + std::to_string(most)
                   : std::string();
    };
    const auto type_ = static_cast<int>(type);
    // The type came from a plain cast of the file's number, so it can hold a value that is no
    // enumerator.
    if (type_ < 1 || type_ > 4) return "track type " + std::to_string(type_) + " is no discipline";
    for (const auto& p : groundProfile)
        if (!finite(engine::Vector3(p.x, p.y, 0.0f))) return "a ground profile point lies beyond the sane range";
    // The two z limits travel in one vector merely to reuse the coordinate check.
    if (!finite(engine::Vector3(zMin, zMax, 0.0f))) return "the ground's z range lies beyond the sane range";
    for (const auto& p : spawnPoints)
        if (!finite(p)) return "a spawn point lies beyond the sane range";
    if (!finite(mainLane)) return "the main lane lies beyond the sane range";
    auto boxOk = [&](const TrackBox& b) { return finite(b.min) && finite(b.max); };
    if (!boxOk(startingLine) || !boxOk(finishLine)) return "a line's box lies beyond the sane range";
    // The three lists share a limit and their messages, so a message does not tell which list was
    // at fault.
    for (const auto* list : {&checkpoints, &boostPickUps, &penaltyTriggers}) {
        if (std::string e = count("a volume list", list->size(), kMaxVolumes); !e.empty()) return e;
        for (const auto& b : *list)
            if (!boxOk(b)) return "a volume's box lies beyond the sane range";
    }
    // Finish positions share the limit of the spawn points.
    if (std::string e = count("the finish line's positions", finishPositions.size(), kMaxSpawnPoints); !e.empty())
        return e;
    for (const auto& spot : finishPositions)
        if (!finite(spot.pos) || !std::isfinite(spot.rotY)) return "a finish position lies beyond the sane range";
    if (std::string e = count("the shooting ranges", shootingRanges.size(), kMaxRanges); !e.empty()) return e;
    for (size_t i = 0; i < shootingRanges.size(); ++i) {
        const TrackRange& range = shootingRanges[i];
        const std::string name = "range " + std::to_string(i);
        const auto stage = static_cast<int>(range.stageType);
        if (stage != static_cast<int>(StageType::STAND) && stage != static_cast<int>(StageType::PRONE))
            return name + " has the unknown stage type " + std::to_string(stage);
        if (!finite(range.position)) return name + " lies beyond the sane range";
        // All five texts are built before the loop starts, and the first that is not empty is
        // returned, so width is reported ahead of height and so on.
        for (const std::string& e :
             {size(name + " width", range.width, kMaxAimGrid), size(name + " height", range.height, kMaxAimGrid),
              size(name + " bossSpacing", range.bossSpacing, kMaxAimSpacing),
              count(name + " proximity", range.proximity.size(), kMaxProximity),
              count(name + " stands", range.stands.size(), kMaxStands)})
            if (!e.empty()) return e;
        for (const TrackProximity& p : range.proximity) {
            if (p.alert < 0 || p.alert > 2) return name + " has the unknown proximity alert " + std::to_string(p.alert);
            if (!boxOk(p.box)) return name + " has a proximity box beyond the sane range";
        }
        for (size_t s = 0; s < range.stands.size(); ++s) {
            const TrackStand& stand = range.stands[s];
            const std::string sn = name + " stand " + std::to_string(s);
            for (const std::string& e :
                 {size(sn + " width", stand.width, kMaxAimGrid), size(sn + " height", stand.height, kMaxAimGrid),
                  size(sn + " spacing", stand.spacing, kMaxAimSpacing),
                  count(sn + " targets", stand.targets.size(), kMaxTargets)})
                if (!e.empty()) return e;
            if (!finite(stand.startingPoint) || !finite(stand.shootingPosition))
                return sn + " lies beyond the sane range";
            for (const TrackTarget& target : stand.targets)
                if (!finite(target.origin) || !finite(target.center)) return sn + " has a target beyond the sane range";
        }
    }
    return {};
}

// Collects all problems instead of stopping at the first; an empty list means none was found. It
// has to cope with empty lists and points out of order, because it carries on after reporting
// them. Without a discipline the penalty checks are skipped.
std::vector<std::string> TrackAsset::Validate(const DisciplineData* discipline) const {
    std::vector<std::string> problems;
    auto problem = [&](std::string text) { problems.push_back(std::move(text)); };

    if (groundProfile.size() < 2) problem("ground profile has fewer than two points");
    // Equal x values are reported too, since heightAt divides by the distance between neighbouring
    // points.
    for (size_t i = 1; i < groundProfile.size(); ++i)
        if (!(groundProfile[i].x > groundProfile[i - 1].x))
            problem("ground profile x is not ascending at point " + std::to_string(i));
    // Finds the ground height at x by linear interpolation: between (0, 0) and (10, 4), x = 5
    // gives 2. Outside the profile it answers false and leaves h alone.
    auto heightAt = [&](float x, float& h) {
        for (size_t i = 0; i + 1 < groundProfile.size(); ++i) {
            const auto a = groundProfile[i], b = groundProfile[i + 1];
            if (x >= a.x && x <= b.x) {
                h = a.y + (b.y - a.y) * ((x - a.x) / (b.x - a.x));
                return true;
            }
        }
        return false;
    };
    // Heights run straight between profile points, so equal heights at both ends and at every
    // point between them prove the whole stretch flat. The comparison is exact: the slightest
    // slope counts as not level.
    auto levelAt = [&](float x0, float x1) {
        float h0 = 0, h1 = 0;
        if (!heightAt(x0, h0) || !heightAt(x1, h1)) return false;
        for (const auto& p : groundProfile)
            if (p.x > x0 && p.x < x1 && p.y != h0) return false;
        return h0 == h1;
    };

    if (spawnPoints.empty()) problem("no spawn points");
    for (const auto& s : spawnPoints) {
        float h = 0;
        if (!heightAt(s.x, h)) problem("a spawn point has no ground below it");
        if (s.z < zMin || s.z > zMax) problem("a spawn point lies outside the ground's width");
    }
    if (shootingRanges.empty()) problem("no shooting range");
    // Starts below any finite x, so the first range always passes the order check.
    float lastX = -INFINITY;
    for (size_t i = 0; i < shootingRanges.size(); ++i) {
        const auto& range = shootingRanges[i];
        const std::string name = "range " + std::to_string(i);
        if (!(range.position.x > lastX)) problem(name + " is not after the previous range along the track");
        lastX = range.position.x;
        if (range.stageType != StageType::STAND && range.stageType != StageType::PRONE)
            problem(name + " has an unknown stage type");
        if (range.stands.size() < spawnPoints.size()) problem(name + " has fewer stands than spawn points");
        if (range.proximity.empty()) problem(name + " has no proximity volume");
        for (size_t s = 0; s < range.stands.size(); ++s) {
            const auto& stand = range.stands[s];
            const std::string sn = name + " stand " + std::to_string(s);
            if (stand.targets.empty()) problem(sn + " has no targets");
            // Measured along x only: a start at 100 with a shooting position at 101.5 leaves 1.5
            // and is reported. A stand facing the wrong way gives a negative distance and is
            // reported as well.
            if (!(stand.shootingPosition.x - stand.startingPoint.x >= 2.0f))
                problem(sn + " stops less than 2 units before its shooting position");
            // The level stretch reaches past both points: a start at 100 and a shooting position
            // at 104 need flat ground from 99 to 110.
            if (!levelAt(stand.startingPoint.x - 1.0f, stand.shootingPosition.x + 6.0f))
                problem(sn + " does not stand on level ground");
        }
    }
    // lastX now holds the position of the last range in the list, or minus infinity if there are
    // no ranges.
    if (!(finishLine.min.x > lastX)) problem("the finish line is not after the last range");
    if (finishPositions.empty()) problem("the finish line has no finish positions");
    for (const auto& spot : finishPositions)
        if (!(spot.pos.x > finishLine.max.x)) problem("a finish position is not beyond the finish line");
    // Only the answer of heightAt matters here; the height itself is not used.
    float endH = 0;
    for (const auto& spot : finishPositions)
        if (!heightAt(spot.pos.x, endH)) problem("a finish position has no ground below it");
    // Both emptiness tests must come first, because front() on an empty vector is undefined. Only
    // the first stand of the first range is compared.
    if (!shootingRanges.empty() && !shootingRanges.front().stands.empty() &&
        startingLine.max.x >= shootingRanges.front().stands.front().startingPoint.x)
        problem("the starting line is not before the first range");

    if (discipline) {
        if (discipline->disciplineType != type) problem("track type differs from the discipline settings");
        const bool laps = discipline->penaltyType == PenaltyType::PenaltyLap;
        if (laps) {
            // One penalty volume after each range, past the glide out of the stand and before the next range.
            for (size_t i = 0; i < shootingRanges.size(); ++i) {
                // With this range at 200 and the next range's first stand starting at 260, a
                // volume must lie strictly within 205 to 260: one from 210 to 230 counts, one from
                // 203 to 220 does not.
                const float from = shootingRanges[i].position.x + 5.0f;
                // A next range without stands (already reported above) ends the stretch at its position.
                float to = finishLine.min.x;
                // The last range has no successor, so its stretch ends at the near side of the
                // finish line.
                if (i + 1 < shootingRanges.size()) {
                    const TrackRange& next = shootingRanges[i + 1];
                    to = next.stands.empty() ? next.position.x : next.stands.front().startingPoint.x;
                }
                const auto n = std::count_if(penaltyTriggers.begin(), penaltyTriggers.end(),
                                             [&](const TrackBox& b) { return b.min.x > from && b.max.x < to; });
                if (n != 1) problem("range " + std::to_string(i) + " is not followed by exactly one penalty volume");
            }
            // Catches volumes outside every stretch: two ranges with one volume each and a third
            // volume ahead of the first range pass the loop, but 3 differs from 2.
            if (penaltyTriggers.size() != shootingRanges.size()) problem("penalty volumes do not match the ranges");
        } else if (!penaltyTriggers.empty()) {
            problem("a time-penalty discipline carries penalty volumes");
        }
    }
    return problems;
}

}  // namespace race
