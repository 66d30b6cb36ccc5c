/*
 * Opens for a card, has it levelled up and animates the result. ShowCardUpgradeWindow draws the
 * card as it was, stores a step for each attribute and asks the loadout screen for the level-up.
 * The next equipment load reaches GetUpdatedInfo, which compares the new level with the opening
 * one and either starts the count-up or shows the refusal. In the early tutorial steps no request
 * is sent and the record is raised locally. After the count-up the button may start the next
 * upgrade.
 */
#include "cards/card_upgrade_window.h"

#include "boxes_shop/not_enough_pop_up_script.h"
#include "cards/all_equipment_data.h"
#include "cards/card_detail_attribute.h"
#include "cards/equipment_info.h"
#include "cards/equipment_slot.h"
#include "cards/loadout_manager.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "presentation/preloaded_assets.h"
#include "presentation/text_animation1.h"
#include "presentation/ui_window.h"
#include "profile/card_upgrade_tables.h"
#include "profile/my_ui_events.h"
#include "profile/player_manager.h"
#include "profile/tutorial_step_hooks.h"

namespace {

void SetInteractable(const engine::Handle<engine::Button>& button, bool on) {
    if (engine::Button* b = button.Get()) b->interactable = on;
}

// Reads the price by the card's current level, so callers first rule out a card that has no next
// level.
int CoinsFor(const EquipmentInfo& card) {
    return CardUpgradeTables::At(CardUpgradeTables::CoinsRequiredPerLevel, card.rarity,
                                 AllEquipmentData::BoundedLevel(card.level));
}

}  // namespace

// The colours are indexed by rarity, and rarities 0 and 1 share the first one.
std::array<engine::Color, 5> CardUpgradeWindow::DefaultEffectColors() {
    const engine::Color amateur{0.4386792f, 0.5581092f, 1.0f, 1.0f};
    // Professional: a green between the blue of Amateur and the purple of Champion.
    return {amateur, amateur, engine::Color{0.2f, 0.75f, 0.35f, 1.0f},
            engine::Color{0.5766519f, 0.1353685f, 0.735849f, 1.0f},
            engine::Color{0.9056604f, 0.7701055f, 0.2349591f, 1.0f}};
}

std::string CardUpgradeWindow::PriceText(const EquipmentInfo& card) {
    // The cost tables end before the last level: a card there has no next price.
    if (AllEquipmentData::BoundedLevel(card.level) >= CardUpgradeTables::Levels) return "";
    return std::to_string(CoinsFor(card)) + " c";
}

void CardUpgradeWindow::Awake() {
    // A second window destroys its object and returns before it connects a button or replaces the
    // instance.
    if (instance_ && instance_.Get() != this) {
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    instance_ = this;
    if (engine::Button* upgrade = UpgradeButton.Get()) {
        upgrade->interactable = false;
        upgrade->onClick.AddListener(this, [this] { UpgradeButtonClick(); });
        // Every click leaves the button off until the next count-up ends.
        upgrade->onClick.AddListener(this, [this] { SetInteractable(UpgradeButton, false); });
    }
    std::vector<CardDetailAttribute*> rows;
    gameObject().GetComponentsInChildren(rows, true);
    // Replaces whatever the list held with the rows found among the children.
    CardAttributes.assign(rows.begin(), rows.end());
    if (!thisWindow) thisWindow = gameObject().GetComponent<UIWindow>();
}

void CardUpgradeWindow::OnEnable() {
    events_.Add(MyUIEvents::OnEquipmentLoad, this, [this] { GetUpdatedInfo(); });
}

void CardUpgradeWindow::OnDisable() { events_.Clear(); }

void CardUpgradeWindow::OnDestroy() {
    if (instance_.Get() == this) instance_.Reset();
}

void CardUpgradeWindow::ShowCardUpgradeWindow(std::shared_ptr<EquipmentInfo> SelectedCard) {
    LoadoutManager* screen = LoadoutManager::instance();
    // A missing record, or one with ID 0, stands for the screen's selected card. If there is none
    // either, the window is left untouched.
    if (!SelectedCard || SelectedCard->ID == 0) SelectedCard = screen != nullptr ? screen->SelectedCard : nullptr;
    if (!SelectedCard) return;
    selectedCard = SelectedCard;
    // Kept as plain numbers, because the record is shared and its level can change. The tutorial
    // branch below raises it in place, and the download is judged against the level seen here.
    openedID_ = selectedCard->ID;
    openedLevel_ = selectedCard->level;
    // A refusal shown for an earlier attempt must not stay visible for this one.
    if (engine::GameObject* notice = RefusedNotice.Get()) notice->SetActive(false);
    if (EquipmentSlot* widget = Card.Get()) {
        widget->ShowItemCard(selectedCard, false);
        if (engine::Button* own = widget->ThisButton.Get()) own->interactable = false;
    }
    SetInteractable(UpgradeButton, false);
    if (engine::Label* price = UpgradePriceText.Get()) price->SetText(PriceText(*selectedCard));
    for (const engine::Handle<CardDetailAttribute>& row : CardAttributes) {
        if (CardDetailAttribute* r = row.Get()) r->UpdateAttributeDetail(selectedCard);
    }
    // Runs after the rows are redrawn, because the steps are parsed from the text of the gain
    // labels.
    for (std::size_t i = 0; i < static_cast<std::size_t>(kAttributes); ++i) {
        const textAnimation1* gain = i < AttributeChangeAnimText.size() ? AttributeChangeAnimText[i].Get() : nullptr;
        const engine::Label* label = gain != nullptr ? gain->Text.Get() : nullptr;
        AttributeValueChanges[i] = label != nullptr ? label->text() : std::string();
        int value = 0;
        // Drops the leading blank before parsing, so " +57" is read as "+57" and gives 57. A text
        // of one character or none is not parsed and counts as 0.
        if (AttributeValueChanges[i].size() > 1 &&
            !textAnimation1::ParseLabelInt(AttributeValueChanges[i].substr(1), value)) {
            value = 0;
        }
        AttributeValueChangesValues[i] = value;
        // Integer division drops the remainder: 57 gives a step of 5, and gains from -9 to 9 give
        // 0. The redraw that ends the count-up puts the exact values in place.
        RemainingvalueChange[i] = value / 10;
    }
    const PreloadedAssets* assets = PreloadedAssets::instance.Get();
    if (engine::Label* name = CardNameText.Get()) name->SetText(selectedCard->name);
    if (engine::Label* set = SetNameText.Get(); set != nullptr && assets != nullptr) {
        set->SetText(assets->SetNames.At(selectedCard->set));
    }

    TutorialStepHooks* tutorial = TutorialStepLink::Get();
    // Without a tutorial, or from the first server step on, the level-up is requested through the
    // loadout screen.
    if (tutorial == nullptr || tutorial->TutorialStep() >= kFirstServerTutorialStep) {
        // The count-up starts when the card download after the level-up arrives.
        awaitingDownload_ = screen != nullptr;
        if (screen != nullptr) screen->UpgradeSelectedCard();
    } else {
        // The tutorial's catalogue is its own: the record itself takes the new level.
        upgradedCardInfo = selectedCard;
        // selectedCard points to the same record, so it shows the new level too, while
        // openedLevel_ keeps the old one.
        upgradedCardInfo->level += 1;
        upgradedCardInfo->cards = 1;
        StartCountUp();
        tutorial->EnableLoadoutHome();
    }
    if (tutorial != nullptr) tutorial->UpdateLoadoutsUI();
    if (UIWindow* window = thisWindow.Get()) {
        gameObject().SetActive(true);
        window->Show();
    }
}

void CardUpgradeWindow::GetUpdatedInfo() {
    const UIWindow* window = thisWindow.Get();
    const LoadoutManager* screen = LoadoutManager::instance();
    // Equipment loads also arrive for other reasons. Only the first one after a request counts,
    // and only while the window is shown.
    if (window == nullptr || !window->isShown || screen == nullptr || !awaitingDownload_) return;
    awaitingDownload_ = false;
    // The card the window was opened for, whatever the screen has selected since.
    upgradedCardInfo = AllEquipmentData::SharedByID(openedID_);
    // Opened at level 4, a record now at 5 goes on to the count-up, while one still at 4 is
    // treated as refused.
    if (!upgradedCardInfo || upgradedCardInfo->level <= openedLevel_) {
        // The server kept the card where it was: show the refusal and the card as it now is,
        // with no count-up of gains that did not happen.
        if (engine::GameObject* notice = RefusedNotice.Get()) notice->SetActive(true);
        if (!upgradedCardInfo) return;
        if (EquipmentSlot* widget = Card.Get()) widget->ShowItemCard(upgradedCardInfo, false);
        for (const engine::Handle<CardDetailAttribute>& row : CardAttributes) {
            if (CardDetailAttribute* r = row.Get()) r->UpdateAttributeDetail(upgradedCardInfo);
        }
        if (engine::Label* price = UpgradePriceText.Get()) price->SetText(PriceText(*upgradedCardInfo));
        SetInteractable(UpgradeButton, false);
        return;
    }
    StartCountUp();
}

void CardUpgradeWindow::StartCountUp() {
    // One count-up at a time: a second download during it brings nothing the final redraw lacks.
    if (countingUp_) return;
    engine::StartCoroutine(*this, CountUp());
}

engine::Routine CardUpgradeWindow::CountUp() {
    // Set before the first wait and cleared as the last step, so StartCountUp ignores calls during
    // the whole animation.
    countingUp_ = true;
    for (int round = 0; round < kRounds; ++round) {
        for (std::size_t i = 0; i < static_cast<std::size_t>(kAttributes); ++i) {
            const engine::GameObject* row = i < AttributeGO.size() ? AttributeGO[i].Get() : nullptr;
            // A row hidden for a zero attribute is not animated.
            if (row == nullptr || !row->activeSelf()) continue;
            if (i < AttributeAnimText.size()) {
                // The value rises and the gain falls by the same step in each round.
                if (textAnimation1* value = AttributeAnimText[i].Get())
                    value->ChangeValue(RemainingvalueChange[i], 0.2f, 0.2f, false);
            }
            if (i < AttributeChangeAnimText.size()) {
                if (textAnimation1* gain = AttributeChangeAnimText[i].Get())
                    gain->ChangeValue(-RemainingvalueChange[i], 0.2f, 0.2f, true);
            }
        }
        co_await engine::WaitSeconds(0.2);
    }
    if (textAnimation1* level = cardLevelAnimation.Get()) level->ChangeValue(1, 0.2f, 0.2f, false);
    // The level number gets a pause of its own before the effect and the final redraw.
    co_await engine::WaitSeconds(0.2);
    SpawnUpgradeEffect();
    // upgradedCardInfo is read only now, after the waits, so the redraw uses the latest record
    // stored there.
    if (upgradedCardInfo) {
        if (EquipmentSlot* widget = Card.Get()) widget->ShowItemCard(upgradedCardInfo, false);
        for (const engine::Handle<CardDetailAttribute>& row : CardAttributes) {
            if (CardDetailAttribute* r = row.Get()) r->UpdateAttributeDetail(upgradedCardInfo);
        }
        if (engine::Label* price = UpgradePriceText.Get()) price->SetText(PriceText(*upgradedCardInfo));
        // The card half of the upgradable test; a card at the last level has no further upgrade.
        SetInteractable(UpgradeButton, upgradedCardInfo->CanBeUpgraded());
    }
    countingUp_ = false;
}

// Answers whether a click may go ahead, and opens the coins prompt when only the money is lacking.
// With a price of 100, 100 coins pass and 99 bring up the prompt. A missing player counts as
// unable to pay.
bool CardUpgradeWindow::MayUpgrade(const EquipmentInfo& card) {
    // A card that cannot be upgraded is turned down without a prompt and before its price is
    // looked up.
    if (!card.CanBeUpgraded()) return false;
    const PlayerManager* player = PlayerManager::Instance();
    if (player != nullptr && player->coins >= CoinsFor(card)) return true;
    if (LoadoutManager* screen = LoadoutManager::instance()) {
        if (engine::GameObject* holder = screen->NotEnoughGO.Get()) holder->SetActive(true);
    }
    if (NotEnoughPopUpScript* prompt = NotEnoughPopUpScript::instance()) {
        prompt->ShowPopUp(NotEnoughPopUpScript::MissingCurrency::Coins);
    }
    return false;
}

// Works on the record left by the last upgrade, so a click before there is one does nothing. A
// permitted click runs the whole opening sequence again for the next level.
void CardUpgradeWindow::UpgradeButtonClick() {
    const std::shared_ptr<EquipmentInfo> c = upgradedCardInfo;
    if (!c || !MayUpgrade(*c)) return;
    ShowCardUpgradeWindow();
    SetInteractable(UpgradeButton, false);
}

void CardUpgradeWindow::SpawnUpgradeEffect() {
    // Without a card the tint is that of rarity 1, and a rarity outside 0 to 4 takes the first
    // colour, which keeps the index inside the table.
    const int rarity = selectedCard ? selectedCard->rarity : 1;
    const engine::Color tint = EffectColors[static_cast<std::size_t>(rarity >= 0 && rarity < 5 ? rarity : 0)];
    if (UpgradeEffect) UpgradeEffect->Spawn(UpgradeEffectOrigin.Get(), tint);
    if (UpgradeEffect2) UpgradeEffect2->Spawn(UpgradeEffectOrigin.Get(), tint);
    // The last two effects are spawned without a tint, so rarity colours only the first two.
    if (UpgradeEffect3) UpgradeEffect3->Spawn(BackEffectOriginPoint.Get());
    if (ArrowsUpgradeEffect) ArrowsUpgradeEffect->Spawn(ArrowsUpgradeEffectOrigin.Get());
}
