/*
 * Fills a top bar's player frame from the PlayerManager singleton and routes its two plus buttons
 * to the coin and diamond sections of the shop. Awake hooks up the buttons, while OnEnable runs
 * UpdateInfo, so the frame redraws each time it is switched on; a profile change made while it is
 * visible needs another UpdateInfo call. Each widget handle is checked before use, so a bar can
 * leave some of them out.
 */
#include "cards/player_frame_manager.h"

#include <algorithm>
#include <cstdint>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "presentation/digit_pattern.h"
#include "presentation/preloaded_assets.h"
#include "profile/player_manager.h"

void PlayerFrameManager::Awake() {
    if (engine::Button* button = AddCoinsButton.Get()) {
        // Clearing first leaves this handler as the button's sole listener, so one tap opens the
        // shop once.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(this, [] {
            if (PlayerManager* player = PlayerManager::Instance()) player->GoToCoinsShop();
        });
    }
    if (engine::Button* button = AddDiamondsButton.Get()) {
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(this, [] {
            if (PlayerManager* player = PlayerManager::Instance()) player->GoToDiamondsShop();
        });
    }
}

void PlayerFrameManager::OnEnable() { UpdateInfo(); }

int PlayerFrameManager::MaxXpAt(int level) {
    // Level 20 reads index 13 and gives 320000; level -2 reads index 0 and gives 0.
    const int index = std::clamp(level, 0, static_cast<int>(max_xp.size()) - 1);
    return max_xp[static_cast<std::size_t>(index)];
}

float PlayerFrameManager::XpFill(int xp, int level) {
    const int top = MaxXpAt(level);
    // Level 0 has a maximum of 0, so this return also keeps the division below from dividing by
    // zero.
    if (top <= 0) {
        return 1.0f;
    }
    // At level 3 the maximum is 200, so 150 xp fills 0.75 of the bar and 260 xp stops at 1.
    return std::clamp(static_cast<float>(xp) / static_cast<float>(top), 0.0f, 1.0f);
}

void PlayerFrameManager::UpdateInfo() {
    const PlayerManager* player = PlayerManager::Instance();
    if (player == nullptr) {
        // Without a profile the frame keeps whatever it showed before.
        return;
    }
    const PreloadedAssets* assets = PreloadedAssets::instance.Get();
    if (engine::Image* avatar = AvatarImage.Get(); avatar != nullptr && assets != nullptr) {
        avatar->sprite = assets->Avatars.At(player->avatar);
    }
    if (engine::Label* name = NameText.Get()) {
        // Names are the players' own writing: shown as typed, never as markup.
        name->SetPlainText(player->user_name);
        const TextGradient* gradient =
            player->specialName != 0 && assets != nullptr ? assets->GetTextGradient(player->specialName) : nullptr;
        // An empty preset is written too, so a gradient from an earlier refresh does not stay on a
        // name that no longer has one.
        name->gradientPreset = gradient != nullptr ? gradient->name : std::string();
    }
    if (engine::Label* team = TeamNameText.Get()) {
        team->SetPlainText(player->myTeamInfo.Name);
    }
    if (engine::Label* level = LevelText.Get()) {
        level->SetText(std::to_string(player->level));
    }
    if (engine::Label* xp = XPText.Get()) {
        xp->SetText(std::to_string(player->xp) + "/" + std::to_string(MaxXpAt(player->level)));
    }
    if (engine::Image* fill = XPFill.Get()) {
        fill->SetFillAmount(XpFill(player->xp, player->level));
    }
    if (engine::Label* trophies = TrophiesText.Get())
        trophies->SetText(DigitPattern::Amount(player->biathlon_trophies));
    if (engine::Label* coins = CoinsText.Get()) coins->SetText(DigitPattern::Amount(player->coins));
    if (engine::Label* diamonds = DiamondsText.Get()) diamonds->SetText(DigitPattern::Amount(player->diamonds));
    // The product is taken in 64 bits and clamped before the cast, so an extreme level cannot
    // overflow int. Level 3 gives 200.
    max_gold_per_day = static_cast<int>(
        std::clamp<std::int64_t>(50 * static_cast<std::int64_t>(player->level) + 50, INT32_MIN, INT32_MAX));
}
