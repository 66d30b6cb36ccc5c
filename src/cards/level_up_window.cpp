/*
 * Works out and displays what a new player level brings, then opens the window and plays its
 * sound. The level must already be stored in the player object, because ShowLevelUpWindow reads it
 * from there.
 */
#include "cards/level_up_window.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/ui/label.h"
#include "presentation/localized_text.h"
#include "presentation/sound_manager.h"
#include "presentation/ui_window.h"
#include "profile/player_manager.h"

// Each level after the first takes off half an hour: level 1 gives 43200, level 3 gives 39600, and
// from level 8 on the reduction stays at 12600, which leaves 30600.
std::int64_t LevelUpWindow::FreeBoxSeconds(int level) {
    return 43200 - std::min<std::int64_t>((static_cast<std::int64_t>(level) - 1) * 1800, 12600);
}

std::string LevelUpWindow::HoursMinutes(std::int64_t seconds) {
    return std::to_string(seconds / 3600) + "h" + std::to_string(seconds % 3600 / 60) + "m";
}

void LevelUpWindow::ShowLevelUpWindow() {
    const PlayerManager* player = PlayerManager::Instance();
    if (player == nullptr) {
        return;
    }
    const std::int64_t level = player->level;
    if (engine::Label* reached = LevelReachedText.Get()) reached->SetText(std::to_string(level));
    if (LocalizedText* localized = LevelReachedLocText.Get())
        localized->ReplaceTextVariable(std::to_string(level), "", "");
    if (engine::Label* after = CoinCapAfterText.Get()) after->SetText(std::to_string(player->daily_coins_max));
    // The cap rule 50 x level + 50, at the level before.
    if (engine::Label* before = CoinCapBeforeText.Get()) before->SetText(std::to_string(50 * level));
    // At level 2 the row goes from 43200 seconds, "12h0m", to 41400, "11h30m".
    const bool boxTimes = level <= 7;
    if (engine::GameObject* row = BoxRow.Get()) row->SetActive(boxTimes);
    if (boxTimes) {
        if (engine::Label* before = BoxTimeBeforeText.Get()) before->SetText(HoursMinutes(45000 - (level - 1) * 1800));
        if (engine::Label* after = BoxTimeAfterText.Get()) after->SetText(HoursMinutes(45000 - level * 1800));
    }
    if (UIWindow* window = Window.Get()) {
        // The object is switched on before its opening animation is started.
        window->gameObject().SetActive(true);
        window->ShowWithAnim();
    }
    if (SoundManager* sound = SoundManager::instance.Get()) sound->PlaySound(Sound::LevelUp);
}
