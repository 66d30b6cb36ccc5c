/*
 * Spawns a short-lived effect picture under an anchor and destroys it once its time has passed.
 */
#include "cards/upgrade_effect.h"

#include "engine/game_object.h"
#include "engine/handle.h"
#include "engine/tween.h"
#include "engine/ui/image.h"
#include "presentation/ui_factory.h"

engine::GameObject* UpgradeEffectTemplate::Spawn(engine::GameObject* anchor, std::optional<engine::Color> tint) const {
    if (anchor == nullptr) return nullptr;
    engine::Image& picture = UiFactory::Picture(anchor, sprite, sprite, {0, 0}, {300, 300});
    // Keeps the picture from catching presses meant for what lies beneath it.
    picture.raycastTarget = false;
    if (tint) picture.color = *tint;
    engine::GameObject& effect = picture.gameObject();
    const engine::Handle<engine::GameObject> handle(&effect);
    // An empty tween used as a timer: the defaults give 1.0 + 0.5 = 1.5 seconds.
    engine::Tweens::Value(0.0f, 1.0f, duration + startLifetime, [](float) {}).SetTarget(&effect).OnComplete([handle] {
        if (engine::GameObject* o = handle.Get()) engine::GameObject::Destroy(o);
    });
    return &effect;
}
