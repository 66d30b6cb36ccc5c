/*
 * Fills one discipline button and passes its tap on to the picker. Awake binds the click and
 * prepares the localized name; the picker then calls UpdateButton with the venue it drew, which
 * sets the resort, flag, power and price icon. A tap goes back to DisciplineSelect, which moves
 * the highlight.
 */
#include "home_social/discipline_select_button_script.h"

#include "competitions/stage_progress.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "home_social/discipline_select.h"
#include "home_social/homescreen_manager.h"
#include "presentation/localized_text.h"
#include "presentation/preloaded_assets.h"
#include "profile/player_manager.h"

void DisciplineSelectButtonScript::Awake() {
    if (engine::Button* button = gameObject().GetComponent<engine::Button>())
        button->onClick.AddListener(this, [this] { selectDiscipline(); });
    PreloadedAssets* assets = PreloadedAssets::instance.Get();
    if (DisciplineNameText) {
        LocalizedText* loc = DisciplineNameText->gameObject().GetComponent<LocalizedText>();
        // The label may come without a LocalizedText; one is then added and tied to it, so that
        // UpdateButton can reload the name later.
        if (!loc) {
            loc = &DisciplineNameText->gameObject().AddComponent<LocalizedText>();
            loc->textComponent = DisciplineNameText;
        }
        nameLoc_ = loc;
        if (assets) {
            DisciplineNameText->SetText(assets->DisciplineNames.At(discipline));
            loc->UpdateTextKey(assets->DisciplineNameKeys.At(discipline));
        }
    }
    if (DisciplineIconImage && assets) DisciplineIconImage->sprite = assets->DisciplineIcons[discipline];
}

void DisciplineSelectButtonScript::UpdateButton(int VenueID) {
    if (LocalizedText* loc = nameLoc_.Get()) loc->LoadText();
    const StageInfo stage =
        StageProgress::instance ? StageProgress::instance->GetStageInfoByVenueID(VenueID) : StageInfo{};
    // Odd venue numbers are a stage's first venue and even ones its second: 7 reads Venue1Name, 8
    // reads Venue2Name.
    const bool first = VenueID % 2 != 0;
    if (ResortNameText) ResortNameText->SetPlainText(first ? stage.Venue1Name : stage.Venue2Name);
    PreloadedAssets* assets = PreloadedAssets::instance.Get();
    if (FlagImage && assets) FlagImage->sprite = assets->flags[first ? stage.Venue1Nation : stage.Venue2Nation];
    UpdatePowerText();
    if (CurrencyIcon) {
        const PlayerManager* player = PlayerManager::Instance();
        const bool free = player && discipline == player->freeDiscipline;
        // The free discipline has no price, so its icon is switched off and the sprite left alone.
        // Otherwise a MatchCost that starts with 'c' shows the coin, and anything else, empty
        // included, the diamond. Without a player the discipline counts as not free.
        CurrencyIcon->gameObject().SetActive(!free);
        const HomescreenManager* home = HomescreenManager::instance();
        const bool coins = home && !home->MatchCost.empty() && home->MatchCost[0] == 'c';
        if (!free && assets) CurrencyIcon->sprite = coins ? assets->CoinIcon : assets->DiamondIcon;
    }
}

void DisciplineSelectButtonScript::UpdatePowerText() {
    const PlayerManager* player = PlayerManager::Instance();
    int power = 0;
    // Keeps the row index within LoadoutPowers[1]; outside it, or with no player, the button shows
    // 0.
    if (player && discipline > 0 && discipline < LoadoutGrids::DisciplineRows)
        power = player->LoadoutPowers[1][static_cast<size_t>(discipline)];
    if (DisciplinePowerText) DisciplinePowerText->SetText(std::to_string(power));
}

void DisciplineSelectButtonScript::selectDiscipline() {
    if (DisciplineSelect* picker = DisciplineSelect::instance()) picker->SelectDiscipline(discipline);
}
