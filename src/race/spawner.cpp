/*
 * Creates the race's skiers once, from the manager's participant list, and announces them. Each
 * entry's position picks its spawn point and its stands, so the shooting ranges must be set up
 * before Spawn runs. Entries that cannot be placed are counted and reported together, and a race
 * that ends up without a local skier is refused.
 */
#include "race/spawner.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/transform.h"
#include "race/game_events.h"
#include "race/gameplay_manager.h"
#include "race/local_player.h"
#include "race/race_services.h"
#include "race/stages_controller.h"

namespace race {

void Spawner::Spawn() {
    if (spawned_) return;
    // Set before the work starts, so a call made from one of the events below returns at once.
    spawned_ = true;
    GameplayManager* manager = GameplayManager::instance();
    players = manager ? manager->playersData : std::vector<std::shared_ptr<PlayerData>>{};
    StagesController* stages = manager ? manager->stagesControl.Get() : nullptr;
    const size_t rangeCount = stages ? stages->GetAllShootingRanges().size() : 0;

    if (players.size() < spawnPoints.size()) engine::Log::Warning("Not enough players to populate Spawner");
    bool localCreated = false;
    int leftOut = 0;
    std::vector<Player*> skiers;
    for (const auto& participant : players) {
        const auto& entry = participant->opponentInfo;
        const int position = entry->position;
        // Positions count from 0: with 30 spawn points, 0 to 29 can have a spot, provided that
        // slot is filled.
        const bool hasSpot = position >= 0 && position < static_cast<int>(spawnPoints.size()) &&
                             spawnPoints[static_cast<size_t>(position)];
        // A skier needs a stand at each range: on a track with 4 ranges, 4 stages must come back.
        // Without a stages controller the test passes.
        const bool hasStands = !stages || stages->GetPlayerStages(position).size() == rangeCount;
        if (!hasSpot || !hasStands) {
            ++leftOut;
            continue;
        }
        // The flag is set only once a local skier exists, so a user entry that was left out does
        // not block a later one.
        if (entry->isUser && localCreated) {
            RaceServices::Current().LogEngineError("Two 'IsUser' players were send to match");
            continue;
        }
        const engine::Prefab& prefab = entry->isUser ? localPlayerPrefab : npcPlayerPrefab;
        if (!prefab) continue;
        engine::GameObject* point = spawnPoints[static_cast<size_t>(position)].Get();
        engine::GameObject& skierObject = engine::GameObject::Instantiate(prefab, point);
        Player* skier = skierObject.GetComponent<Player>();
        if (!skier) continue;
        // With a main lane, all skiers get its position; otherwise each gets that of its own spawn
        // point.
        const engine::Vector3 lane = mainLane ? mainLane->transform().position() : point->transform().position();
        // Comes before the lists and events, so listeners receive skiers that are already
        // initialised.
        skier->Init(participant, position, lane);
        skiers.push_back(skier);
        created.emplace_back(skier);
        if (entry->isUser) {
            localCreated = true;
            // Fires inside the loop, before OnRegisterPlayer and possibly before the remaining
            // skiers exist, so listeners cannot count on the full field.
            if (auto* local = dynamic_cast<LocalPlayer*>(skier)) GameEvents::OnLocalPlayerExits.Invoke(local);
        }
    }
    if (leftOut > 0)
        RaceServices::Current().LogEngineError("Not spawned: " + std::to_string(leftOut) +
                                               " entries without a spawn point or stand on this track (" +
                                               std::to_string(spawnPoints.size()) + " spawn points)");
    if (!localCreated) RaceServices::Current().LogEngineError("'IsUser' player were NOT sent to match");
    GameEvents::OnRegisterPlayer.Invoke(skiers);
    // A race without its local skier cannot be played, nor end with a result of its own.
    if (!localCreated && manager) {
        // Tells a local entry that was not spawned from a list that has none, to give the refusal
        // its reason.
        const bool hasEntry = std::any_of(players.begin(), players.end(), [](const auto& p) {
            return p && p->opponentInfo && p->opponentInfo->isUser;
        });
        manager->RefuseRace(hasEntry
                                ? "the local entry has no spawn point or stand for its start position on this track"
                                : "the match record has no local ('isUser') entry");
    }
}

}  // namespace race
