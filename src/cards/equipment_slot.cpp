/*
 * Shows one equipment card in a slot and passes the player's clicks on to the loadout screen.
 * ShowItemCard keeps the card record, picks one of three faces (locked, not found or the card) and
 * fills in its texts, sprites and bar. While the text animation runs, Update reads the count back
 * from the fill label and moves the bar with it. The record is shared with whoever handed it in,
 * so a level, attribute or upgradable flag written here is seen there too. Clicks reach the screen
 * through LoadoutScreenLink and do nothing while no screen is linked.
 */
#include "cards/equipment_slot.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "cards/all_equipment_data.h"
#include "cards/equipment_info.h"
#include "cards/loadout_screen_hooks.h"
#include "engine/game_object.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "presentation/localized_text.h"
#include "presentation/preloaded_assets.h"
#include "presentation/text_animation1.h"
#include "profile/card_upgrade_tables.h"
#include "profile/player_manager.h"

namespace {

// The starting level by rarity, for a card the player gets for the first time.
int StartingLevel(int rarity) {
    // The assets' own table goes first. Without assets the list below answers: rarity 3 starts at
    // level 6, and a rarity outside 0..4 at level 0.
    if (const PreloadedAssets* assets = PreloadedAssets::instance.Get()) {
        return assets->CardStartingLevel(rarity);
    }
    static constexpr int levels[] = {0, 1, 3, 6, 9};
    return rarity >= 0 && rarity < 5 ? levels[rarity] : 0;
}

// The member pointer names which sprite set to read, so one helper serves backgrounds, set icons
// and stars. Without the assets the sprite is null.
engine::SpriteRef FromSet(const engine::SpriteSet PreloadedAssets::*set, int index) {
    const PreloadedAssets* assets = PreloadedAssets::instance.Get();
    return assets != nullptr ? (assets->*set).At(index) : nullptr;
}

engine::SpriteRef EquipmentSprite(int id, int slot) {
    const PreloadedAssets* assets = PreloadedAssets::instance.Get();
    return assets != nullptr ? assets->GetEquipmentSprite(id, slot) : nullptr;
}

float ParseNumber(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        return 0.0f;
    }
    const std::size_t last = text.find_last_not_of(' ');
    float value = 0.0f;
    const char* begin = text.data() + first;
    const char* end = text.data() + last + 1;
    // from_chars skips no spaces, hence the trimming above. The whole rest must be a number: " 12
    // " gives 12, while "12a" gives 0.
    const auto [at, error] = std::from_chars(begin, end, value);
    return error == std::errc() && at == end ? value : 0.0f;
}

// cards over cards needed; a level that needs no cards is full as soon as one is there.
float FillOf(float cards, float needed) {
    if (needed <= 0.0f) {
        return cards > 0.0f ? 1.0f : 0.0f;
    }
    // Not capped: 30 cards of 20 give 1.5, which is why the callers test for 1 or more.
    return cards / needed;
}

// The label and the localized text are each optional. The plain text is set first, so a slot
// without a localized text still gets its caption.
void SetCaption(engine::Label* label, LocalizedText* localized, const char* text, const char* key) {
    if (label != nullptr) label->SetText(text);
    if (localized != nullptr) localized->UpdateTextKey(key);
}

}  // namespace

void EquipmentSlot::Awake() {
    isSelected = false;
    if (engine::Button* upgrade = UpgradeButton.Get()) {
        upgrade->onClick.AddListener(this, [this] { UpgradeInfoOnClick(); });
    }
    if (engine::Button* use = UseButton.Get()) {
        use->onClick.AddListener(this, [this] { UseOnClick(); });
    }
    if (const engine::Label* label = fillText.Get()) {
        fillValues = SplitFill(label->text());
    }
    HideCardButtons();
}

void EquipmentSlot::OnEnable() {
    engine::Runtime* runtime = engine::Runtime::Current();
    // A subscription already held is kept, so enabling twice does not run the handler twice per
    // scene load. OnDisable clears it, and the next enable subscribes again.
    if (runtime == nullptr || !sceneLoaded_.empty()) {
        return;
    }
    sceneLoaded_.Add(runtime->scenes().sceneLoaded, this, [this](engine::Scene& scene, engine::LoadSceneMode) {
        if (scene.name() == kLoadoutsScene) {
            if (engine::Button* button = ThisButton.Get()) button->interactable = true;
            WireLoadoutClick();
        }
    });
}

void EquipmentSlot::OnDisable() { sceneLoaded_.Clear(); }

void EquipmentSlot::Update() {
    // The label changes by itself only during the animation, so the text is not parsed in other
    // frames.
    if (const textAnimation1* animation = TextAnimation.Get(); animation != nullptr && animation->isAnimating) {
        UpdateFillBar();
    }
}

void EquipmentSlot::WireLoadoutClick() {
    if (engine::Button* button = ThisButton.Get()) {
        // ShowItemCard comes here each time it shows a card. Without the removal the listeners
        // would pile up and one tap would select the card several times. It also drops listeners
        // added to this button elsewhere.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(this, [this] { LoadoutSelectCard(); });
    }
}

// At most one of the three groups stays active; a null face switches off all that exist.
void EquipmentSlot::ShowFace(engine::GameObject* face) {
    for (engine::GameObject* group : {CardCanvasGroup.Get(), LockedCanvasGroup.Get(), NotFoundGroup.Get()}) {
        if (group != nullptr) group->SetActive(group == face);
    }
}

// The tests run in a fixed order: stage lock, then ownership, then the card itself. With max_stage
// 3 and unlock_stage 5 the locked face shows even for an owned card or a box opening. Without a
// player manager the lock is not tested. A null card leaves the slot as it was.
void EquipmentSlot::ShowItemCard(std::shared_ptr<EquipmentInfo> newEquipmentCard, bool isBoxOpening) {
    if (!newEquipmentCard) {
        return;
    }
    equipmentInfo = std::move(newEquipmentCard);
    EquipmentInfo& card = *equipmentInfo;
    HideCardsGained();

    const PlayerManager* player = PlayerManager::Instance();
    if (player != nullptr && player->max_stage < card.unlock_stage) {
        ShowFace(LockedCanvasGroup.Get());
        if (engine::Button* button = ThisButton.Get()) button->interactable = false;
        if (engine::Label* unlock = UnlockStageText.Get()) unlock->SetText(std::to_string(card.unlock_stage));
        if (LocalizedText* localized = UnlockStageLocText.Get()) {
            localized->UpdateTextKey("stage_x");
            localized->ReplaceTextVariable(std::to_string(card.unlock_stage), "", "");
        }
        return;
    }

    // The blank card (ID 0) and a card coming out of a box go on to the card face although they
    // are not owned.
    if (!(card.owns || card.ID <= 0 || isBoxOpening)) {
        ShowFace(NotFoundGroup.Get());
        if (engine::Button* button = ThisButton.Get()) button->interactable = false;
        if (engine::Image* icon = EquipmentIcon2.Get()) icon->sprite = EquipmentSprite(card.ID, card.slot);
        return;
    }

    if (card.level == 0) {
        // Written into the shared record, so the new level outlasts this call.
        card.level = StartingLevel(card.rarity);
    }
    // The bounded level serves the table lookups and the maximum test; the level label shows the
    // record's own value.
    const int level = AllEquipmentData::BoundedLevel(card.level);
    if (engine::Runtime* runtime = engine::Runtime::Current()) {
        const engine::Scene* active = runtime->scenes().GetActiveScene();
        // In the tutorial the attributes are worked out here from the maximum values and the
        // level. This must come before the power label is set, as GetCardPowerLevel renews the
        // powerLevel it shows.
        if (active != nullptr && active->name() == kTutorialScene) {
            for (std::size_t i = 0; i < card.current_attributes.size(); ++i) {
                card.current_attributes[i] =
                    AllEquipmentData::GetAttributeValue(card.MaxAttribute(static_cast<int>(i)), level);
            }
            card.GetCardPowerLevel();
        }
    }
    ShowFace(CardCanvasGroup.Get());
    // Only a button that can be pressed is wired again. When the loadouts scene loads, the handler
    // from OnEnable switches the button on and wires it.
    if (engine::Button* button = ThisButton.Get(); button != nullptr && button->interactable) {
        WireLoadoutClick();
    }

    if (engine::Image* background = CardBackground.Get()) {
        background->sprite = FromSet(&PreloadedAssets::CardBackground, card.rarity);
    }
    if (engine::Image* setIcon = SetIconImage.Get())
        setIcon->sprite = FromSet(&PreloadedAssets::EquipmentSetIcons, card.set);
    if (engine::Label* power = cardPowerText.Get()) power->SetText(std::to_string(card.powerLevel));
    if (engine::Image* stars = CardStars.Get()) {
        const bool shown = card.rarity > 2;
        stars->gameObject().SetActive(shown);
        if (shown) stars->sprite = FromSet(&PreloadedAssets::CardStars, card.rarity);
    }
    if (engine::Label* levelText = cardLeveltext.Get()) levelText->SetText(std::to_string(card.level));

    const bool maxLevel = level >= CardUpgradeTables::Levels;
    if (!maxLevel) {
        const int needed = CardUpgradeTables::At(CardUpgradeTables::CardsPerLevel, card.rarity, level);
        if (engine::Label* label = fillText.Get()) {
            // UpdateFillBar parses this "cards/needed" form, so the two must change together. With
            // 7 cards of 20 the label reads "7/20" and the bar stands at 0.35.
            label->SetText(std::to_string(card.cards) + "/" + std::to_string(needed));
        }
        fillPerc = FillOf(static_cast<float>(card.cards), static_cast<float>(needed));
    } else {
        // At the last level there is nothing to collect for: the label holds the bare count and
        // the bar is full.
        if (engine::Label* label = fillText.Get()) label->SetText(std::to_string(card.cards));
        fillPerc = 1.0f;
    }
    if (engine::Image* fill = Fill.Get()) fill->SetFillAmount(fillPerc);

    const PreloadedAssets* assets = PreloadedAssets::instance.Get();
    engine::Image* buttonImage = UpgradeButton ? UpgradeButton->gameObject().GetComponent<engine::Image>() : nullptr;
    // A full bar means either enough cards or the last level, so maxLevel decides on the arrow and
    // the caption. Coins play no part.
    if (fillPerc >= 1.0f) {
        if (engine::Image* arrow = UpgradeArrow.Get()) arrow->gameObject().SetActive(!maxLevel);
        if (buttonImage != nullptr && assets != nullptr) buttonImage->sprite = assets->UprgadeButtonSprite;
        if (maxLevel) {
            SetCaption(UpgradeInfoText.Get(), UpgradeInfoLocText.Get(), "MAX LEVEL", "max_lvl");
        } else {
            SetCaption(UpgradeInfoText.Get(), UpgradeInfoLocText.Get(), "UPGRADE", "upgrade");
        }
    } else {
        if (engine::Image* arrow = UpgradeArrow.Get()) arrow->gameObject().SetActive(false);
        if (buttonImage != nullptr && assets != nullptr) buttonImage->sprite = assets->InfoButtonSprite;
        SetCaption(UpgradeInfoText.Get(), UpgradeInfoLocText.Get(), "INFO", "info");
    }

    const engine::SpriteRef icon = EquipmentSprite(card.ID, card.slot);
    if (engine::Image* first = EquipmentIcon.Get()) first->sprite = icon;
    if (engine::Image* second = EquipmentIcon2.Get()) second->sprite = icon;
}

// Cuts at each slash and keeps empty pieces: "7/20" gives "7" and "20", "7/" gives "7" and an
// empty text. There is at least one piece even for an empty text, so the caller may use front()
// without a test.
std::vector<std::string> EquipmentSlot::SplitFill(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at = text.find('/'); at != std::string::npos; at = text.find('/', start)) {
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

void EquipmentSlot::UpdateFillBar() {
    // At the last level the bar stays full as ShowItemCard left it, and the arrow stays hidden.
    if (equipmentInfo && AllEquipmentData::BoundedLevel(equipmentInfo->level) >= CardUpgradeTables::Levels) {
        return;
    }
    const engine::Label* label = fillText.Get();
    fillValues = SplitFill(label != nullptr ? label->text() : std::string());
    temp = ParseNumber(fillValues.front());
    // A label reading "15/20" gives 0.75; one without a slash counts as full.
    fillPerc = fillValues.size() >= 2 ? FillOf(temp, ParseNumber(fillValues[1])) : 1.0f;
    if (engine::Image* fill = Fill.Get()) fill->SetFillAmount(fillPerc);
    if (fillPerc >= 1.0f) {
        if (engine::Image* arrow = UpgradeArrow.Get()) arrow->gameObject().SetActive(true);
        // The arrow and the flag are only ever switched on here; a bar below full leaves both as
        // they are.
        if (equipmentInfo) equipmentInfo->isUpgradable = true;
    }
}

// ShowItemCard hides this badge, so call this after it, not before.
void EquipmentSlot::ShowCardsGained(int amount) {
    if (engine::GameObject* badge = CardsGained.Get()) badge->SetActive(true);
    if (engine::Label* text = CardsGainedText.Get()) text->SetText(std::to_string(amount));
}

void EquipmentSlot::HideCardsGained() {
    if (engine::GameObject* badge = CardsGained.Get()) badge->SetActive(false);
}

void EquipmentSlot::ShowCardName() {
    engine::GameObject* name = cardNameText.Get();
    if (name == nullptr) {
        return;
    }
    name->SetActive(true);
    if (engine::Label* label = name->GetComponent<engine::Label>(); label != nullptr && equipmentInfo) {
        label->SetText(equipmentInfo->brand + " " + equipmentInfo->name);
    }
}

void EquipmentSlot::HideCardName() {
    if (engine::GameObject* name = cardNameText.Get()) name->SetActive(false);
}

void EquipmentSlot::ShowCardButtons() {
    // The blank card gets no buttons. The use button also needs a linked screen, a level other
    // than 0 and a card not yet equipped in the screen's discipline.
    if (!equipmentInfo || equipmentInfo->ID == 0) {
        return;
    }
    if (engine::GameObject* buttons = Buttons.Get()) buttons->SetActive(true);
    if (engine::Button* use = UseButton.Get()) {
        const LoadoutScreenHooks* screen = LoadoutScreenLink::Get();
        const bool usable =
            screen != nullptr && !equipmentInfo->IsEquippedIn(screen->discipline()) && equipmentInfo->level != 0;
        use->gameObject().SetActive(usable);
    }
}

void EquipmentSlot::HideCardButtons() {
    if (engine::GameObject* buttons = Buttons.Get()) buttons->SetActive(false);
}

// Changes this slot alone; clearing the other slots is left to the screen, which LoadoutSelectCard
// asks first.
void EquipmentSlot::Select() {
    isSelected = true;
    ShowCardButtons();
}

void EquipmentSlot::Deselect() {
    isSelected = false;
    HideCardButtons();
}

void EquipmentSlot::LoadoutSelectCard() {
    LoadoutScreenHooks* screen = LoadoutScreenLink::Get();
    if (screen == nullptr || !equipmentInfo) {
        return;
    }
    screen->DeselectAll();
    // SelectCard takes no argument, so the ID has to be handed over before it is called.
    screen->SetSelectedCardID(equipmentInfo->ID);
    screen->SelectCard();
}

void EquipmentSlot::UpgradeInfoOnClick() {
    LoadoutScreenHooks* screen = LoadoutScreenLink::Get();
    if (screen == nullptr || !equipmentInfo) {
        return;
    }
    // The screen gets the same shared record, not a copy, and both record and ID are set before
    // the detail opens.
    screen->SetSelectedCard(equipmentInfo);
    screen->SetSelectedCardID(equipmentInfo->ID);
    screen->ShowCardDetail();
}

void EquipmentSlot::UseOnClick() {
    // Acts on the card the screen holds as selected, not on this slot's own record.
    if (LoadoutScreenHooks* screen = LoadoutScreenLink::Get()) screen->UseSelectedCard();
}
