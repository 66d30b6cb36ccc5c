/*
 * Shows one fixed card with its attribute rows and plays its upgrade when the button is pressed.
 * Awake registers the window, connects the button and draws the card; the press locks the buttons
 * and starts a coroutine that counts the labels up, upgrades the card in the catalogue and draws
 * the rows again. The rows' label texts are shared state: DrawRows writes the gains and the
 * coroutine reads them back as its steps, so the rows must be drawn before the press. The home
 * button stays locked until the coroutine has finished.
 */
#include "tutorial/tutorial_card_detail.h"

#include <string>

#include "cards/all_equipment_data.h"
#include "cards/equipment_info.h"
#include "cards/equipment_slot.h"
#include "cards/upgrade_effect.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "presentation/digit_pattern.h"
#include "presentation/preloaded_assets.h"
#include "presentation/sound_manager.h"
#include "presentation/text_animation1.h"
#include "profile/card_upgrade_tables.h"
#include "profile/my_ui_events.h"
#include "profile/player_manager.h"
#include "profile/tutorial_step_hooks.h"

namespace {

// An index past the card's attributes counts as a maximum of 0 instead of reading beyond the list.
int ValueAt(const EquipmentInfo& card, std::size_t index, int level) {
    const int max = index < card.max_attributes.size() ? card.max_attributes[index] : 0;
    return AllEquipmentData::GetAttributeValue(max, level);
}

// Without a sound manager the call does nothing.
void PlaySound(Sound sound) {
    if (SoundManager* manager = SoundManager::instance.Get()) manager->PlaySound(sound);
}

}  // namespace

// A second window destroys its object and returns before it connects the button or draws, so
// `registered_` stays false for it.
void tutorialCardDetail::Awake() {
    if (tutorialCardDetail* existing = instance.Get(); existing != nullptr && existing != this) {
        engine::Log::Warning("More than one instance of tutorialCardDetail found");
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    instance = engine::Handle<tutorialCardDetail>(this);
    registered_ = true;
    // Locked here and released at the end of CountUp, so the player cannot leave by it before the
    // upgrade is done.
    if (engine::Button* home = HomeButton.Get()) home->interactable = false;
    if (engine::Button* upgrade = UpgradeButton.Get()) {
        upgrade->onClick.AddListener(this, [this] { UpgradeCard(); });
    }
    UpdateCardDetail();
}

void tutorialCardDetail::OnDestroy() {
    // A duplicate that is being destroyed must not clear the handle of the window that registered
    // first.
    if (registered_ && instance.Get() == this) instance.Reset();
}

// The catalogue must hold the card, as its fields are read without a check. The widgets are
// optional: each one that is not set is skipped.
void tutorialCardDetail::UpdateCardDetail() {
    card = AllEquipmentData::SharedByID(kCardID);
    if (EquipmentSlot* widget = Card.Get()) {
        widget->ShowItemCard(card);
        if (engine::Button* own = widget->ThisButton.Get()) own->interactable = false;
    }
    if (const PreloadedAssets* assets = PreloadedAssets::instance.Get()) {
        if (engine::Label* l = RarityText.Get()) l->SetText(assets->Rarities.At(card->rarity));
        if (engine::Label* l = TypeText.Get()) l->SetText(assets->EquipmentTypes.At(card->slot));
        if (engine::Label* l = SetNameText.Get()) l->SetText(assets->SetNames.At(card->set));
    }
    if (engine::Label* l = ItemInfoText.Get()) l->SetText(card->info);
    if (engine::Label* l = CardNameText.Get()) l->SetText(card->name);
    if (engine::Label* l = CardPowerText.Get()) l->SetText(DigitPattern::Format(card->powerLevel, 2));
    if (engine::Label* l = XPText.Get()) {
        l->SetText(std::to_string(CardUpgradeTables::At(CardUpgradeTables::XPCardUpgrade, card->rarity, card->level)) +
                   " XP");
    }
    if (engine::Label* l = LevelText.Get()) l->SetText(std::to_string(card->level));
    DrawRows();
}

// Works in two passes: the first gives the rows their attributes in order, the second fills the
// used rows and hides the rest. With values {5, 0, 7} and three rows, the first row shows
// attribute 0, the second attribute 2, and the third is hidden. Attributes beyond the last row are
// not shown.
void tutorialCardDetail::DrawRows() {
    for (Row& row : CardAttributes) row.AttributeNumber = 0;
    std::size_t next = 0;
    for (std::size_t index = 0; index < card->max_attributes.size() && next < CardAttributes.size(); ++index) {
        // Only attributes above 0 get a row; a negative one is left out.
        if (ValueAt(*card, index, card->level) > 0) CardAttributes[next++].AttributeNumber = static_cast<int>(index);
    }
    for (std::size_t i = 0; i < CardAttributes.size(); ++i) {
        Row& row = CardAttributes[i];
        const bool used = i < next;
        if (engine::GameObject* object = row.object.Get()) object->SetActive(used);
        if (!used) continue;
        const auto index = static_cast<std::size_t>(row.AttributeNumber);
        const int now = ValueAt(*card, index, card->level);
        const int after = ValueAt(*card, index, card->level + 1);
        if (engine::Label* l = row.name.Get()) {
            const PreloadedAssets* assets = PreloadedAssets::instance.Get();
            l->SetText(assets != nullptr ? assets->AttributeNames.At(row.AttributeNumber) : std::string());
        }
        if (engine::Label* l = row.value.Get()) l->SetText(std::to_string(now));
        // CountUp parses this text to get its steps, so a change of format here has to suit
        // ParseLabelInt.
        if (engine::Label* l = row.gain.Get()) l->SetText("+" + std::to_string(after - now));
    }
}

// The buttons are locked before the coroutine starts; otherwise a second press would run a second
// count and upgrade the card again.
void tutorialCardDetail::UpgradeCard() {
    if (engine::GameObject* hand = upgradeHand.Get()) hand->SetActive(false);
    if (engine::Button* b = UpgradeButton.Get()) b->interactable = false;
    if (engine::Button* b = UseButton.Get()) b->interactable = false;
    engine::StartCoroutine(*this, CountUp());
}

engine::Routine tutorialCardDetail::CountUp() {
    // As in the card windows: each row counts a tenth of its gain a tick, its gain label pulsing.
    ChangeValueBy.assign(CardAttributes.size(), 0);
    // The division drops the remainder: a gain of 25 counts 2 a tick and reaches 20, and one below
    // 10 does not move. The redraw after the upgrade puts in the exact values.
    for (std::size_t i = 0; i < AttributeChangeAnimText.size() && i < ChangeValueBy.size(); ++i) {
        const textAnimation1* gain = AttributeChangeAnimText[i].Get();
        const engine::Label* label = gain != nullptr ? gain->Text.Get() : nullptr;
        int value = 0;
        if (label != nullptr && !label->text().empty() && textAnimation1::ParseLabelInt(label->text(), value))
            ChangeValueBy[i] = value / kTicks;
    }
    for (int tick = 0; tick < kTicks; ++tick) {
        for (std::size_t i = 0; i < ChangeValueBy.size(); ++i) {
            // Indexing is in range because `ChangeValueBy` was given one entry per row above; the
            // two lists of animated labels may be shorter and are checked separately.
            const engine::GameObject* row = CardAttributes[i].object.Get();
            if (row == nullptr || !row->activeSelf()) continue;
            if (i < AttributeAnimText.size())
                if (textAnimation1* value = AttributeAnimText[i].Get())
                    value->ChangeValue(ChangeValueBy[i], kTickSeconds, 0.2f, false);
            // The gain runs down by the same step as the value runs up.
            if (i < AttributeChangeAnimText.size())
                if (textAnimation1* gain = AttributeChangeAnimText[i].Get())
                    gain->ChangeValue(-ChangeValueBy[i], kTickSeconds, 0.2f, true);
        }
        co_await engine::WaitSeconds(kTickSeconds);
        PlaySound(Sound::CoinsReceived);
    }
    if (textAnimation1* level = cardLevelAnimation.Get()) level->ChangeValue(1, kTickSeconds, 0.2f, false);
    if (AllEquipmentData::instance) AllEquipmentData::instance->TutorialCardUpgrade(kCardID);
    // Fetched again after the upgrade, so the widget and the rows below are drawn from the
    // catalogue's present entry.
    card = AllEquipmentData::SharedByID(kCardID);
    if (EquipmentSlot* widget = Card.Get()) widget->ShowItemCard(card);
    DrawRows();
    SpawnUpgradeEffect();
    if (TutorialStepHooks* tutorial = TutorialStepLink::Get()) {
        tutorial->UpdateLoadoutsUI();
        tutorial->EnableLoadoutHome();
    }
    // Both stay locked after the upgrade, which leaves home as the one button of the three that is
    // released.
    if (engine::Button* b = UpgradeButton.Get()) b->interactable = false;
    if (engine::Button* b = UseButton.Get()) b->interactable = false;
    // A fixed text, not the card's own power level; DrawRows does not touch this label, so it
    // stays.
    if (engine::Label* l = CardPowerText.Get()) l->SetText(kPowerAfterUpgrade);
    if (engine::Button* home = HomeButton.Get()) home->interactable = true;
    if (engine::GameObject* hand = tutHand.Get()) hand->SetActive(true);
}

void tutorialCardDetail::SpawnUpgradeEffect() {
    for (const Effect& effect : UpgradeEffects)
        UpgradeEffectTemplate{effect.sprite, effect.duration, effect.startLifetime}.Spawn(effect.origin.Get());
    PlaySound(Sound::Upgrade);
    // Added before the event below, so listeners that read the player's XP find the new total.
    if (PlayerManager* player = PlayerManager::Instance()) player->xp += kUpgradeXP;
    MyUIEvents::OnResourceChange.Invoke();
}
