/*
 * Grants energy to any skier that enters the trigger, then plays the collection for the local
 * skier alone. The grant comes before the local test, so a computer skier's pass leaves the sprite
 * visible. The fade starts from the alpha SpriteAlpha reports and ends by disabling the renderer,
 * which is what a later pass checks before fading again.
 */
#include "race/boost_pick_up.h"

#include "engine/transform.h"
#include "engine/tween.h"
#include "race/camera_projection.h"
#include "race/local_player.h"
#include "race/race_hud_hooks.h"

#include <optional>

namespace race {

void BoostPickUp::OnTriggerEnter(engine::Collider& other) {
    Player* skier = other.gameObject().GetComponent<Player>();
    if (!skier) return;
    skier->OnEnergyPickUp();
    if (!dynamic_cast<LocalPlayer*>(skier)) return;
    if (engine::GameObject* sprite = spriteRenderer.Get())
        engine::Tweens::Scale(*sprite, kCollectScale, kCollectSeconds).SetTarget(sprite);
    if (renderer && renderer->enabled()) {
        const float from = SpriteAlpha();
        engine::Tweens::Value(from, 0.0f, kCollectSeconds,
                              [r = renderer](float a) {
                                  // The lambda holds its own shared pointer, so the renderer
                                  // outlives the tween's steps, and the material is fetched anew
                                  // at each step because it may be null.
                                  if (RenderMaterial* m = r->sharedMaterial()) {
                                      engine::Color c = m->GetColor("_BaseColor");
                                      c.a = a;
                                      m->SetColor("_BaseColor", c);
                                  }
                              })
            .SetTarget(this)
            .OnComplete([r = renderer] { r->SetEnabled(false); });
    }
    // The "+" text starts where the player sees the pick-up; one behind the camera sends none.
    RaceHudHooks* hud = RaceHudLink::Get();
    const engine::GameObject* sprite = spriteRenderer.Get();
    const engine::Vector3 where = sprite ? sprite->transform().position() : transform().position();
    // Projection is skipped without a HUD, and an empty result means no text is sent.
    const std::optional<engine::Vector2> seen = hud ? RaceScreenPoint(where) : std::nullopt;
    if (hud && seen) hud->AttractBoost(engine::Vector3(seen->x, seen->y, 0.0f));
}

float BoostPickUp::SpriteAlpha() const {
    const RenderMaterial* m = renderer ? renderer->sharedMaterial() : nullptr;
    // A disabled renderer counts as alpha 0, whatever its material still holds.
    return m && renderer->enabled() ? m->GetColor("_BaseColor").a : 0.0f;
}

}  // namespace race
