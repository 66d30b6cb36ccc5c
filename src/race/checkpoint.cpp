/*
 * Keeps the shared list of enabled checkpoints and reports a split when a skier enters one.
 * Enabling adds a checkpoint at the end of the list, disabling removes it, and sorting puts the
 * list in track order, so the order holds only after a sort that follows the last addition.
 */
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
    // A checkpoint leaves the list when disabled; one destroyed without that reads unset here.
    std::erase_if(checkpoints, [](const engine::Handle<Checkpoint>& c) { return !c; });
    // The comparison dereferences both handles, so the unset ones must be erased first.
    std::stable_sort(checkpoints.begin(), checkpoints.end(), [](const auto& a, const auto& b) {
        return a->transform().position().x < b->transform().position().x;
    });
}

void Checkpoint::OnEnable() {
    const engine::Handle<Checkpoint> self(this);
    // The search keeps a checkpoint from being listed twice if it is enabled again.
    if (std::find(checkpoints.begin(), checkpoints.end(), self) == checkpoints.end()) checkpoints.push_back(self);
}

void Checkpoint::OnDisable() { std::erase(checkpoints, engine::Handle<Checkpoint>(this)); }

void Checkpoint::Start() { SortCheckpoints(); }

void Checkpoint::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& object = other.gameObject();
    if (object.tag() != "Player") return;
    GameplayManager* manager = GameplayManager::instance();
    const bool individual = manager && manager->disciplineData.disciplineType == DisciplineType::Individual;
    // In Individual races computer skiers raise no split here; with no manager the discipline is
    // unknown and they do.
    if (individual && object.GetComponent<NpcPlayer>()) return;
    Player* skier = object.GetComponent<Player>();
    if (!skier) return;
    const SplitTimeData split = skier->GetSplitTimeData();
    GameEvents::OnCheckpoint.Invoke(this, split);
    if (object.GetComponent<LocalPlayer>())
        RaceServices::Current().PlaySound(static_cast<int>(Sound::Checkpoint), 1.0f);
}

}  // namespace race
