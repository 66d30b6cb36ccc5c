/*
 * Starts a penalty when an object tagged Player with a Player component enters; the virtual
 * OnPenaltyStart lets each kind of skier serve it in its own way.
 */
#include "race/penalty_trigger.h"

#include "engine/game_object.h"
#include "race/gameplay_manager.h"
#include "race/player.h"

namespace race {

void PenaltyTrigger::Start() {
    GameplayManager* manager = GameplayManager::instance();
    if (manager && manager->disciplineData.penaltyType == PenaltyType::TimePenalty)
        engine::GameObject::Destroy(&gameObject());
}

void PenaltyTrigger::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().tag() != "Player") return;
    if (Player* skier = other.gameObject().GetComponent<Player>()) skier->OnPenaltyStart();
}

}  // namespace race
