#pragma once

#include <cstdint>
#include <string>

#include "engine/component.h"
#include "engine/handle.h"

namespace engine {
class GameObject;
class Label;
}  // namespace engine

class LocalizedText;
class UIWindow;

// The window that greets a new player level: the daily coin cap before and after, and
// for the first levels the shorter unlock time of the free box.
class LevelUpWindow : public engine::Component {
public:
    engine::Handle<engine::Label> LevelReachedText;
    engine::Handle<LocalizedText> LevelReachedLocText;
    engine::Handle<engine::Label> CoinCapBeforeText;
    engine::Handle<engine::Label> CoinCapAfterText;
    engine::Handle<engine::Label> BoxTimeBeforeText;
    engine::Handle<engine::Label> BoxTimeAfterText;
    engine::Handle<engine::GameObject> CoinRow;
    engine::Handle<engine::GameObject> BoxRow;
    engine::Handle<UIWindow> Window;

    void ShowLevelUpWindow();

    // The free box's unlock time by level: 43200 - min((level - 1) x 1800, 12600) seconds.
    static std::int64_t FreeBoxSeconds(int level);
    // Whole hours, "h", the remaining minutes, "m": 41400 gives "11h30m".
    static std::string HoursMinutes(std::int64_t seconds);
};
