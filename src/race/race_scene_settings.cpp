/*
 * Turns the "RaceScene" settings asset into the flat record of values the scene uses. Load reads
 * the asset and hands its JSON to FromJson, which seeds nested group records with the record's
 * defaults, overwrites them with what the asset carries, then copies them back into the flat
 * record. A new setting therefore needs a field in its group, its name in that group's field list,
 * a place in the seeding and a line in the copy back.
 */
#include "race/race_scene_settings.h"

#include "engine/assets.h"
#include "engine/json_fields.h"
#include "engine/log.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace race {

namespace {

// Numbers beyond a field's range saturate, so that the record's own checks see (and report) them.
constexpr engine::OutOfRange kRange = engine::OutOfRange::Saturate;

// The asset groups its values by what they set; each group is a record of its own here.
struct Vec3Field {
    // Kept as a list rather than a vector type, so that the number of values can be checked after
    // reading; empty means the asset gave none.
    std::vector<float> position;
    FIVESHOT_FIELDS(Vec3Field, position)
};

struct SkierGroup {
    float distanceToGround = 0;
    float rotationSpeed = 0;
    float shootingAnimationStartDistance = 0;
    float enterRangeEventDelay = 0;
    float leaveRangeEventDelay = 0;
    std::vector<float> colliderSize;
    FIVESHOT_FIELDS(SkierGroup, distanceToGround, rotationSpeed, shootingAnimationStartDistance, enterRangeEventDelay,
                    leaveRangeEventDelay, colliderSize)
};

struct CameraGroup {
    Vec3Field cameraOffset;
    std::vector<float> rigRotation;
    float timeToZoomIn = 0;
    float timeToChangeTarget = 0;
    float shootingZoom = 0;
    float normalZoom = 0;
    FIVESHOT_FIELDS(CameraGroup, cameraOffset, rigRotation, timeToZoomIn, timeToChangeTarget, shootingZoom, normalZoom)
};

struct ShootingGroup {
    float automaticShootTime = 0;
    int shotsPerRange = 0;
    float pauseAfterLastShot = 0;
    FIVESHOT_FIELDS(ShootingGroup, automaticShootTime, shotsPerRange, pauseAfterLastShot)
};

struct PenaltyGroup {
    int segmentDuration = 0;
    FIVESHOT_FIELDS(PenaltyGroup, segmentDuration)
};

struct RaceGroup {
    float timeLimit = 0;
    FIVESHOT_FIELDS(RaceGroup, timeLimit)
};

struct SceneAsset {
    SkierGroup skier;
    CameraGroup camera;
    ShootingGroup shooting;
    PenaltyGroup penalty;
    RaceGroup race;
    FIVESHOT_FIELDS(SceneAsset, skier, camera, shooting, penalty, race)
};

// Takes over exactly three numbers and otherwise leaves `out` as it was: [1, 2, 3] replaces a
// default, while [1, 2] or an empty list keeps it.
void SetVec3(const std::vector<float>& v, engine::Vector3& out) {
    if (v.size() == 3) out = engine::Vector3(v[0], v[1], v[2]);
}

}  // namespace

RaceSceneSettings RaceSceneSettings::FromJson(const nlohmann::json& json) {
    RaceSceneSettings s;
    // An asset whose top level is an array, a number or null gives the plain defaults, without a
    // log line.
    if (!json.is_object()) return s;
    // Each group starts from the current settings, so a key the asset leaves out (or carries with
    // a value of the wrong kind) keeps its default.
    SceneAsset asset;
    // The seeding goes by position, so it must follow the order in which the group declares its
    // fields; two floats swapped here would still compile. The vector lists start empty, which
    // makes SetVec3 keep their defaults.
    asset.skier = {s.distanceToGround,     s.rotationSpeed,        s.shootingAnimationStartDistance,
                   s.enterRangeEventDelay, s.leaveRangeEventDelay, {}};
    asset.camera = {{}, {}, s.timeToZoomIn, s.timeToChangeTarget, s.shootingZoom, s.normalZoom};
    asset.shooting = {s.automaticShootTime, s.shotsPerRange, s.pauseAfterLastShot};
    asset.penalty = {s.segmentDuration};
    asset.race = {s.raceTimeLimit};
    // A group that is present is read whole into a fresh group record; overwrite field by field instead.
    auto group = [&](const char* key, auto& record) {
        auto it = json.find(key);
        // A missing or null group is legitimate and stays silent; only a group of another kind is
        // worth a warning.
        if (it == json.end() || it->is_null()) return;
        if (it->is_object()) {
            engine::JsonFields::OverwriteFromJson(record, *it, engine::KeyMatch::Exact, kRange);
        } else {
            engine::Log::Warning(std::string("RaceScene settings: \"") + key + "\" is not an object, passed over");
        }
    };
    group("skier", asset.skier);
    group("camera", asset.camera);
    group("shooting", asset.shooting);
    group("penalty", asset.penalty);
    group("race", asset.race);

    // The plain numbers can be copied without a check, because a key the asset lacked still holds
    // the default seeded above.
    s.distanceToGround = asset.skier.distanceToGround;
    s.rotationSpeed = asset.skier.rotationSpeed;
    s.shootingAnimationStartDistance = asset.skier.shootingAnimationStartDistance;
    s.enterRangeEventDelay = asset.skier.enterRangeEventDelay;
    s.leaveRangeEventDelay = asset.skier.leaveRangeEventDelay;
    SetVec3(asset.skier.colliderSize, s.colliderSize);
    SetVec3(asset.camera.cameraOffset.position, s.cameraOffset);
    SetVec3(asset.camera.rigRotation, s.rigRotation);
    s.timeToZoomIn = asset.camera.timeToZoomIn;
    s.timeToChangeTarget = asset.camera.timeToChangeTarget;
    s.shootingZoom = asset.camera.shootingZoom;
    s.normalZoom = asset.camera.normalZoom;
    s.automaticShootTime = asset.shooting.automaticShootTime;
    s.shotsPerRange = asset.shooting.shotsPerRange;
    s.pauseAfterLastShot = asset.shooting.pauseAfterLastShot;
    s.segmentDuration = asset.penalty.segmentDuration;
    s.raceTimeLimit = asset.race.timeLimit;
    // A limit of 0, -5 or infinity fails this test and is logged.
    if (!(std::isfinite(s.raceTimeLimit) && s.raceTimeLimit > 0.0f)) {
        engine::Log::Error("RaceScene settings: race.timeLimit must be a positive number of seconds");
        // The default comes from a fresh record, since `s` already holds the rejected value.
        s.raceTimeLimit = RaceSceneSettings{}.raceTimeLimit;
    }
    return s;
}

RaceSceneSettings RaceSceneSettings::Load() {
    engine::AssetJson asset = engine::Assets::LoadSettings("RaceScene");
    if (!asset.Ok()) {
        engine::Log::Error("RaceScene settings could not be loaded: " + asset.error);
        // The caller gets usable defaults and no sign of the failure other than the log.
        return {};
    }
    return FromJson(asset.value);
}

}  // namespace race
