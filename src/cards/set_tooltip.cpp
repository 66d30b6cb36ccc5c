/*
 * Fills and opens a tooltip that lists the set bonus of the loadout screen's current discipline.
 * Two parallel tables give the percentage text and the attribute ID for each row, and an empty
 * text marks a row to hide. ShowSetTooltip reads both tables and adds the current gain from the
 * player's bonus grid. The percentages are fixed texts and take no part in working out that gain.
 */
#include "cards/set_tooltip.h"

#include "cards/loadout_grids.h"
#include "cards/loadout_manager.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "presentation/localized_text.h"
#include "presentation/preloaded_assets.h"
#include "presentation/ui_window.h"
#include "profile/player_manager.h"

namespace {

// Shares its indexes with kAttributes, so the two must be edited together: discipline 3, row 1
// pairs "50 %" here with attribute 3 there. Discipline 0 is the empty entry used when there is no
// screen.
const std::array<std::array<std::string, SetTooltip::kRows>, 5> kPercValues{{
    {"", "", "", "", ""},
    {"30 %", "30 %", "40 %", "20 %", "20 %"},
    {"60 %", "40 %", "30 % ", "", ""},
    {"20 %", "50 %", "40 %", "20 %", "30 %"},
    {"50 %", "30 %", "60 %", "20 %", ""},
}};

// A 0 fills the rows whose text is empty in kPercValues; discipline 2 uses three rows and leaves
// rows 3 and 4 at 0.
constexpr std::array<std::array<int, SetTooltip::kRows>, 5> kAttributes{{
    {0, 0, 0, 0, 0},
    {1, 5, 6, 10, 11},
    {1, 3, 5, 0, 0},
    {1, 3, 4, 6, 7},
    {2, 7, 8, 9, 0},
}};

bool InTable(int discipline, int row) {
    return discipline >= 0 && discipline < 5 && row >= 0 && row < SetTooltip::kRows;
}

}  // namespace

const std::string& SetTooltip::PercValues(int discipline, int row) {
    // The function returns a reference, so the fallback needs static storage to outlive the call.
    static const std::string empty;
    return InTable(discipline, row) ? kPercValues[static_cast<std::size_t>(discipline)][static_cast<std::size_t>(row)]
                                    : empty;
}

int SetTooltip::Attributes(int discipline, int row) {
    return InTable(discipline, row) ? kAttributes[static_cast<std::size_t>(discipline)][static_cast<std::size_t>(row)]
                                    : 0;
}

std::string SetTooltip::StatText(int gain) { return gain <= 0 ? "Bonus Stats" : "+" + std::to_string(gain); }

void SetTooltip::Awake() {
    if (!thisWindow) thisWindow = gameObject().GetComponent<UIWindow>();
}

// Safe to call repeatedly for different disciplines, as each row is either hidden or shown again.
// Without a loadout screen the discipline is 0, which hides all rows.
void SetTooltip::ShowSetTooltip() {
    const LoadoutManager* screen = LoadoutManager::instance();
    const int d = screen != nullptr ? screen->discipline() : 0;
    const PreloadedAssets* assets = PreloadedAssets::instance.Get();
    const PlayerManager* player = PlayerManager::Instance();
    if (engine::Label* text = DisciplineText.Get(); text != nullptr && assets != nullptr) {
        text->SetText(assets->DisciplineNames.At(d));
    }
    for (int i = 0; i < kRows; ++i) {
        const auto at = static_cast<std::size_t>(i);
        const int a = Attributes(d, i);
        const std::string& percentage = PercValues(d, i);
        if (engine::Label* text = PercentageText[at].Get()) text->SetText(percentage);
        if (engine::Label* name = AttributeName[at].Get(); name != nullptr && assets != nullptr) {
            name->SetText(assets->AttributeNames.At(a));
        }
        // The key is built from the attribute ID, so attribute 10 looks up "attribute_10".
        if (LocalizedText* loc = AttributeNameLoc[at].Get()) loc->UpdateTextKey("attribute_" + std::to_string(a));
        if (engine::Image* icon = AttributeIcon[at].Get(); icon != nullptr && assets != nullptr) {
            icon->sprite = assets->attribute_icon.At(a);
        }
        engine::Label* increase = StatIncrease[at].Get();
        // The text, not the attribute ID, decides whether a row is used. The gain is blanked too,
        // so no number from another discipline stays behind.
        if (percentage.empty()) {
            if (UIWindow* row = AttributeWindow[at].Get()) row->Hide(false);
            if (increase != nullptr) increase->SetText("");
            continue;
        }
        if (UIWindow* row = AttributeWindow[at].Get()) row->Show();
        // Guards both indexes of the bonus grid. Without a player or with an index out of range
        // the gain falls back to 0, which StatText turns into "Bonus Stats".
        const bool inGrid =
            player != nullptr && LoadoutGrids::ValidDiscipline(d) && a >= 0 && a < LoadoutGrids::BonusColumns;
        const int gain =
            inGrid ? player->SetAttributeBonus[static_cast<std::size_t>(d)][static_cast<std::size_t>(a)] : 0;
        if (increase != nullptr) increase->SetText(StatText(gain));
    }
    if (UIWindow* window = thisWindow.Get()) window->ShowWithAnim();
}
