#pragma once

#include <array>
#include <string>

#include "engine/component.h"
#include "engine/handle.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

class LocalizedText;
class UIWindow;

// The loadout screen's tooltip of the shown discipline's set bonus: the attributes it
// raises with a fixed percentage text each, and the gain the bonus adds now.
class SetTooltip : public engine::Component {
public:
    static constexpr int kRows = 5;

    engine::Handle<engine::Label> DisciplineText;
    std::array<engine::Handle<engine::Label>, kRows> PercentageText, AttributeName, StatIncrease;
    std::array<engine::Handle<LocalizedText>, kRows> AttributeNameLoc, StatIncreaseLoc;
    std::array<engine::Handle<engine::Image>, kRows> AttributeIcon;
    std::array<engine::Handle<UIWindow>, kRows> AttributeWindow;
    engine::Handle<UIWindow> thisWindow;

    // The fixed texts and attribute ids by discipline and row, as the tooltip describes the
    // sets (Sprint and Pursuit as written there, not as the loadout's bonus raises them).
    static const std::string& PercValues(int discipline, int row);
    static int Attributes(int discipline, int row);
    // "Bonus Stats" for a gain of 0 or less, else "+" and the gain.
    static std::string StatText(int gain);

    void Awake() override;
    void ShowSetTooltip();
};
