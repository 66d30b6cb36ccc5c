/*
 * Runs the loadout panel of the tutorial: one class drives the UPGRADE or USE button laid over a
 * card, the other fills the panel with equipped and spare cards and equips the step's card.
 * Opening the panel locks Home, changes the card records for step 5 or 8 and only then redraws,
 * since the widgets are built from those records. The button's clicks come back to the panel
 * through its shared instance. The step must have moved to 5 or 8 before the panel opens, as the
 * branches here test for those numbers.
 */
#include "tutorial/tutorial_manager2.h"

#include <string>

#include "cards/all_equipment_data.h"
#include "cards/attribute_loadouts.h"
#include "cards/equipment_info.h"
#include "cards/equipment_slot.h"
#include "cards/equipment_slot_builder.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/scene_manager.h"
#include "engine/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "presentation/preloaded_assets.h"
#include "presentation/ui_factory.h"
#include "presentation/ui_window.h"
#include "profile/my_ui_events.h"
#include "profile/player_manager.h"
#include "tutorial/tutorial_manager.h"

// --- the tutorial button ---------------------------------------------------------------------

void TutorialButtonScript::ShowTutorialButton() {
    if (UIWindow* window = thisWindow.Get()) {
        window->gameObject().SetActive(true);
        window->Show();
    }
}

void TutorialButtonScript::HideTutorialButton() {
    if (UIWindow* window = thisWindow.Get()) window->Hide(false);
}

void TutorialButtonScript::ChangeButtonToUse() {
    if (engine::Image* image = buttonImage.Get()) {
        if (const PreloadedAssets* assets = PreloadedAssets::instance.Get()) image->sprite = assets->InfoButtonSprite;
    }
    ShowTutorialButton();
    if (engine::Button* b = button.Get()) {
        // The button is reused: an upgrade listener left from before would run on the same click,
        // so the list is emptied first.
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener(this, [] {
            if (TutorialManager2* panel = TutorialManager2::instance.Get()) panel->EquipTutorialCard();
        });
    }
    if (engine::Label* caption = buttonText.Get()) caption->SetText("USE");
}

void TutorialButtonScript::ChangeButtonToUpgrade(std::shared_ptr<EquipmentInfo> cardToUpg) {
    if (engine::Image* image = buttonImage.Get()) {
        if (const PreloadedAssets* assets = PreloadedAssets::instance.Get())
            image->sprite = assets->UprgadeButtonSprite;
    }
    engine::Button* b = button.Get();
    if (b != nullptr) {
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener(this, [cardToUpg] {
            if (TutorialManager2* panel = TutorialManager2::instance.Get()) panel->UpgradeTutorialCard(cardToUpg);
        });
    }
    if (engine::Label* caption = buttonText.Get()) caption->SetText("UPGRADE");
    // For card 1 the method ends with the button hidden and without the change to USE, so a caller
    // that wants it seen must call ShowTutorialButton afterwards, as both callers here do.
    if (cardToUpg && cardToUpg->ID == 1) {
        HideTutorialButton();
        return;
    }
    if (b != nullptr) b->onClick.AddListener(this, [this] { ChangeButtonToUse(); });
}

// --- the panel ---------------------------------------------------------------------------------

namespace {

// The handles are filled here before the script is used, because its methods skip an empty handle
// without a word: a missing button would show but never react.
TutorialButtonScript& MakeTutorialButton(engine::GameObject& parent) {
    UIWindow& window = UiFactory::Window(&parent, "TutorialButton", {0, -90}, {180, 70}, true);
    TutorialButtonScript& script = window.gameObject().AddComponent<TutorialButtonScript>();
    script.thisWindow = &window;
    engine::Button& button = UiFactory::ButtonObject(&window.gameObject(), "TutorialCardButton", {0, 0}, {180, 70});
    script.button = &button;
    script.buttonImage = button.gameObject().GetComponent<engine::Image>();
    script.buttonText = &UiFactory::Text(&button.gameObject(), "Text", "", {0, 0}, {180, 70}, 30.0f);
    return script;
}

}  // namespace

void TutorialManager2::Awake() {
    if (TutorialManager2* existing = instance.Get(); existing != nullptr && existing != this) {
        engine::Log::Warning("More than one instance of TutorialManager2 found");
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    instance = engine::Handle<TutorialManager2>(this);
    registered_ = true;
    TutorialLoadoutLink::Register(*this, *this);
    if (const PlayerManager* player = PlayerManager::Instance()) CompareLevel = player->level;
}

void TutorialManager2::OnDestroy() {
    if (!registered_) return;
    TutorialLoadoutLink::Unregister(*this);
    if (instance.Get() == this) instance.Reset();
}

int TutorialManager2::ManagerStep() {
    const TutorialManager* manager = TutorialManager::instance.Get();
    return manager != nullptr ? manager->TutorialStep : 0;
}

int TutorialManager2::PlayerStep() {
    const PlayerManager* player = PlayerManager::Instance();
    return player != nullptr ? player->TutorialStep : 0;
}

EquipmentInfo* TutorialManager2::CardAt(std::size_t position) const {
    AllEquipmentData* catalogue = AllEquipmentData::instance.get();
    // Position counts from 0 and the log message from 1. A null result means the catalogue is
    // absent or too short, and the caller must test for it before use.
    if (catalogue == nullptr || catalogue->equipList.size() <= position) {
        engine::Log::Error("The tutorial's card catalogue has no card at position " + std::to_string(position + 1) +
                           ": nothing is equipped");
        return nullptr;
    }
    return &catalogue->equipList[position];
}

void TutorialManager2::MoveContent(float y, float delay) {
    engine::GameObject* content = ParentTransform.Get();
    if (content == nullptr) return;
    engine::Vector3 to = content->transform().localPosition();
    to.x = 0.0f;
    to.y = y;
    to.z = 0.0f;
    engine::Tweens::MoveLocal(*content, to, 0.4f).SetDelay(delay).SetTarget(content);
}

void TutorialManager2::ShowTutorialLoudouts() {
    // Home stays locked until EnableHome, so the player cannot leave by it before the step's task
    // is done.
    if (engine::Button* home = HomeButton.Get()) home->interactable = false;
    if (UIWindow* hand = HomeHand.Get()) hand->Hide(false);
    // Step 5 equips the first card without a press. Step 8 leaves the suit among the spare cards,
    // where the player has to press USE. The record changes come before UpdateLoadoutsUI, or the
    // panel would draw the old records.
    if (PlayerStep() == 5) EquipTutorialCard();
    if (PlayerStep() == 8 && AllEquipmentData::instance) AllEquipmentData::instance->TutorialCardUpgrade(1);
    UpdateLoadoutsUI();
    if (const PreloadedAssets* assets = PreloadedAssets::instance.Get()) {
        if (engine::Label* name = DisciplineNameText.Get()) name->SetText(assets->DisciplineNames.At(discipline_));
        if (engine::Label* set = ReccomendedSetNameText.Get())
            set->SetText(assets->ReccomendedSetNames.At(discipline_));
        if (engine::Image* icon = ReccomendedSetIcon.Get()) icon->sprite = assets->EquipmentSetIcons.At(discipline_);
    }
    // Only the suit needs the scroll: to y 848 after one second. EquipTutorialCard brings the
    // content back to 0.
    if (ManagerStep() == 8) MoveContent(848.0f, 1.0f);
    MyUIEvents::OnResourceChange.Invoke();
}

void TutorialManager2::UpdateLoadoutsUI() {
    if (AllEquipmentData* catalogue = AllEquipmentData::instance.get()) catalogue->GetLoadoutAttributes(sport);
    ShowEquippedCards();
    ShowEquipmentCards();
    UpdateLoadoutStats();
    for (const auto& handle : Attributes) {
        if (AttributeLoadouts* bar = handle.Get()) bar->UpdateAttributeTutorial();
    }
}

void TutorialManager2::EquipTutorialCard() {
    const int step = ManagerStep();
    EquipmentInfo* card = nullptr;
    if (step == 5) {
        card = CardAt(kFirstCardPosition);
    } else if (step == 8) {
        if (PlayerManager* player = PlayerManager::Instance()) player->FirebaseLogEvent("Tut7Complete");
        card = CardAt(kSuitCardPosition);
    } else {
        return;
    }
    // ShowEquipmentCards looks for the discipline's digit in this text to tell an equipped card
    // from a spare one, so it is written before the redraw.
    if (card != nullptr) card->loadout = kAllDisciplines;
    MoveContent(0.0f, 0.0f);
    UpdateLoadoutsUI();
    // Runs even when CardAt found nothing, so a short catalogue does not keep the player locked in
    // the panel. At step 5 Home waits for another call to EnableHome.
    if (step == 8) EnableHome();
}

void TutorialManager2::UpgradeTutorialCard(std::shared_ptr<EquipmentInfo> /*selectedCard*/) {
    if (PlayerManager* player = PlayerManager::Instance()) player->FirebaseLogEvent("Tut3Complete");
    if (engine::GameObject* window = CardDetailUIWindow.Get()) window->SetActive(true);
}

void TutorialManager2::EnableHome() {
    if (engine::Button* home = HomeButton.Get()) home->interactable = true;
    if (UIWindow* hand = HomeHand.Get()) hand->Show();
}

void TutorialManager2::GoScene1() {
    engine::Runtime::Get().scenes().LoadSceneAsync(TutorialManager::kSceneName, engine::LoadSceneMode::Single);
    if (TutorialManager* manager = TutorialManager::instance.Get()) manager->advance = true;
}

void TutorialManager2::ShowEquippedCards() {
    const AllEquipmentData* catalogue = AllEquipmentData::instance.get();
    // Slots count from 1 and widgets from 0. Without a catalogue each slot is given a blank card,
    // so old contents do not stay on screen.
    for (int slot = 1; slot <= AllEquipmentData::MaxSlots; ++slot) {
        const std::size_t index = static_cast<std::size_t>(slot - 1);
        EquipmentSlot* widget = index < EquippedSlots.size() ? EquippedSlots[index].Get() : nullptr;
        if (widget == nullptr) continue;
        std::shared_ptr<EquipmentInfo> card = catalogue != nullptr
                                                  ? AllEquipmentData::SharedEquipped(sport, discipline_, slot)
                                                  : std::make_shared<EquipmentInfo>();
        widget->ShowItemCard(card);
        if (engine::Button* own = widget->ThisButton.Get()) own->interactable = false;
        if (ManagerStep() != 5 || card->ID != 1) continue;
        // At step 5 the level of card 1 decides: at 1 the UPGRADE button appears, at 2 the upgrade
        // is done and it goes. The order of the two calls matters, since ChangeButtonToUpgrade
        // hides the button for this card.
        if (card->level == 1) {
            if (TutorialButtonScript* button = tutButtonScript.Get()) {
                button->ChangeButtonToUpgrade(card);
                button->ShowTutorialButton();
            }
        } else if (card->level == 2) {
            if (TutorialButtonScript* button = tutButtonScript.Get()) button->HideTutorialButton();
        }
    }
    UpdateLoadoutStats();
}

void TutorialManager2::ShowEquipmentCards() {
    // The spare widgets are thrown away and rebuilt on each call, so references to them do not
    // survive a refresh; the list is emptied even when there is no catalogue to refill it.
    for (const auto& handle : UnequippedSlots) {
        if (EquipmentSlot* widget = handle.Get()) engine::GameObject::Destroy(&widget->gameObject());
    }
    UnequippedSlots.clear();
    AllEquipmentData* catalogue = AllEquipmentData::instance.get();
    if (catalogue == nullptr) return;
    const std::string digit = std::to_string(discipline_);
    std::vector<int> perSlot(static_cast<std::size_t>(AllEquipmentData::MaxSlots) + 1, 0);
    for (std::size_t position = 0; position < catalogue->equipList.size(); ++position) {
        EquipmentInfo& record = catalogue->equipList[position];
        // A card whose loadout holds the digit is equipped and not listed: with discipline 3, "13"
        // is skipped and "12" is shown.
        if (record.loadout.find(digit) != std::string::npos) continue;
        const int slot = record.slot >= 1 && record.slot <= AllEquipmentData::MaxSlots ? record.slot : 1;
        engine::GameObject* parent = static_cast<std::size_t>(slot) < Slots.size()
                                         ? Slots[static_cast<std::size_t>(slot)].Get()
                                         : EquipmentCardsParent.Get();
        if (parent == nullptr) parent = EquipmentCardsParent.Get();
        if (parent == nullptr) continue;
        record.GetCardPowerLevel();
        // Down the slot's column, one card under the other.
        const float y = -static_cast<float>(perSlot[static_cast<std::size_t>(slot)]++) * kSpareStep;
        // The slot's count rises after each use, so its first card sits at 0, the second at
        // -kSpareStep and the third at twice that.
        EquipmentSlot& widget = EquipmentSlotBuilder::Build(parent, "SpareCard" + std::to_string(record.ID), {0.0f, y});
        // This pointer shares ownership of the whole catalogue while pointing at one record in it,
        // so the record is never deleted alone, and the button and widget work on the catalogue's
        // own card, not a copy.
        std::shared_ptr<EquipmentInfo> shared(catalogue->instance, &record);
        if (PlayerStep() == 5 && record.ID == 1) {
            // Set before ShowItemCard draws the widget, and written to the catalogue's record
            // itself, so the value stays after the redraw.
            record.rarity = 1;
            TutorialButtonScript& button = MakeTutorialButton(widget.gameObject());
            button.ChangeButtonToUpgrade(shared);
            button.ShowTutorialButton();
        } else if (PlayerStep() == 8 && record.ID == 6) {
            record.rarity = 2;
            TutorialButtonScript& button = MakeTutorialButton(widget.gameObject());
            button.ChangeButtonToUse();
        }
        widget.ShowItemCard(shared);
        if (engine::Button* own = widget.ThisButton.Get()) own->interactable = false;
        if (engine::Button* use = widget.UseButton.Get()) use->onClick.RemoveAllListeners();
        UnequippedSlots.emplace_back(&widget);
    }
}

void TutorialManager2::UpdateLoadoutStats() {
    PlayerManager* player = PlayerManager::Instance();
    const AllEquipmentData* catalogue = AllEquipmentData::instance.get();
    if (player == nullptr || catalogue == nullptr) return;
    // Both indexes count from 1: row 1 is filled for disciplines 1 to 4, and the label then reads
    // the entry for discipline_, so the loop has to come first.
    for (int d = 1; d <= 4; ++d)
        player->LoadoutPowers[1][static_cast<std::size_t>(d)] = catalogue->GetLoadoutPower(1, d);
    if (engine::Label* power = LoadoutPowerText.Get())
        power->SetText(std::to_string(player->LoadoutPowers[1][static_cast<std::size_t>(discipline_)]));
}
