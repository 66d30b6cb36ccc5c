#pragma once

#include "engine/component.h"
#include "engine/handle.h"
#include "race/arenas_holder.h"
#include "race/discipline_type.h"
#include "race/track_asset.h"

#include <memory>

namespace race {

class Spawner;
class StartingSequence;
class FinishLine;

// The root component of a placed track: its discipline, and its arena and venue once placed.
class Track : public engine::Component {
public:
    DisciplineType type = DisciplineType::Individual;
    int id = 0;
    ArenaData arenaData;
    Venue venueData;
    bool isTutorialTrack = false;  // the asset carries the tutorial's track component

    std::shared_ptr<const TrackAsset> asset;
    engine::Handle<Spawner> spawner;
    engine::Handle<FinishLine> finishLine;
    engine::Handle<StartingSequence> startingSequence;

    // With true: places a copy of a random start sequence and starts it with this track.
    virtual void Init(bool playStartSequence);

    // The developer set-up's track holder: a new, empty scene object named by the track's asset
    // key (arena, venue index, discipline). It loads nothing; the set-up places the track.
    static engine::GameObject& CreateAsset(int arenaID, int venueId, DisciplineType type);
};

}  // namespace race
