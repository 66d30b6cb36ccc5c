#pragma once

#include "race/race_scene_settings.h"
#include "race/track_asset.h"

namespace engine {
class Scene;
}

namespace race {

class Track;

// Places a track in a scene from its file: the ground on the "Path" layer, the spawner with its
// spawn points, the starting line, checkpoints, boost pick-ups, ranges with their stands and
// targets, proximity and penalty volumes, and the finish line with its spots.
class TrackBuilder {
public:
    TrackBuilder() = delete;
    static Track* Build(const TrackAsset& asset, const RaceSceneSettings& settings, engine::Scene* scene = nullptr);
};

}  // namespace race
