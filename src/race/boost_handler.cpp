/*
 * Keeps the local skier's boost energy and fades the HUD control that spends it. OnBoost turns a
 * press or release into the isBoosted flag and passes it to the skier, Drain lowers the energy
 * each frame while that flag is set, and an empty store disables the control until a pick-up
 * enables it again. The methods that show, hide, enable or disable the control share boostDisabled
 * and one canvas group, and each ends the group's earlier tween before starting its own. Init has
 * to run first, as it supplies the skier and the starting energy.
 */
#include "race/boost_handler.h"

#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/tween.h"
#include "engine/ui/canvas_group.h"
#include "race/game_events.h"
#include "race/player.h"
#include "race/player_attributes.h"
#include "race/text_display.h"

#include <string>

namespace race {

// Looks the canvas group up on first use, so the control can be faded even before Init has run.
engine::CanvasGroup* BoostHandler::Hider() {
    if (!hider) hider = GetComponent<engine::CanvasGroup>();
    return hider.Get();
}

// A null skier or one without attributes leaves both amounts at 0, and OnBoost then refuses to
// boost.
void BoostHandler::Init(Player* skier) {
    player = skier;
    const PlayerAttributes* a = skier ? skier->attributes.get() : nullptr;
    maxCapacity = a ? static_cast<float>(a->maxBoostCapacity) : 0.0f;
    currentCapacity = a ? static_cast<float>(a->startingBoostCapacity) : 0.0f;
    DisplayCapacity();
    hider = GetComponent<engine::CanvasGroup>();
}

void BoostHandler::OnBoost(bool isDown) {
    // Announced for every press, even one that the next check turns away.
    if (isDown) ClickEvents::BoostClicked.Invoke();
    if (currentCapacity <= 0.0f || boostDisabled) return;
    isBoosted = isDown;
    if (Player* p = player.Get()) p->BoostPlayer(isDown);
}

void BoostHandler::Drain(float dt) {
    Player* p = player.Get();
    // Energy is spent only while SLIDING; in other states the flag may stay set without cost.
    if (!p || p->playerState != GameState::SLIDING || !isBoosted) return;
    const float rate = p->attributes ? p->attributes->boostDecreaseSpeed : 0.0f;
    currentCapacity -= dt * rate;
    DisplayCapacity();
    if (currentCapacity <= 0.0f) {
        currentCapacity = 0.0f;
        isBoosted = false;
        // DisableBoostControl clears only this handler's flag, so the skier has to be told
        // separately to stop boosting.
        p->BoostPlayer(false);
        DisableBoostControl();
    }
}

void BoostHandler::LateUpdate() { Drain(engine::Time::deltaTime()); }

void BoostHandler::OnEnergyPickUp() {
    // The amount added is the skier's boostPickUp, or 0 without attributes.
    Player* p = player.Get();
    currentCapacity += p && p->attributes ? static_cast<float>(p->attributes->boostPickUp) : 0.0f;
    if (TextDisplay* text = energyText.Get())
        engine::Tweens::ShakeScale(text->gameObject(), 0.75f, engine::Vector3(0.003f, 0.003f, 1.0f), 10)
            .SetEase(engine::Ease::InOutBounce)
            .SetTarget(text);
    DisplayCapacity();
    // Lifts the block that Drain set when the energy ran out.
    EnableBoostControl();
}

void BoostHandler::DisplayCapacity() {
    if (TextDisplay* text = energyText.Get()) text->SetNumberText(currentCapacity);
}

void BoostHandler::EnableBoostControl() {
    engine::Log::Warning("Enabling boost control");
    boostDisabled = false;
    if (engine::CanvasGroup* g = Hider()) {
        g->interactable = true;
        // A fade still running would go on writing the alpha alongside the new one.
        engine::Tweens::Kill(*g);
        // Captures a handle, not the pointer, because the group may be gone when the fade ends a
        // second later.
        engine::Tweens::Fade(*g, 1.0f, 1.0f).SetTarget(g).OnComplete([h = engine::Handle<engine::CanvasGroup>(g)] {
            if (h) engine::Log::Warning("Should be done hiding Boost cotrole. Alpha is: " + std::to_string(h->alpha));
        });
    }
}

// Dims the control to an alpha of 0.2 and leaves it on screen, unlike HideBoostControl, which
// fades it out and deactivates its holder.
void BoostHandler::DisableBoostControl() {
    boostDisabled = true;
    isBoosted = false;
    if (engine::CanvasGroup* g = Hider()) {
        g->interactable = false;
        engine::Tweens::Kill(*g);
        engine::Tweens::Fade(*g, 0.2f, 1.0f).SetTarget(g);
    }
}

void BoostHandler::ShowBoostControl(float duration, bool ignoreSlowdown) {
    engine::Log::Warning("Start showing boost control");
    boostDisabled = false;
    // The holder must be active before the fade, since HideBoostControl leaves it inactive.
    if (engine::GameObject* holder = boostHolder.Get()) holder->SetActive(true);
    if (engine::CanvasGroup* g = Hider()) {
        // Showing allows OnBoost again but leaves the group not interactable; EnableBoostControl
        // or ToogleBoostControl turns that on.
        g->interactable = false;
        engine::Tweens::Kill(*g);
        engine::Tweens::Fade(*g, 1.0f, duration)
            .SetUpdate(ignoreSlowdown)
            .SetTarget(g)
            .OnComplete([h = engine::Handle<engine::CanvasGroup>(g)] {
                if (h) engine::Log::Warning("Should be done showing. Alpha is: " + std::to_string(h->alpha));
            });
    }
}

void BoostHandler::HideBoostControl(float duration, bool ignoreSlowdown) {
    boostDisabled = true;
    isBoosted = false;
    if (engine::CanvasGroup* g = Hider()) {
        g->interactable = false;
        engine::Tweens::Kill(*g);
        engine::Tweens::Fade(*g, 0.0f, duration)
            .SetUpdate(ignoreSlowdown)
            .SetTarget(g)
            .OnComplete([holder = boostHolder] {
                // The holder goes inactive only once the fade is complete, so the control stays
                // visible while it fades.
                if (engine::GameObject* o = holder.Get()) o->SetActive(false);
            });
    }
}

// Changes only how the group looks and takes input; boostDisabled and isBoosted keep their values.
void BoostHandler::ToogleBoostControl(float duration, float fade, bool canInteract) {
    engine::CanvasGroup* g = Hider();
    if (!g) return;
    g->interactable = canInteract;
    g->blocksRaycasts = canInteract;
    engine::Tweens::Kill(*g);
    engine::Tweens::Fade(*g, fade, duration).SetTarget(g);
}

}  // namespace race
