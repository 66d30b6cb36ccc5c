/*
 * Draws a compact card tile and passes its taps on to the loadout screen through
 * LoadoutScreenLink. ShowItemCard stores the shared record and derives the button's look from
 * level and card count; the selection methods then decide whether the tile's own buttons are
 * visible. The tile sends no upgrade or equip request itself, and without a registered screen its
 * taps do nothing.
 */
#include "cards/equipment_slot_small.h"

#include "cards/all_equipment_data.h"
#include "cards/equipment_info.h"
#include "cards/loadout_screen_hooks.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "presentation/digit_pattern.h"
#include "presentation/preloaded_assets.h"
#include "presentation/ui_window.h"
#include "profile/card_upgrade_tables.h"

void EquipmentSlotSmall::Awake() {
    isSelected = false;
    if (engine::Button* button = ThisButton.Get()) button->onClick.AddListener(this, [this] { ToggleCardButtons(); });
    if (engine::Button* button = UpgradeButton.Get())
        button->onClick.AddListener(this, [this] { UpgradeInfoOnClick(); });
    if (engine::Button* button = UseButton.Get()) button->onClick.AddListener(this, [this] { UseOnClick(); });
    if (UIWindow* buttons = Buttons.Get()) buttons->Hide(false);
}

// A null card leaves the tile as it was, with the previous record still stored.
void EquipmentSlotSmall::ShowItemCard(std::shared_ptr<EquipmentInfo> newEquipmentCard) {
    if (!newEquipmentCard) {
        return;
    }
    equipmentInfo = std::move(newEquipmentCard);
    const EquipmentInfo& card = *equipmentInfo;
    const PreloadedAssets* assets = PreloadedAssets::instance.Get();
    if (engine::Image* background = CardBackground.Get(); background != nullptr && assets != nullptr) {
        background->sprite = assets->CardBackgroundSmall.At(card.rarity);
    }
    if (engine::Label* power = cardPowerText.Get()) power->SetText(std::to_string(card.powerLevel));

    // The bounded level is used for the table lookups, while the record keeps its own value.
    const int level = AllEquipmentData::BoundedLevel(card.level);
    const bool maxLevel = level >= CardUpgradeTables::Levels;
    // The test for the top level comes first, so the cards table is not read for a card that has
    // no next level.
    const bool enoughCards =
        !maxLevel && card.cards >= CardUpgradeTables::At(CardUpgradeTables::CardsPerLevel, card.rarity, level);
    engine::Image* buttonImage = UpgradeButton ? UpgradeButton->gameObject().GetComponent<engine::Image>() : nullptr;
    if (buttonImage != nullptr && assets != nullptr) {
        buttonImage->sprite = enoughCards ? assets->UprgadeButtonSprite : assets->InfoButtonSprite;
    }
    if (engine::Label* caption = UpgradeInfoText.Get()) {
        caption->SetText(maxLevel ? "MAX LEVEL" : enoughCards ? "UPGRADE" : "INFO");
    }
    // The price is visible only when the upgrade can be paid in cards; coins owned are not
    // compared here.
    if (engine::GameObject* price = UpgradePrice.Get()) price->SetActive(enoughCards);
    if (enoughCards) {
        if (engine::Label* price = UpgradePriceText.Get()) {
            price->SetText(DigitPattern::Amount(
                CardUpgradeTables::At(CardUpgradeTables::CoinsRequiredPerLevel, card.rarity, level)));
        }
    }
}

void EquipmentSlotSmall::ShowCardButtons() {
    if (!equipmentInfo || equipmentInfo->ID == 0) {
        return;
    }
    if (UIWindow* buttons = Buttons.Get()) buttons->Show();
    if (engine::Button* use = UseButton.Get()) {
        const LoadoutScreenHooks* screen = LoadoutScreenLink::Get();
        // The use button needs a screen to act on, a card not yet equipped in the discipline on
        // view, and a level other than 0.
        use->gameObject().SetActive(screen != nullptr && !equipmentInfo->IsEquippedIn(screen->discipline()) &&
                                    equipmentInfo->level != 0);
    }
}

void EquipmentSlotSmall::HideCardButtons() {
    if (UIWindow* buttons = Buttons.Get()) buttons->Hide(false);
}

// The ID must be set before SelectCard, which looks for the tile carrying it. The loadout screen's
// SelectCard handles EquipmentSlot tiles only, so this compact tile switches its own state
// afterwards.
void EquipmentSlotSmall::ToggleCardButtons() {
    LoadoutScreenHooks* screen = LoadoutScreenLink::Get();
    if (screen == nullptr || !equipmentInfo) {
        return;
    }
    screen->SetSelectedCardID(equipmentInfo->ID);
    screen->SelectCard();
    // A second tap folds the compact card's own buttons away again.
    if (isSelected) Deselect();
    else Select();
}

void EquipmentSlotSmall::Select() {
    isSelected = true;
    ShowCardButtons();
}

void EquipmentSlotSmall::Deselect() {
    isSelected = false;
    HideCardButtons();
}

// Opens the detail window even when the caption reads "UPGRADE"; no level is bought by this tap.
void EquipmentSlotSmall::UpgradeInfoOnClick() {
    if (LoadoutScreenHooks* screen = LoadoutScreenLink::Get()) screen->ShowCardDetail();
}

void EquipmentSlotSmall::UseOnClick() {
    if (LoadoutScreenHooks* screen = LoadoutScreenLink::Get()) screen->UseSelectedCard();
}
