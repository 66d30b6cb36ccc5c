/*
 * Passes a collider's entry or exit on to the skier component of the configured kind on the
 * collider's own object.
 */
#include "race/proximity_alert.h"

#include "engine/game_object.h"
#include "race/local_player.h"
#include "race/npc_player.h"

#include <stdexcept>

namespace race {

void ProximityAlert::NotifyObject(engine::Collider& other, bool inProximity) {
    race::Player* skier = nullptr;
    switch (ObjectToAlert) {
    case ProximityAlertsType::Player: skier = other.gameObject().GetComponent<race::Player>(); break;
    case ProximityAlertsType::LocalPlayer: skier = other.gameObject().GetComponent<race::LocalPlayer>(); break;
    case ProximityAlertsType::NpcPlayer: skier = other.gameObject().GetComponent<race::NpcPlayer>(); break;
    // Reached only when the field holds a value outside the enum, such as 3.
    default: throw std::out_of_range("ObjectToAlert");
    }
    // Colliders without a matching skier component leave this null and are ignored.
    if (skier) skier->SetShootingRangeProximity(inProximity);
}

}  // namespace race
