#pragma once

#include "engine/game_object.h"
#include "race/race_scene_settings.h"

namespace race {

// The race scene's two skier templates: the local skier and a computer skier, each with its
// body collider (which the track's volumes see), its animation and the scene's skier values.
class SkierTemplate {
public:
    SkierTemplate() = delete;
    static engine::Prefab Make(bool local, const RaceSceneSettings& settings);
};

}  // namespace race
