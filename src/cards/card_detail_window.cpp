/*
 * Shows the loadout screen's selected card and runs its upgrade. Each equipment load redraws the
 * window while it is enabled and shown: the redraw fills the captions, sets what the upgrade
 * button does, and deals the card's non-zero attributes out to the rows. An upgrade click starts a
 * coroutine that moves the numbers first and only then asks the loadout screen for the level-up.
 * The countingUp_ flag keeps a second coroutine from starting meanwhile.
 */
#include "cards/card_detail_window.h"

#include "boxes_shop/not_enough_pop_up_script.h"
#include "cards/all_equipment_data.h"
#include "cards/card_detail_attribute.h"
#include "cards/equipment_info.h"
#include "cards/equipment_slot.h"
#include "cards/loadout_manager.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "presentation/digit_pattern.h"
#include "presentation/localized_text.h"
#include "presentation/preloaded_assets.h"
#include "presentation/sound_manager.h"
#include "presentation/text_animation1.h"
#include "presentation/ui_window.h"
#include "profile/card_upgrade_tables.h"
#include "profile/my_ui_events.h"
#include "profile/player_manager.h"

namespace {

// Writes the plain text first and then hands the key to the localized component, so a label
// without such a component still shows its text. Either pointer may be null.
void Caption(engine::Label* label, LocalizedText* localized, const std::string& text, const std::string& key) {
    if (label != nullptr) label->SetText(text);
    if (localized != nullptr) localized->UpdateTextKey(key);
}

LocalizedText* LocOf(const engine::Handle<engine::Label>& label) {
    return label ? label->gameObject().GetComponent<LocalizedText>() : nullptr;
}

void SetInteractable(const engine::Handle<engine::Button>& button, bool on) {
    if (engine::Button* b = button.Get()) b->interactable = on;
}

}  // namespace

void CardDetailWindow::Awake() {
    // A window that fails to claim the instance stops here with registered_ still false, so its
    // OnDestroy does not release the claim of the window that holds it.
    if (!ClaimInstance(this, engine::DuplicatePolicy::WarnAndDestroyNew, "CardDetailWindow")) return;
    registered_ = true;
    window = gameObject().GetComponent<UIWindow>();
    if (engine::Button* upgrade = UpgradeButton.Get()) {
        upgrade->onClick.AddListener(this, [this] { UpgradeCard(); });
    }
    if (engine::Button* use = UseButton.Get()) {
        // This listener opens the card swap and closes the window. It does not go through UseCard,
        // which asks the screen to use the selected card directly.
        use->onClick.AddListener(this, [this] {
            LoadoutManager* screen = LoadoutManager::instance();
            if (screen != nullptr) {
                if (engine::GameObject* swap = screen->CardSwapGO.Get()) swap->SetActive(true);
                screen->ShowCardSwap();
            }
            HideAndTurnOff();
        });
    }
    RarityLocText = LocOf(RarityText);
    TypeLocText = LocOf(TypeText);
    XPLocText = LocOf(XPText);
    UpgradeButtonLocText = LocOf(UpgradeButtonText);
    CardNameLocText = LocOf(CardNameText);
    ItemInfoLocText = LocOf(ItemInfoText);
}

void CardDetailWindow::OnEnable() {
    events_.Add(MyUIEvents::OnEquipmentLoad, this, [this] { UpdateCardDetail(); });
}

void CardDetailWindow::OnDisable() { events_.Clear(); }

void CardDetailWindow::OnDestroy() {
    if (registered_) ReleaseInstance(this);
}

// Without a UIWindow the object itself is switched off, so closing works in both setups.
void CardDetailWindow::HideAndTurnOff() {
    if (UIWindow* w = window.Get()) {
        w->Hide(true);
    } else {
        gameObject().SetActive(false);
    }
}

void CardDetailWindow::UpdateCardDetail() {
    const UIWindow* w = window.Get();
    // A hidden window skips the redraw even when an equipment load arrives.
    if (w == nullptr || !w->isShown) return;
    LoadoutManager* screen = LoadoutManager::instance();
    if (screen == nullptr || !screen->SelectedCard) return;
    // The record is looked up again by ID, so a redraw after a download reads the catalogue's
    // present record and not the one selected earlier.
    card = AllEquipmentData::SharedByID(screen->SelectedCard->ID);
    const EquipmentInfo& c = *card;
    if (EquipmentSlot* widget = Card.Get()) {
        widget->ShowItemCard(card, false);
        if (engine::Button* own = widget->ThisButton.Get()) own->interactable = false;
    }
    const PreloadedAssets* assets = PreloadedAssets::instance.Get();
    // The member pointer names the table to read, so one lambda serves every name table. Without
    // loaded assets each lookup gives an empty string.
    auto entry = [assets](const NameTable PreloadedAssets::*table, int index) {
        return assets != nullptr ? (assets->*table).At(index) : std::string();
    };
    Caption(RarityText.Get(), RarityLocText.Get(), entry(&PreloadedAssets::Rarities, c.rarity),
            "rarity_" + std::to_string(c.rarity));
    Caption(TypeText.Get(), TypeLocText.Get(), entry(&PreloadedAssets::EquipmentTypes, c.slot),
            entry(&PreloadedAssets::EquipmentTypesKeys, c.slot));
    Caption(ItemInfoText.Get(), ItemInfoLocText.Get(), c.info, "equip_d_" + std::to_string(c.ID));
    Caption(CardNameText.Get(), CardNameLocText.Get(), c.name, "equip_" + std::to_string(c.ID));
    if (engine::Label* power = CardPowerText.Get()) power->SetText(DigitPattern::CardCount(c.powerLevel));
    if (engine::Label* set = SetNameText.Get()) set->SetText(entry(&PreloadedAssets::SetNames, c.set));
    if (engine::Image* icon = SetIcon.Get(); icon != nullptr && assets != nullptr) {
        icon->sprite = assets->EquipmentSetIcons.At(c.set);
    }

    const int level = AllEquipmentData::BoundedLevel(c.level);
    PlayerManager* player = PlayerManager::Instance();
    engine::Button* upgrade = UpgradeButton.Get();
    // The cost tables are read with the card's current level and end at Levels, so a card at that
    // level must take the other branch.
    if (level < CardUpgradeTables::Levels) {
        const int price = CardUpgradeTables::At(CardUpgradeTables::CoinsRequiredPerLevel, c.rarity, level);
        const int needed = CardUpgradeTables::At(CardUpgradeTables::CardsPerLevel, c.rarity, level);
        Caption(UpgradeButtonText.Get(), UpgradeButtonLocText.Get(), "UPGRADE", "upgrade");
        if (engine::Label* text = UpgradePriceText.Get()) text->SetText(DigitPattern::CardCount(price));
        if (upgrade != nullptr) upgrade->interactable = true;
        // Three outcomes follow. With a price of 100 and 20 copies needed, a card at level 1 or
        // above with 20 copies and enough coins gets the upgrade click. With 19 copies the button
        // is turned off. When CanIBuyThis refuses, the button stays on and opens the coins prompt,
        // whatever the number of copies.
        const bool canPay = player != nullptr && player->CanIBuyThis(static_cast<float>(price), "coins");
        if (canPay) {
            if (level >= 1 && c.cards >= needed && player->coins >= price) {
                if (upgrade != nullptr) {
                    // The redraw runs again after each download. Clearing first removes the
                    // listener from Awake or an earlier redraw, so a click does not also open a
                    // coins prompt left from a time when the player was short.
                    upgrade->onClick.RemoveAllListeners();
                    upgrade->onClick.AddListener(this, [this] { UpgradeCard(); });
                }
            } else if (upgrade != nullptr) {
                upgrade->interactable = false;
            }
        } else if (upgrade != nullptr) {
            // Kept as the screen has it: a card that cannot be upgraded yet still offers the coins prompt.
            upgrade->onClick.RemoveAllListeners();
            // The prompt's holder is activated before the prompt's instance is asked for, and the
            // instance is looked up at the click, not when the listener is added.
            upgrade->onClick.AddListener(this, [] {
                if (LoadoutManager* s = LoadoutManager::instance()) {
                    if (engine::GameObject* holder = s->NotEnoughGO.Get()) holder->SetActive(true);
                }
                if (NotEnoughPopUpScript* prompt = NotEnoughPopUpScript::instance()) {
                    prompt->ShowPopUp(NotEnoughPopUpScript::MissingCurrency::Coins);
                }
            });
        }
        Caption(XPText.Get(), XPLocText.Get(),
                std::to_string(CardUpgradeTables::At(CardUpgradeTables::XPCardUpgrade, c.rarity, level)) + " XP", "");
    } else {
        Caption(UpgradeButtonText.Get(), UpgradeButtonLocText.Get(), "MAX LEVEL", "max_lvl");
        if (engine::Label* text = UpgradePriceText.Get()) text->SetText("");
        if (upgrade != nullptr) upgrade->interactable = false;
        Caption(XPText.Get(), XPLocText.Get(), "Max level reached", "max_lvl_reached");
    }

    // Rows are cleared first so that a card with fewer attributes leaves no number from the
    // previous card.
    for (const engine::Handle<CardDetailAttribute>& row : CardAttributes) {
        if (CardDetailAttribute* r = row.Get()) r->AttributeNumber = 0;
    }
    std::size_t next = 0;
    // Packs the non-zero attributes into the rows from the top. Values {0, 30, 0, 12} give the
    // first row number 1 and the second number 3, and the remaining rows stay at 0. Attributes
    // beyond the last row are not shown.
    for (std::size_t j = 0; j < c.current_attributes.size() && next < CardAttributes.size(); ++j) {
        if (c.current_attributes[j] == 0) continue;
        if (CardDetailAttribute* r = CardAttributes[next].Get()) r->AttributeNumber = static_cast<int>(j);
        ++next;
    }
    UpdateCardDetailAttributes();

    // A card counts as held with at least one copy or a level above 0. One already equipped in the
    // current discipline cannot be used again.
    const bool usable = (c.cards > 0 || c.level > 0) && !c.IsEquippedIn(screen->discipline());
    SetInteractable(UseButton, usable);
}

void CardDetailWindow::UpdateCardDetailAttributes() {
    for (const engine::Handle<CardDetailAttribute>& row : CardAttributes) {
        // No record is passed, so each row falls back to the loadout screen's selected card.
        if (CardDetailAttribute* r = row.Get()) r->UpdateAttributeDetail();
    }
}

void CardDetailWindow::UseCard() {
    if (LoadoutManager* screen = LoadoutManager::instance()) screen->UseSelectedCard();
    HideAndTurnOff();
}

void CardDetailWindow::UpgradeCard() {
    // The buttons are off from the first tick on; a second call meanwhile changes nothing.
    if (countingUp_) return;
    engine::StartCoroutine(*this, UpgradeCardIE());
}

engine::Routine CardDetailWindow::UpgradeCardIE() {
    countingUp_ = true;
    SetInteractable(UpgradeButton, false);
    SetInteractable(UseButton, false);
    // Resets every step to 0, so a row whose gain label is missing, empty or unreadable does not
    // move.
    ChangeValueBy.assign(CardAttributes.size(), 0);
    for (std::size_t i = 0; i < AttributeChangeAnimText.size() && i < ChangeValueBy.size(); ++i) {
        const textAnimation1* gain = AttributeChangeAnimText[i].Get();
        const engine::Label* label = gain != nullptr ? gain->Text.Get() : nullptr;
        int value = 0;
        if (label != nullptr && !label->text().empty() && textAnimation1::ParseLabelInt(label->text(), value)) {
            // Integer division by the ten ticks: a gain of 57 moves 5 per tick and 50 in all, and
            // a gain below 10 does not move. The redraw after the download shows the exact values.
            ChangeValueBy[i] = value / 10;
        }
    }
    // Each tick raises the value and lowers the gain by the same step, so the two numbers mirror
    // each other. Handles are resolved anew on each tick because the coroutine is suspended
    // between ticks and an object may go away in that time.
    for (int tick = 0; tick < kTicks; ++tick) {
        for (std::size_t i = 0; i < ChangeValueBy.size(); ++i) {
            const engine::GameObject* row = i < AttributeGO.size() ? AttributeGO[i].Get() : nullptr;
            if (row == nullptr || !row->activeSelf()) continue;
            if (i < AttributeAnimText.size()) {
                if (textAnimation1* value = AttributeAnimText[i].Get())
                    value->ChangeValue(ChangeValueBy[i], 0.2f, 0.2f, false);
            }
            if (i < AttributeChangeAnimText.size()) {
                if (textAnimation1* gain = AttributeChangeAnimText[i].Get())
                    gain->ChangeValue(-ChangeValueBy[i], 0.2f, 0.2f, true);
            }
        }
        co_await engine::WaitSeconds(0.2);
        if (SoundManager* sound = SoundManager::instance.Get()) sound->PlaySound(Sound::CoinsReceived);
    }
    if (textAnimation1* levelLabel = cardLevelAnimation.Get()) levelLabel->ChangeValue(1, 0.2f, 0.2f, false);
    SpawnUpgradeEffect();
    // The request goes out only after the count-up, and it concerns the card the screen has
    // selected at that moment.
    if (LoadoutManager* screen = LoadoutManager::instance()) screen->UpgradeSelectedCard();
    // An equipment load during the count-up can redraw the window and turn the buttons on again,
    // so they are turned off a second time. The next redraw decides their state.
    SetInteractable(UpgradeButton, false);
    SetInteractable(UseButton, false);
    if (LoadoutManager* screen = LoadoutManager::instance()) screen->UpdateButtonPowerTexts();
    countingUp_ = false;
}

// Each effect is optional and is skipped when it has no template. The upgrade sound plays in
// either case.
void CardDetailWindow::SpawnUpgradeEffect() {
    if (UpgradeEffect) UpgradeEffect->Spawn(UpgradeEffectOrigin.Get());
    if (BackUpgradeEffect) BackUpgradeEffect->Spawn(BackEffectOriginPoint.Get());
    if (ArrowsUpgradeEffect) ArrowsUpgradeEffect->Spawn(ArrowsUpgradeEffectOrigin.Get());
    if (SoundManager* sound = SoundManager::instance.Get()) sound->PlaySound(Sound::Upgrade);
}
