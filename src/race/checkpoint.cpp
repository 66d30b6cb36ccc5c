#include "race/checkpoint.h"

#include "engine/game_object.h"
#include "engine/transform.h"
#include "presentation/sound.h"
#include "race/game_events.h"
#include "race/gameplay_manager.h"
#include "race/local_player.h"
#include "race/npc_player.h"
#include "race/race_services.h"

#include <algorithm>

namespace race {

void Checkpoint::SortCheckpoints() {
    std::vector<Checkpoint*> sorted = checkpoints;
    std::stable_sort(sorted.begin(), sorted.end(), [](const Checkpoint* a, const Checkpoint* b) {
        return a->transform().position().x < b->transform().position().x;
    });
    checkpoints = std::move(sorted);
}

void Checkpoint::OnEnable() {
    if (std::find(checkpoints.begin(), checkpoints.end(), this) == checkpoints.end()) checkpoints.push_back(this);
}

void Checkpoint::OnDisable() { std::erase(checkpoints, this); }

void Checkpoint::Start() { SortCheckpoints(); }

void Checkpoint::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& object = other.gameObject();
    if (object.tag() != "Player") return;
    GameplayManager* manager = GameplayManager::instance();
    const bool individual = manager && manager->disciplineData.disciplineType == DisciplineType::Individual;
    if (individual && object.GetComponent<NpcPlayer>()) return;
    Player* skier = object.GetComponent<Player>();
    if (!skier) return;
    const SplitTimeData split = skier->GetSplitTimeData();
    GameEvents::OnCheckpoint.Invoke(this, split);
    if (object.GetComponent<LocalPlayer>()) RaceServices::Current().PlaySound(static_cast<int>(Sound::Checkpoint), 1.0f);
}

}  // namespace race
