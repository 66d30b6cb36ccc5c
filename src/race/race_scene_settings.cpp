#include "race/race_scene_settings.h"

#include "engine/assets.h"
#include "engine/log.h"
#include "race/json_reader.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace race {

namespace {
void ReadVec3(JsonReader& r, const char* key, engine::Vector3& out) {
    std::vector<float> v;
    r.Read(key, v);
    if (v.size() == 3) out = engine::Vector3(v[0], v[1], v[2]);
}
}  // namespace

RaceSceneSettings RaceSceneSettings::FromJson(const nlohmann::json& json) {
    RaceSceneSettings s;
    JsonReader r(json, "RaceScene");
    r.ReadObject("skier", s, [](JsonReader& k, RaceSceneSettings& o) {
        k.Read("distanceToGround", o.distanceToGround);
        k.Read("rotationSpeed", o.rotationSpeed);
        k.Read("shootingAnimationStartDistance", o.shootingAnimationStartDistance);
        k.Read("enterRangeEventDelay", o.enterRangeEventDelay);
        k.Read("leaveRangeEventDelay", o.leaveRangeEventDelay);
        ReadVec3(k, "colliderSize", o.colliderSize);
    });
    r.ReadObject("camera", s, [](JsonReader& c, RaceSceneSettings& o) {
        c.ReadObject("cameraOffset", o, [](JsonReader& off, RaceSceneSettings& oo) { ReadVec3(off, "position", oo.cameraOffset); });
        c.Read("timeToZoomIn", o.timeToZoomIn);
        c.Read("timeToChangeTarget", o.timeToChangeTarget);
        c.Read("shootingZoom", o.shootingZoom);
        c.Read("normalZoom", o.normalZoom);
    });
    r.ReadObject("shooting", s, [](JsonReader& c, RaceSceneSettings& o) {
        c.Read("automaticShootTime", o.automaticShootTime);
        c.Read("shotsPerRange", o.shotsPerRange);
        c.Read("pauseAfterLastShot", o.pauseAfterLastShot);
    });
    r.ReadObject("penalty", s, [](JsonReader& c, RaceSceneSettings& o) { c.Read("segmentDuration", o.segmentDuration); });
    r.ReadObject("race", s, [](JsonReader& c, RaceSceneSettings& o) { c.Read("timeLimit", o.raceTimeLimit); });
    if (!(std::isfinite(s.raceTimeLimit) && s.raceTimeLimit > 0.0f)) {
        engine::Log::Error("RaceScene settings: race.timeLimit must be a positive number of seconds");
        s.raceTimeLimit = RaceSceneSettings{}.raceTimeLimit;
    }
    if (!r.Ok()) engine::Log::Error("RaceScene settings: " + r.Error());
    return s;
}

RaceSceneSettings RaceSceneSettings::Load() {
    engine::AssetJson asset = engine::Assets::LoadSettings("RaceScene");
    if (!asset.Ok()) {
        engine::Log::Error("RaceScene settings could not be loaded: " + asset.error);
        return {};
    }
    return FromJson(asset.value);
}

}  // namespace race
