#include "race/effects_handler.h"

#include "race/follower.h"
#include "race/gameplay_manager.h"
#include "race/local_player.h"

namespace race {

void EffectsHandler::Start() {
    if (!effectPrefab) return;
    // At the top of the scene, not under the skier: the follower keeps it with the skier.
    engine::GameObject& made = engine::GameObject::Instantiate(effectPrefab, nullptr);
    instance_ = &made;
    boostVfx = made.GetComponent<ParticleEffect>();
    const GameplayManager* manager = GameplayManager::instance();
    engine::GameObject* local = manager && manager->localPlayer ? &manager->localPlayer->gameObject() : &gameObject();
    if (Follower* follower = made.GetComponent<Follower>()) follower->Init(local);
}

void EffectsHandler::OnDestroy() {
    if (engine::GameObject* made = instance_.Get()) engine::GameObject::Destroy(made);
}

void EffectsHandler::ToggleBoostVfx(bool play) {
    if (!useEffects) return;
    ParticleEffect* boost = boostVfx.Get();
    ParticleEffect* trail = trailVfx.Get();
    if (play) {
        if (engine::GameObject* made = instance_.Get()) made->SetActive(true);
        if (trail) trail->emitting = true;
        if (boost) boost->Play();
        return;
    }
    if (trail) trail->emitting = false;
    if (boost) boost->Stop();
}

void EffectsHandler::LateUpdate() {
    const Player* player = GetComponent<Player>();
    if (!player || player->isBoosted == wasBoosted_) return;
    wasBoosted_ = player->isBoosted;
    ToggleBoostVfx(wasBoosted_);
}

}  // namespace race
