/*
 * Switches the boost particles and ski trail to follow the skier's boost flag. Start finds the
 * skier and creates the effect instance, LateUpdate acts only when the flag changes, and OnDestroy
 * removes the instance.
 */
#include "race/effects_handler.h"

#include "race/effect.h"
#include "race/follower.h"
#include "race/gameplay_manager.h"
#include "race/local_player.h"

namespace race {

void EffectsHandler::Start() {
    // Set before the prefab check, so the trail still reacts to boosts when there is no prefab.
    player_ = GetComponent<Player>();
    if (!effectPrefab) return;
    // At the top of the scene, not under the skier: the follower keeps it with the skier.
    engine::GameObject& made = engine::GameObject::Instantiate(effectPrefab, nullptr);
    effectInstance = &made;
    if (Effect* effect = made.GetComponent<Effect>()) boostVfx = effect->effect;
    const GameplayManager* manager = GameplayManager::instance();
    // Without a manager or a local player the effect follows this component's own object.
    engine::GameObject* local = manager && manager->localPlayer ? &manager->localPlayer->gameObject() : &gameObject();
    if (Follower* follower = made.GetComponent<Follower>()) follower->Init(local);
}

void EffectsHandler::OnDestroy() {
    // The instance has no parent, so destroying the skier would not take it along.
    if (engine::GameObject* made = effectInstance.Get()) engine::GameObject::Destroy(made);
}

void EffectsHandler::ToggleBoostVfx(bool play) {
    if (!useEffects) return;
    ParticleEffect* boost = boostVfx.get();
    ParticleEffect* trail = trailVfx.get();
    if (play) {
        if (engine::GameObject* made = effectInstance.Get()) made->SetActive(true);
        if (trail) trail->emitting = true;
        if (boost) boost->Play();
        return;
    }
    if (trail) trail->emitting = false;
    if (boost) boost->Stop();
}

void EffectsHandler::LateUpdate() {
    // The cast holds because player_ is assigned only from GetComponent<Player>().
    const auto* player = static_cast<const Player*>(player_.Get());
    if (!player || player->isBoosted == wasBoosted_) return;
    wasBoosted_ = player->isBoosted;
    ToggleBoostVfx(wasBoosted_);
}

}  // namespace race
