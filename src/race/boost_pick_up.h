#pragma once

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/handle.h"
#include "engine/physics.h"

namespace race {

// An energy pick-up on the track. Every skier that passes collects it, every time; only the
// local skier's pass hides its sprite and sends the "+" text flying to the HUD.
class BoostPickUp : public engine::Component {
public:
    engine::Handle<engine::GameObject> spriteRenderer;
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace race
