#pragma once

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/handle.h"
#include "engine/routine.h"
#include "engine/signal.h"
#include "race/checkpoint_data.h"

#include <functional>
#include <map>
#include <vector>

namespace race {

class Checkpoint;
class SplitTimeRow;

// The split-time tables: one per checkpoint, shown when the local skier passes it (the
// leaders with their gaps and the player's own row), refreshed by later arrivals while it has
// room, and discarded after `tableDuration`. In Individual races the computer skiers do not
// ski; their splits come from the match record's fake split data before the first frame.
class SplitTimesControl : public engine::Component {
public:
    engine::Prefab rowPrefab;
    engine::Handle<engine::GameObject> rowsHolder;
    float tableDuration = 5.0f;
    int rowsToDisplay = 0;
    std::vector<engine::Handle<SplitTimeRow>> rows;
    int index = 0;
    int rowIndex = 0;
    std::map<const Checkpoint*, CheckpointData> cachedData;

    // The race's checkpoints in track order: the checkpoints' own ordered list unless set.
    std::function<std::vector<engine::Handle<Checkpoint>>()> checkpointSource;
    std::vector<engine::Handle<Checkpoint>> checkpoints;

    void OnCheckPoint(Checkpoint* checkpoint, const SplitTimeData& data);
    std::vector<SplitTimeData> SortList(const std::vector<SplitTimeData>& data) const;
    void ShowTable(const Checkpoint* checkpoint, std::vector<SplitTimeData> sortedData, bool refreshExistingTable);
    void ShowSingleRow(const SplitTimeData& data, float time, bool refreshExistingTable);
    engine::Routine DiscardTable(const Checkpoint* checkpoint);
    void FindCheckpoints();

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void AddFakeSplits();
    bool IsIndividual() const;
    engine::ScopedSubscriptions events_;
};

}  // namespace race
