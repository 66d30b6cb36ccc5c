#include "race/boost_pick_up.h"

#include "engine/transform.h"
#include "engine/tween.h"
#include "race/local_player.h"
#include "race/race_hud_hooks.h"

namespace race {

void BoostPickUp::OnTriggerEnter(engine::Collider& other) {
    Player* skier = other.gameObject().GetComponent<Player>();
    if (!skier) return;
    skier->OnEnergyPickUp();
    if (!dynamic_cast<LocalPlayer*>(skier)) return;
    if (engine::GameObject* sprite = spriteRenderer.Get()) {
        engine::Tweens::Scale(*sprite, 1.2f, 1.0f).SetTarget(sprite).OnComplete([h = spriteRenderer] {
            if (engine::GameObject* o = h.Get()) o->SetActive(false);
        });
    }
    if (RaceHudHooks* hud = RaceHudLink::Get()) hud->AttractBoost(transform().position());
}

}  // namespace race
