/*
 * Fills a tooltip with the player's daily coin progress and the next level's cap, and scales it in
 * and out. Showing and hiding act on the same panel, and each stops the running tween before
 * starting its own.
 */
#include "cards/xp_tooltip.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/game_object.h"
#include "engine/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "presentation/localized_text.h"
#include "profile/player_manager.h"

// Falls back to the component's own object when no separate panel is assigned.
engine::GameObject* XPTooltip::Panel() { return TooltipTransform ? TooltipTransform.Get() : &gameObject(); }

void XPTooltip::ShowXPTooltip() {
    const PlayerManager* player = PlayerManager::Instance();
    engine::GameObject* panel = Panel();
    panel->SetActive(true);
    // A hide still in progress would otherwise keep shrinking the panel and switch it off at its
    // end.
    engine::Tweens::Kill(*panel);
    panel->transform().SetLocalScale(engine::Vector3(0.0f));
    if (player != nullptr) {
        // Widened before adding, so the largest int level does not overflow.
        const std::int64_t next = static_cast<std::int64_t>(player->level) + 1;
        if (engine::Label* bonus = NextLevelBonusText.Get()) bonus->SetText("Level " + std::to_string(next) + " bonus");
        if (LocalizedText* localized = NextLevelBonusLocText.Get()) {
            localized->ReplaceTextVariable(std::to_string(next), "", "");
        }
        if (engine::Label* current = CurrentCapText.Get()) current->SetText(std::to_string(player->daily_coins_max));
        // The cap rule 50 x level + 50, at the next level.
        if (engine::Label* nextCap = NextCapText.Get()) {
            // Equals 50 x (level + 1) + 50: level 7 gives 450, the cap of level 8.
            nextCap->SetText(std::to_string(50 * static_cast<std::int64_t>(player->level) + 100));
        }
        if (engine::Label* fillText = FillText.Get()) {
            fillText->SetText(std::to_string(player->daily_coins_won) + "/" + std::to_string(player->daily_coins_max));
        }
        if (engine::Image* fill = Fill.Get()) {
            // A cap of 0 shows an empty bar instead of dividing by zero; 30 of 120 coins fills
            // 0.25.
            fill->SetFillAmount(player->daily_coins_max > 0 ? static_cast<float>(player->daily_coins_won) /
                                                                  static_cast<float>(player->daily_coins_max)
                                                            : 0.0f);
        }
    }
    engine::Tweens::Scale(*panel, 1.0f, kScaleSeconds).SetTarget(panel);
}

void XPTooltip::HideXpTooltip() {
    engine::GameObject* panel = Panel();
    if (!panel->activeSelf()) {
        return;
    }
    engine::Tweens::Kill(*panel);
    const engine::Handle<engine::GameObject> target(panel);
    // The panel is switched off after shrinking, through a handle in case it is destroyed first.
    engine::Tweens::Scale(*panel, 0.0f, kScaleSeconds).SetTarget(panel).OnComplete([target] {
        if (engine::GameObject* o = target.Get()) o->SetActive(false);
    });
}

void XPTooltip::DisableSelf() { Panel()->SetActive(false); }
