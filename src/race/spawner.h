#pragma once

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/handle.h"
#include "race/player_data.h"

#include <memory>
#include <vector>

namespace race {

class Player;

// Creates one skier per participant at the spawn point of its start position.
class Spawner : public engine::Component {
public:
    engine::Prefab npcPlayerPrefab;
    engine::Prefab localPlayerPrefab;
    std::vector<engine::Handle<engine::GameObject>> spawnPoints;
    std::vector<std::shared_ptr<PlayerData>> players;
    engine::Handle<engine::GameObject> mainLane;
    std::vector<engine::Handle<Player>> created;

    // Runs once. A participant whose start position has no spawn point, or no stand in some
    // range, is not created; one report names how many were left out.
    void Spawn();

private:
    bool spawned_ = false;
};

}  // namespace race
