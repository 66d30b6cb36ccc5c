/*
 * Raises OnCrossStartingLine on each trigger entry by a collider whose own game object carries a
 * LocalPlayer.
 */
#include "race/starting_line.h"

#include "engine/game_object.h"
#include "race/game_events.h"
#include "race/local_player.h"

namespace race {

void StartingLine::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().GetComponent<LocalPlayer>()) GameEvents::OnCrossStartingLine.Invoke();
}

}  // namespace race
