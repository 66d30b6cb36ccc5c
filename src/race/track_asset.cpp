#include "race/track_asset.h"

#include "race/json_reader.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace race {

namespace {

void ReadVec3(JsonReader& r, const char* key, engine::Vector3& out, std::string& error) {
    std::vector<float> v;
    if (!r.Find(key)) return;
    r.Read(key, v);
    if (v.size() != 3) {
        if (error.empty()) error = std::string("\"") + key + "\" is not three numbers";
        return;
    }
    out = engine::Vector3(v[0], v[1], v[2]);
}

void ReadBox(JsonReader& r, TrackBox& box, std::string& error) {
    std::vector<float> v;
    r.Read("box", v);
    if (v.size() != 6) {
        if (error.empty()) error = "a \"box\" is not six numbers";
        return;
    }
    box.min = engine::Vector3(std::min(v[0], v[3]), std::min(v[1], v[4]), std::min(v[2], v[5]));
    box.max = engine::Vector3(std::max(v[0], v[3]), std::max(v[1], v[4]), std::max(v[2], v[5]));
}

}  // namespace

std::shared_ptr<TrackAsset> TrackAsset::FromJson(const nlohmann::json& json, std::string* errorOut) {
    if (!json.is_object()) {
        if (errorOut) *errorOut = "track is not a JSON object";
        return nullptr;
    }
    auto t = std::make_shared<TrackAsset>();
    std::string error;
    JsonReader r(json, "track");
    r.Read("format", t->format);
    int type = static_cast<int>(t->type);
    r.Read("type", type);
    t->type = static_cast<DisciplineType>(type);
    r.Read("component", t->component);

    struct Ground { std::vector<engine::Vector2> profile; float zMin = 0, zMax = 0; };
    Ground ground;
    r.ReadObject("ground", ground, [&](JsonReader& g, Ground& out) {
        const nlohmann::json* profile = g.Find("profile");
        if (profile && !profile->is_array()) {
            if (error.empty()) error = "ground profile is not an array";
            return;
        }
        if (profile && profile->size() > kMaxProfilePoints) {
            if (error.empty()) error = "ground profile has more than " + std::to_string(kMaxProfilePoints) + " points";
            return;
        }
        if (profile) {
            for (const auto& p : *profile) {
                if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) {
                    if (error.empty()) error = "ground profile point is not two numbers";
                    return;
                }
                out.profile.emplace_back(JsonReader::ToFloat(p[0].get<double>()), JsonReader::ToFloat(p[1].get<double>()));
            }
        }
        std::vector<float> z;
        g.Read("zRange", z);
        if (g.Find("zRange") && z.size() != 2 && error.empty()) error = "\"zRange\" is not two numbers";
        if (z.size() == 2) {
            out.zMin = std::min(z[0], z[1]);
            out.zMax = std::max(z[0], z[1]);
        }
    });
    t->groundProfile = ground.profile;
    t->zMin = ground.zMin;
    t->zMax = ground.zMax;

    struct Spawner { std::vector<engine::Vector3> points; engine::Vector3 lane{0.0f}; };
    Spawner spawner;
    r.ReadObject("spawner", spawner, [&](JsonReader& s, Spawner& out) {
        const nlohmann::json* points = s.Find("spawnPoints");
        if (points && !points->is_array()) {
            if (error.empty()) error = "\"spawnPoints\" is not an array";
            return;
        }
        if (points && points->size() > kMaxSpawnPoints) {
            if (error.empty()) error = "more than " + std::to_string(kMaxSpawnPoints) + " spawn points";
            return;
        }
        if (points) {
            for (const auto& p : *points) {
                if (!p.is_array() || p.size() != 3 || !p[0].is_number() || !p[1].is_number() || !p[2].is_number()) {
                    if (error.empty()) error = "spawn point is not three numbers";
                    return;
                }
                out.points.emplace_back(JsonReader::ToFloat(p[0].get<double>()), JsonReader::ToFloat(p[1].get<double>()),
                                        JsonReader::ToFloat(p[2].get<double>()));
            }
        }
        ReadVec3(s, "mainLane", out.lane, error);
    });
    t->spawnPoints = spawner.points;
    t->mainLane = spawner.lane;

    r.ReadObject("startingLine", t->startingLine, [&](JsonReader& b, TrackBox& box) { ReadBox(b, box, error); });
    auto boxes = [&](const char* key, std::vector<TrackBox>& out) {
        r.ReadList(key, out, [&](JsonReader& b, TrackBox& box) { ReadBox(b, box, error); });
    };
    boxes("checkpoints", t->checkpoints);
    boxes("boostPickUps", t->boostPickUps);
    boxes("penaltyTriggers", t->penaltyTriggers);

    r.ReadList("shootingRanges", t->shootingRanges, [&](JsonReader& rr, TrackRange& range) {
        int stage = 0;
        rr.Read("stageType", stage);
        range.stageType = static_cast<StageType>(stage);
        ReadVec3(rr, "position", range.position, error);
        rr.Read("width", range.width);
        rr.Read("height", range.height);
        rr.Read("bossSpacing", range.bossSpacing);
        rr.ReadList("proximity", range.proximity, [&](JsonReader& p, TrackProximity& prox) {
            ReadBox(p, prox.box, error);
            p.Read("alert", prox.alert);
        });
        rr.ReadList("stands", range.stands, [&](JsonReader& s, TrackStand& stand) {
            ReadVec3(s, "startingPoint", stand.startingPoint, error);
            ReadVec3(s, "shootingPosition", stand.shootingPosition, error);
            s.Read("width", stand.width);
            s.Read("height", stand.height);
            s.Read("spacing", stand.spacing);
            s.ReadList("targets", stand.targets, [&](JsonReader& tr, TrackTarget& target) {
                ReadVec3(tr, "origin", target.origin, error);
                ReadVec3(tr, "center", target.center, error);
            });
        });
    });

    struct Finish { TrackBox box; std::vector<TrackSpot> spots; };
    Finish finish;
    r.ReadObject("finishLine", finish, [&](JsonReader& f, Finish& out) {
        ReadBox(f, out.box, error);
        f.ReadList("finishPositions", out.spots, [&](JsonReader& s, TrackSpot& spot) {
            ReadVec3(s, "pos", spot.pos, error);
            s.Read("rotY", spot.rotY);
        });
    });
    t->finishLine = finish.box;
    t->finishPositions = finish.spots;

    if (!r.Ok() && error.empty()) error = r.Error();
    if (error.empty()) error = t->FormatProblem();
    if (!error.empty()) {
        if (errorOut) *errorOut = error;
        return nullptr;
    }
    return t;
}

std::string TrackAsset::FormatProblem() const {
    auto finite = [](const engine::Vector3& v) {
        return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) && std::fabs(v.x) <= kMaxCoordinate &&
               std::fabs(v.y) <= kMaxCoordinate && std::fabs(v.z) <= kMaxCoordinate;
    };
    auto count = [](const std::string& what, size_t n, size_t most) {
        return n > most ? what + " holds " + std::to_string(n) + ", more than " + std::to_string(most) : std::string();
    };
    auto size = [](const std::string& what, int value, int most) {
        return value < 0 || value > most
                   ? what + " is " + std::to_string(value) + ", outside 0 to " + std::to_string(most)
                   : std::string();
    };
    const auto type_ = static_cast<int>(type);
    if (type_ < 1 || type_ > 4) return "track type " + std::to_string(type_) + " is no discipline";
    for (const auto& p : groundProfile)
        if (!finite(engine::Vector3(p.x, p.y, 0.0f))) return "a ground profile point lies beyond the sane range";
    if (!finite(engine::Vector3(zMin, zMax, 0.0f))) return "the ground's z range lies beyond the sane range";
    for (const auto& p : spawnPoints)
        if (!finite(p)) return "a spawn point lies beyond the sane range";
    if (!finite(mainLane)) return "the main lane lies beyond the sane range";
    auto boxOk = [&](const TrackBox& b) { return finite(b.min) && finite(b.max); };
    if (!boxOk(startingLine) || !boxOk(finishLine)) return "a line's box lies beyond the sane range";
    for (const auto* list : {&checkpoints, &boostPickUps, &penaltyTriggers}) {
        if (std::string e = count("a volume list", list->size(), kMaxVolumes); !e.empty()) return e;
        for (const auto& b : *list)
            if (!boxOk(b)) return "a volume's box lies beyond the sane range";
    }
    if (std::string e = count("the finish line's positions", finishPositions.size(), kMaxSpawnPoints); !e.empty()) return e;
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
        for (const std::string& e : {size(name + " width", range.width, kMaxAimGrid),
                                     size(name + " height", range.height, kMaxAimGrid),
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
            for (const std::string& e : {size(sn + " width", stand.width, kMaxAimGrid),
                                         size(sn + " height", stand.height, kMaxAimGrid),
                                         size(sn + " spacing", stand.spacing, kMaxAimSpacing),
                                         count(sn + " targets", stand.targets.size(), kMaxTargets)})
                if (!e.empty()) return e;
            if (!finite(stand.startingPoint) || !finite(stand.shootingPosition)) return sn + " lies beyond the sane range";
            for (const TrackTarget& target : stand.targets)
                if (!finite(target.origin) || !finite(target.center)) return sn + " has a target beyond the sane range";
        }
    }
    return {};
}

std::vector<std::string> TrackAsset::Validate(const DisciplineData* discipline) const {
    std::vector<std::string> problems;
    auto problem = [&](std::string text) { problems.push_back(std::move(text)); };

    if (groundProfile.size() < 2) problem("ground profile has fewer than two points");
    for (size_t i = 1; i < groundProfile.size(); ++i)
        if (!(groundProfile[i].x > groundProfile[i - 1].x)) problem("ground profile x is not ascending at point " + std::to_string(i));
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
    float lastX = -INFINITY;
    for (size_t i = 0; i < shootingRanges.size(); ++i) {
        const auto& range = shootingRanges[i];
        const std::string name = "range " + std::to_string(i);
        if (!(range.position.x > lastX)) problem(name + " is not after the previous range along the track");
        lastX = range.position.x;
        if (range.stageType != StageType::STAND && range.stageType != StageType::PRONE) problem(name + " has an unknown stage type");
        if (range.stands.size() < spawnPoints.size()) problem(name + " has fewer stands than spawn points");
        if (range.proximity.empty()) problem(name + " has no proximity volume");
        for (size_t s = 0; s < range.stands.size(); ++s) {
            const auto& stand = range.stands[s];
            const std::string sn = name + " stand " + std::to_string(s);
            if (stand.targets.empty()) problem(sn + " has no targets");
            if (!(stand.shootingPosition.x - stand.startingPoint.x >= 2.0f))
                problem(sn + " stops less than 2 units before its shooting position");
            if (!levelAt(stand.startingPoint.x - 1.0f, stand.shootingPosition.x + 6.0f)) problem(sn + " does not stand on level ground");
        }
    }
    if (!(finishLine.min.x > lastX)) problem("the finish line is not after the last range");
    if (finishPositions.empty()) problem("the finish line has no finish positions");
    for (const auto& spot : finishPositions)
        if (!(spot.pos.x > finishLine.max.x)) problem("a finish position is not beyond the finish line");
    float endH = 0;
    for (const auto& spot : finishPositions)
        if (!heightAt(spot.pos.x, endH)) problem("a finish position has no ground below it");
    if (!shootingRanges.empty() && !shootingRanges.front().stands.empty() &&
        startingLine.max.x >= shootingRanges.front().stands.front().startingPoint.x)
        problem("the starting line is not before the first range");

    if (discipline) {
        if (discipline->disciplineType != type) problem("track type differs from the discipline settings");
        const bool laps = discipline->penaltyType == PenaltyType::PenaltyLap;
        if (laps) {
            // One penalty volume after each range, past the glide out of the stand and before the next range.
            for (size_t i = 0; i < shootingRanges.size(); ++i) {
                const float from = shootingRanges[i].position.x + 5.0f;
                // A next range without stands (already reported above) ends the stretch at its position.
                float to = finishLine.min.x;
                if (i + 1 < shootingRanges.size()) {
                    const TrackRange& next = shootingRanges[i + 1];
                    to = next.stands.empty() ? next.position.x : next.stands.front().startingPoint.x;
                }
                const auto n = std::count_if(penaltyTriggers.begin(), penaltyTriggers.end(),
                                             [&](const TrackBox& b) { return b.min.x > from && b.max.x < to; });
                if (n != 1) problem("range " + std::to_string(i) + " is not followed by exactly one penalty volume");
            }
            if (penaltyTriggers.size() != shootingRanges.size()) problem("penalty volumes do not match the ranges");
        } else if (!penaltyTriggers.empty()) {
            problem("a time-penalty discipline carries penalty volumes");
        }
    }
    return problems;
}

}  // namespace race
