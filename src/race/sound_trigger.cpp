/*
 * Plays a source when the local skier enters the volume, after Start has decided whether that
 * source is enabled.
 */
#include "race/sound_trigger.h"

#include "engine/physics.h"
#include "presentation/sound_manager.h"
#include "race/gameplay_manager.h"
#include "race/local_player.h"

namespace race {

void SoundTrigger::Start() {
    const GameplayManager* manager = GameplayManager::instance();
    const bool debug = manager && manager->debugMode;
    if (engine::AudioSource* s = source.Get()) s->SetEnabled(debug || SoundManager::SoundsAllowed());
}

void SoundTrigger::OnTriggerEnter(engine::Collider& other) {
    const GameplayManager* manager = GameplayManager::instance();
    if (manager && manager->debugMode) return;
    // Asked again at each pass, so turning sounds off during the race takes effect here.
    if (!SoundManager::SoundsAllowed() || !SoundManager::instance) return;
    // Computer skiers have colliders too; the LocalPlayer component on the collider's own object
    // tells them apart.
    if (!other.gameObject().GetComponent<LocalPlayer>()) return;
    if (engine::AudioSource* s = source.Get()) s->Play();
}

}  // namespace race
