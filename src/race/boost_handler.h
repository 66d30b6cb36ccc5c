#pragma once

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/handle.h"

namespace engine {
class CanvasGroup;
}

namespace race {

class Player;
class TextDisplay;

// The local skier's boost energy and the HUD's boost control. A press boosts while there is
// energy and boosting is allowed; the energy drains while the handler's flag is set and the
// skier slides; pick-ups refill it without an upper bound.
class BoostHandler : public engine::Component {
public:
    engine::Handle<TextDisplay> energyText;
    engine::Handle<engine::GameObject> boostHolder;
    engine::Handle<engine::CanvasGroup> hider;
    engine::Handle<Player> player;
    float maxCapacity = 0.0f;
    float currentCapacity = 0.0f;
    bool boostDisabled = false;
    bool isBoosted = false;

    void Init(Player* skier);
    void OnBoost(bool isDown);
    void OnEnergyPickUp();
    void DisplayCapacity();
    void ShowBoostControl(float duration, bool ignoreSlowdown);
    void HideBoostControl(float duration, bool ignoreSlowdown);
    void EnableBoostControl();
    void DisableBoostControl();
    void ToogleBoostControl(float duration, float fade, bool canInteract);
    engine::GameObject* GetShootingButtonPosition() const { return boostHolder.Get(); }

    // One frame's drain of `dt` seconds (run after every frame's updates).
    void Drain(float dt);
    void LateUpdate() override;

private:
    engine::CanvasGroup* Hider();
};

}  // namespace race
