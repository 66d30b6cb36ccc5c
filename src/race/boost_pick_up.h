#pragma once

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/handle.h"
#include "engine/physics.h"
#include "race/model_renderer.h"

#include <memory>

namespace race {

// An energy pick-up on the track. Every skier that passes collects it, every time; only the
// local skier's pass hides its sprite and sends the "+" text flying to the HUD.
class BoostPickUp : public engine::Component {
public:
    // The sprite's object (its scale grows as it goes) and its renderer (whose colour fades).
    engine::Handle<engine::GameObject> spriteRenderer;
    std::shared_ptr<ModelRenderer> renderer = ModelRenderer::Make("BoostPickUpSprite", 1);
    static constexpr float kCollectSeconds = 1.0f;
    static constexpr float kCollectScale = 1.2f;

    void OnTriggerEnter(engine::Collider& other) override;
    // The sprite's alpha as drawn now.
    float SpriteAlpha() const;
};

}  // namespace race
