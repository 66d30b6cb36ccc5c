/*
 * Runs the loadout screen: it draws the equipped and spare cards of one discipline, tracks the
 * selected card, compares it with the equipped one and sends equip and upgrade requests. Data
 * arrives through events; an equipment load redraws the tiles, and a profile load also checks for
 * a new player level. Selection takes two steps, first the card ID and then SelectCard, which
 * finds the matching tile and keeps its record in SelectedCard for the swap view and the requests.
 * The requests change no card data locally but start new downloads, whose events bring the screen
 * up to date.
 */
#include "cards/loadout_manager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "cards/all_equipment_data.h"
#include "cards/attribute_loadouts.h"
#include "cards/card_detail_window.h"
#include "cards/equipment_info.h"
#include "cards/equipment_slot.h"
#include "cards/equipment_slot_small.h"
#include "cards/level_up_window.h"
#include "cards/player_frame_manager.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "engine/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"
#include "engine/web_form.h"
#include "presentation/digit_pattern.h"
#include "presentation/localized_text.h"
#include "presentation/preloaded_assets.h"
#include "presentation/progress_bar.h"
#include "presentation/sound_manager.h"
#include "presentation/test_scriptable_attribute.h"
#include "presentation/ui_window.h"
#include "profile/my_ui_events.h"
#include "profile/player_manager.h"

namespace {

PlayerManager* Player() { return PlayerManager::Instance(); }

const PreloadedAssets* Assets() { return PreloadedAssets::instance.Get(); }

// The pointer to member lets one function read whichever name table the caller picks; without
// loaded assets the text is empty.
std::string TableEntry(const NameTable PreloadedAssets::*table, int index) {
    const PreloadedAssets* assets = Assets();
    return assets != nullptr ? (assets->*table).At(index) : std::string();
}

engine::SpriteRef SetSprite(int set) {
    const PreloadedAssets* assets = Assets();
    return assets != nullptr ? assets->EquipmentSetIcons.At(set) : nullptr;
}

// "##0.#0" in the invariant culture.
std::string Fixed2(double value) {
    // Two decimals are always written, so 0.5 becomes "0.50".
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    return buffer;
}

// Reads row 1, the only sport row in use, whatever `sport` is set to. A missing player or an
// invalid discipline counts as power 0.
int PowerOf(int discipline) {
    const PlayerManager* player = Player();
    if (player == nullptr || !LoadoutGrids::ValidDiscipline(discipline)) return 0;
    return player->LoadoutPowers[1][static_cast<std::size_t>(discipline)];
}

}  // namespace

// --- life ---------------------------------------------------------------------------------------

void LoadoutManager::Awake() {
    // A duplicate leaves here before registered_ is set, so its OnDestroy does not withdraw the
    // instance and screen link that belong to the first one.
    if (!ClaimInstance(this, engine::DuplicatePolicy::WarnAndDestroyNew, "LoadoutManager")) {
        return;
    }
    registered_ = true;
    LoadoutScreenLink::Register(*this, *this);
    // A translating component already wired in the scene is kept; the lookup is only for one that
    // is missing.
    if (DisciplineNameText && !DisciplineNameLocText) {
        DisciplineNameLocText = DisciplineNameText->gameObject().GetComponent<LocalizedText>();
    }
    PlayerManager* player = Player();
    // The level on arrival is the baseline, so only a rise above it opens the level-up window.
    CompareLevel = player != nullptr ? player->level : 0;
    if (engine::GameObject* bars = AttributesParent.Get()) {
        std::vector<AttributeLoadouts*> found;
        bars->GetComponentsInChildren(found, true);
        LoadoutAttributeScript.assign(found.begin(), found.end());
    }
    if (engine::Button* reload = ReloadButton.Get()) {
        reload->onClick.AddListener(this, [] {
            if (PlayerManager* p = Player()) p->RestartApp();
        });
    }
    // The player object shows its inactivity notice through this scene's window and text, so both
    // handles are passed over as the screen wakes.
    if (player != nullptr) {
        player->InactivityWindow = InactivityWindow;
        player->InactivityText = InactivityText;
    }
    // Toggle indices run from 0 to 3 and stand for disciplines 1 to 4. The index is captured by
    // value, because the loop variable is gone when the handler runs.
    for (int i = 0; i < 4; ++i) {
        if (engine::Toggle* toggle = DisciplineToggles[static_cast<std::size_t>(i)].Get()) {
            toggle->onValueChanged.AddListener(this, [this, i](bool) { ToggleChangeDiscipline(i); });
        }
    }
}

// Subscriptions are gathered in events_ and dropped together in OnDisable, so a disabled screen
// does not redraw and enabling it again does not double its handlers.
void LoadoutManager::OnEnable() {
    events_.Add(MyUIEvents::OnEquipmentLoad, this, [this] {
        UpdateLoadoutsUI();
        UpdateSelectedCard();
    });
    events_.Add(MyUIEvents::OnResourceChange, this, [this] { UpdateTopBars(); });
    // The profile that follows a card upgrade may bring a higher level.
    events_.Add(MyUIEvents::OnProfileLoad, this, [this] {
        UpdateTopBars();
        CheckForLevelUp();
    });
    if (engine::Runtime* runtime = engine::Runtime::Current()) {
        events_.Add(runtime->scenes().sceneLoaded, this, [this](engine::Scene& scene, engine::LoadSceneMode) {
            if (scene.name() != kSceneName) return;
            engine::Toggle* first = DisciplineToggles[0].Get();
            // With the first toggle already on, setting it would be no change to react to, so the
            // discipline is chosen directly; otherwise switching it on does so through the
            // handler.
            if (first == nullptr || first->isOn()) {
                ChangeDiscipline(1);
            } else {
                first->SetIsOn(true);  // its handler selects discipline 1
            }
        });
    }
}

void LoadoutManager::OnDisable() { events_.Clear(); }

void LoadoutManager::OnDestroy() {
    // Only the object that claimed the instance in Awake gives it up again.
    if (!registered_) return;
    LoadoutScreenLink::Unregister(*this);
    ReleaseInstance(this);
}

// Fills the texts that need no card data, so they are in place before the first equipment load
// draws the tiles.
void LoadoutManager::Start() {
    SetDisciplineTexts();
    SetSetTexts(discipline_);
    UpdateButtonPowerTexts();
}

void LoadoutManager::LateUpdate() {
    // The attribute detail follows its anchor while it is open.
    engine::GameObject* panel = AttributeDetailGO.Get();
    engine::RectTransform* anchor = currentAttribute.Get();
    // The position is copied every frame because the anchor can move, for instance when the
    // content scrolls, while the panel is not moved along by itself.
    if (panel != nullptr && anchor != nullptr && panel->activeSelf()) {
        panel->transform().SetPosition(anchor->gameObject().transform().position());
    }
}

// --- texts --------------------------------------------------------------------------------------

void LoadoutManager::SetDisciplineTexts() {
    // The plain name is written first and the translation key set after it, so a label without a
    // translating component still shows a name.
    if (engine::Label* name = DisciplineNameText.Get()) {
        name->SetText(TableEntry(&PreloadedAssets::DisciplineNames, discipline_));
    }
    if (LocalizedText* localized = DisciplineNameLocText.Get()) {
        localized->UpdateTextKey(TableEntry(&PreloadedAssets::DisciplineNameKeys, discipline_));
    }
}

// The discipline number doubles as the index of its recommended set: discipline 2 reads entry 2 of
// both the set names and the set icons. Name and icon each go to two places on the screen.
void LoadoutManager::SetSetTexts(int forDiscipline) {
    const std::string setName = TableEntry(&PreloadedAssets::ReccomendedSetNames, forDiscipline);
    const engine::SpriteRef icon = SetSprite(forDiscipline);
    if (engine::Label* text = ReccomendedSetNameText.Get()) text->SetText(setName);
    if (engine::Image* image = ReccomendedSetIcon.Get()) image->sprite = icon;
    if (engine::Label* text = SetNameText.Get()) text->SetText(setName);
    if (engine::Image* image = SetIcon.Get()) image->sprite = icon;
}

// Button 0 belongs to discipline 1, hence the shift by one; row 0 of the grid is blank.
void LoadoutManager::UpdateButtonPowerTexts() {
    for (int i = 0; i < 4; ++i) {
        if (engine::Label* text = DisciplinePowerButtonText[static_cast<std::size_t>(i)].Get()) {
            text->SetText(std::to_string(PowerOf(i + 1)));
        }
    }
}

void LoadoutManager::UpdateTopBars() {
    for (const engine::Handle<PlayerFrameManager>& bar : TopBars) {
        if (PlayerFrameManager* frame = bar.Get()) frame->UpdateInfo();
    }
}

// --- disciplines --------------------------------------------------------------------------------

void LoadoutManager::ToggleChangeDiscipline(int index) {
    // Called for toggles going on as well as off, and reads the toggle's state instead of taking
    // the event's value. One going off merely hides its icon, while one going on also changes
    // discipline: index 2 selects discipline 3.
    if (index < 0 || index >= 4) return;
    const auto i = static_cast<std::size_t>(index);
    engine::Toggle* toggle = DisciplineToggles[i].Get();
    const bool on = toggle != nullptr && toggle->isOn();
    if (engine::GameObject* icon = DisciplineSelectIcon[i].Get()) icon->SetActive(on);
    if (on) ChangeDiscipline(index + 1);
}

// An invalid number is refused before anything changes. The valid range includes 0, the blank row.
void LoadoutManager::ChangeDiscipline(int newDiscipline) {
    if (!LoadoutGrids::ValidDiscipline(newDiscipline)) {
        engine::Log::Warning("No such discipline: " + std::to_string(newDiscipline));
        return;
    }
    // Deselecting first closes the swap view, so the redraw below does not refill it with the old
    // selection under the new discipline.
    DeselectAll();
    if (newDiscipline != discipline_) {
        // The field must change before the two calls after it, since both read discipline_ and not
        // the parameter.
        discipline_ = newDiscipline;
        SetDisciplineTexts();
        UpdateLoadoutsUI();
    }
    // Runs even when the discipline stays the same, so these texts are refreshed although the
    // cards are not redrawn.
    SetSetTexts(newDiscipline);
    UpdateButtonPowerTexts();
}

// Redraws the cards only for a different sport, but clears the selection and closes the attribute
// detail in either case.
void LoadoutManager::ChangeSport(int newSport) {
    DeselectAll();
    if (newSport != sport) {
        sport = newSport;
        UpdateLoadoutsUI();
    }
    HideAttributeDetail();
}

void LoadoutManager::ChangeScene(const std::string& SceneName) {
    if (PlayerManager* player = Player()) player->MyLoadScene(SceneName, true);
}

void LoadoutManager::CheckForLevelUp() {
    PlayerManager* player = Player();
    if (player == nullptr || player->level <= CompareLevel) return;
    // Raising the baseline before opening the window keeps a later profile with the same level
    // from opening it again. A jump from 4 to 6 opens it once, for level 6.
    CompareLevel = player->level;
    if (engine::GameObject* holder = LevelUpGO.Get()) holder->SetActive(true);
    if (LevelUpWindow* window = LevelUpScript.Get()) window->ShowLevelUpWindow();
}

// --- drawing ------------------------------------------------------------------------------------

void LoadoutManager::UpdateLoadoutsUI() {
    // Glides the scrolled content back to y 0 and leaves its other coordinates as they are.
    if (engine::GameObject* content = ParentTransform.Get()) {
        engine::Vector3 to = content->transform().localPosition();
        to.y = 0.0f;
        engine::Tweens::MoveLocal(*content, to, 0.4f);
    }
    const std::shared_ptr<AllEquipmentData> catalogue = AllEquipmentData::instance;
    // Slots count from 1 and the widget list from 0, so slot 1 is drawn by entry 0. The second
    // condition covers a scene that gives fewer widgets than slots.
    for (int s = 1; s <= kSlots && static_cast<std::size_t>(s - 1) < EquippedSlots.size(); ++s) {
        if (EquipmentSlot* widget = EquippedSlots[static_cast<std::size_t>(s - 1)].Get()) {
            widget->ShowItemCard(AllEquipmentData::SharedEquipped(sport, discipline_, s));
        }
    }
    if (engine::Label* power = LoadoutPowerText.Get()) power->SetText(std::to_string(PowerOf(discipline_)));
    for (const engine::Handle<AttributeLoadouts>& bar : LoadoutAttributeScript) {
        if (AttributeLoadouts* b = bar.Get()) b->UpdateAttribute(discipline_);
    }

    if (engine::GameObject* parent = EquipmentCardsParent.Get()) {
        // The old tiles are gathered first and destroyed afterwards, so the tree is not altered
        // while it is being searched. The row objects remain, as only objects carrying an
        // EquipmentSlot are removed.
        std::vector<EquipmentSlot*> old;
        parent->GetComponentsInChildren(old, true);
        for (EquipmentSlot* widget : old) engine::GameObject::Destroy(&widget->gameObject());
    }
    if (catalogue && CardTemplate) {
        // Counts the tiles placed so far in each slot's row; entry 0 stays unused because slots
        // start at 1.
        std::array<int, kSlots + 1> placed{};
        for (const EquipmentInfo& spare : catalogue->equipList) {
            // Only the discipline on view matters: a card equipped in another one is still offered
            // here as a spare.
            if (spare.IsEquippedIn(discipline_)) continue;
            // The check must precede the array accesses below, which use the slot number as their
            // index.
            if (spare.slot < 1 || spare.slot > kSlots) {
                engine::Log::Warning("A card of no slot is left out of the spare cards: " + std::to_string(spare.ID));
                continue;
            }
            engine::GameObject* row = Slots[static_cast<std::size_t>(spare.slot)].Get();
            if (row == nullptr) continue;
            // The counter is passed before it rises, so the first spare card of a slot gets
            // position 0 and the third gets 2.
            EquipmentSlot& widget = CardTemplate(*row, placed[static_cast<std::size_t>(spare.slot)]++, spare.ID);
            widget.ShowItemCard(AllEquipmentData::SharedByID(spare.ID));
            if (engine::Button* use = widget.UseButton.Get()) {
                // On a spare card the use button opens the comparison instead of equipping at
                // once, so the handlers it came with are removed.
                use->onClick.RemoveAllListeners();
                use->onClick.AddListener(this, [this] {
                    // The swap object has to be active before ShowCardSwap, because
                    // UpdateSwapCards returns at once while it is closed.
                    if (engine::GameObject* swap = CardSwapGO.Get()) swap->SetActive(true);
                    ShowCardSwap();
                });
            }
        }
    }
    // The tile list must be rebuilt after the new tiles exist, as its handles still refer to the
    // destroyed ones.
    CollectSlots();
    UpdateSwapCards();
}

void LoadoutManager::CollectSlots() {
    auto collect = [](engine::GameObject* parent, std::vector<engine::Handle<EquipmentSlot>>& into) {
        // Clearing before the null test means a missing parent yields an empty list, not the
        // previous tiles.
        into.clear();
        if (parent == nullptr) return;
        std::vector<EquipmentSlot*> found;
        parent->GetComponentsInChildren(found, true);
        for (EquipmentSlot* widget : found) into.emplace_back(widget);
    };
    // The loadout's five widgets stay as the scene gives them, in slot order; only an
    // unwired scene has them looked up (in the order they lie below their parent).
    if (EquippedSlots.empty()) collect(EquipmentSlotsParent.Get(), EquippedSlots);
    // Spare tiles are replaced with every redraw, so unlike the equipped ones they are looked up
    // each time.
    collect(EquipmentCardsParent.Get(), UnequippedSlots);
}

// An equipment load can bring new records, so the selection is looked up again by its ID;
// otherwise the windows would go on showing the values from before.
void LoadoutManager::UpdateSelectedCard() {
    if (SelectedCard) SelectedCard = AllEquipmentData::SharedByID(SelectedCard->ID);
}

// --- selection ----------------------------------------------------------------------------------

void LoadoutManager::SelectCard() {
    CollectSlots();
    for (const engine::Handle<EquipmentSlot>& handle : EquippedSlots) {
        EquipmentSlot* widget = handle.Get();
        if (widget == nullptr) continue;
        if (widget->equipmentInfo && widget->equipmentInfo->ID == selectedCardID) {
            widget->Select();
            SelectedCard = widget->equipmentInfo;
        } else {
            widget->Deselect();
        }
    }
    for (const engine::Handle<EquipmentSlot>& handle : UnequippedSlots) {
        EquipmentSlot* widget = handle.Get();
        if (widget == nullptr) continue;
        if (widget->equipmentInfo && widget->equipmentInfo->ID == selectedCardID) {
            widget->Select();
            SelectedCard = widget->equipmentInfo;
            // Done for spare cards only: an equipped card would be compared with itself.
            UpdateSwapCards();
            ShowCardDifference();
        } else {
            widget->Deselect();
        }
    }
}

// Closes the swap and recommendation windows and clears the marks on tiles and attribute bars.
// SelectedCard itself is kept, so a request can still use it after the marks are gone.
void LoadoutManager::DeselectAll() {
    if (engine::GameObject* swap = CardSwapGO.Get()) swap->SetActive(false);
    if (engine::GameObject* recommended = RecommendedItemsWindow.Get()) recommended->SetActive(false);
    CollectSlots();
    for (auto* list : {&EquippedSlots, &UnequippedSlots}) {
        for (const engine::Handle<EquipmentSlot>& handle : *list) {
            if (EquipmentSlot* widget = handle.Get(); widget != nullptr && widget->isSelected) widget->Deselect();
        }
    }
    for (const engine::Handle<AttributeLoadouts>& bar : LoadoutAttributeScript) {
        if (AttributeLoadouts* b = bar.Get(); b != nullptr && b->toggle) b->toggle->SetIsOn(false);
    }
    HideCardDifference();
}

void LoadoutManager::ShowCardSwap() {
    UpdateSwapCards();
    if (engine::GameObject* content = ParentTransform.Get()) {
        engine::Vector3 to = content->transform().localPosition();
        to.y = 0.0f;
        engine::Tweens::MoveLocal(*content, to, 0.4f);
    }
}

void LoadoutManager::UpdateSwapCards() {
    engine::GameObject* swap = CardSwapGO.Get();
    // Makes the method cheap to call after any redraw: with the swap view closed or no card
    // selected it leaves everything alone.
    if (swap == nullptr || !swap->activeSelf() || !SelectedCard) return;
    if (EquipmentSlot* right = ChangeCardRight.Get()) {
        right->ShowItemCard(SelectedCard);
        right->ShowCardButtons();
        if (engine::Button* use = right->UseButton.Get()) {
            // Old handlers go first, because this runs on each refresh and would otherwise equip
            // several times on one press.
            use->onClick.RemoveAllListeners();
            use->onClick.AddListener(this, [this] { UseSelectedCard(); });
        }
    }
    if (EquipmentSlot* left = ChangeCardLeft.Get()) {
        // The counterpart is the card now worn in the same slot of the current discipline, with
        // the sport taken from the selected card.
        left->ShowItemCard(AllEquipmentData::SharedEquipped(SelectedCard->sport, discipline_, SelectedCard->slot));
        left->ShowCardButtons();
    }
    ShowCardDifference();
}

// Differences are kept in hundredths of a percent: 250 gives "+2.50 %", -75 gives "-0.75 %" and 0
// gives "-". Only the plus sign is added by hand, since the number format writes the minus.
std::string LoadoutManager::DifferenceText(int difference) {
    if (difference > 0) return "+" + Fixed2(difference / 100.0) + " %";
    if (difference < 0) return Fixed2(difference / 100.0) + " %";
    return "-";
}

void LoadoutManager::ShowCardDifference() {
    const std::shared_ptr<AllEquipmentData> catalogue = AllEquipmentData::instance;
    if (!catalogue || !SelectedCard) return;
    const std::vector<int> difference = catalogue->GetCardDifference(*SelectedCard, discipline_);
    for (int i = 0; i < kAttributes; ++i) {
        engine::Label* label = AttributeChangeText[static_cast<std::size_t>(i)].Get();
        if (label == nullptr) continue;
        // The difference list is indexed by attribute ID, which starts at 1, so label 0 shows
        // entry 1. An entry beyond the end of the list counts as no difference.
        const auto id = static_cast<std::size_t>(i + 1);
        const int d = id < difference.size() ? difference[id] : 0;
        label->SetText(DifferenceText(d));
        // Gain green, loss red, none blue: each dark enough to read on the pale bar under it.
        if (d > 0) {
            label->color = {22.0f / 255.0f, 120.0f / 255.0f, 50.0f / 255.0f, 1.0f};
        } else if (d < 0) {
            label->color = {180.0f / 255.0f, 0.0f, 30.0f / 255.0f, 1.0f};
        } else {
            label->color = {20.0f / 255.0f, 90.0f / 255.0f, 180.0f / 255.0f, 1.0f};
        }
        label->gameObject().SetActive(true);
    }
    // The bars' sequences are halted while the differences are on view; HideCardDifference starts
    // them again.
    for (const engine::Handle<AttributeLoadouts>& bar : LoadoutAttributeScript) {
        if (AttributeLoadouts* b = bar.Get()) b->StopSequence();
    }
}

void LoadoutManager::HideCardDifference() {
    for (const engine::Handle<AttributeLoadouts>& bar : LoadoutAttributeScript) {
        if (AttributeLoadouts* b = bar.Get()) b->StartSequence();
    }
    for (const engine::Handle<engine::Label>& label : AttributeChangeText) {
        if (engine::Label* l = label.Get()) l->gameObject().SetActive(false);
    }
}

// --- the card windows ---------------------------------------------------------------------------

void LoadoutManager::ShowCardDetail() {
    engine::GameObject* holder = CardDetailWindow.Get();
    if (holder == nullptr) return;
    holder->SetActive(true);
    if (UIWindow* window = holder->GetComponent<UIWindow>()) window->Show();
    // The leading :: names the component type, because inside this class the plain name means the
    // member handle read above.
    if (::CardDetailWindow* detail = holder->GetComponent<::CardDetailWindow>()) detail->UpdateCardDetail();
}

// --- attribute detail ---------------------------------------------------------------------------

void LoadoutManager::ShowAttributeDetail(const TestScriptableAttribute& attribute) {
    if (SoundManager* sound = SoundManager::instance.Get()) sound->PlaySound(Sound::Click);
    // All slot cards are hidden first, so those of the previously shown attribute do not remain
    // beside the new ones.
    for (const engine::Handle<engine::GameObject>& card : AttributeDetailCardGO) {
        if (engine::GameObject* o = card.Get()) o->SetActive(false);
    }
    const PlayerManager* player = Player();
    const int id = attribute.ID;
    // Guards every later use of the ID and the discipline as array indices; an unknown attribute
    // is shown with a total of 0.
    const bool known = id >= 1 && id <= kAttributes && LoadoutGrids::ValidDiscipline(discipline_);
    const int total =
        player != nullptr && known
            ? player->CurrentSportAttributes[static_cast<std::size_t>(discipline_)][static_cast<std::size_t>(id)]
            : 0;
    // A maximum of 0 would divide by zero, so it counts as a share of 0. A total above the maximum
    // gives a share above 1, as nothing caps it here.
    const float share =
        attribute.maximumValue > 0 ? static_cast<float>(total) / static_cast<float>(attribute.maximumValue) : 0.0f;
    // Maps the share linearly onto the in-game range: a total of 50 out of 200 is a share of 0.25,
    // and a range from 10 to 30 then gives 15.
    const float effect = attribute.MinInGamevalue + share * (attribute.MaxInGamevalue - attribute.MinInGamevalue);
    // An attribute without a unit is shown as stars, any other as a number followed by its unit;
    // each branch hides the other's display.
    if (attribute.InGameUnit.empty()) {
        if (engine::Label* text = AttributeInGameValueText.Get()) text->gameObject().SetActive(false);
        if (engine::GameObject* stars = AttributeStarsGO.Get()) stars->SetActive(true);
        // Clamping comes before the cast, since converting a float outside the range of int is
        // undefined. An effect of 4.8 counts as 4, a negative one as 0.
        const int whole = static_cast<int>(std::clamp(std::floor(effect), 0.0f, 1.0e6f));
        const std::array<int, 3> counts = AttributeLoadouts::DealStars(whole);
        const PreloadedAssets* assets = Assets();
        for (std::size_t i = 0; i < AttributeStars.size(); ++i) {
            if (engine::Image* star = AttributeStars[i].Get(); star != nullptr && assets != nullptr) {
                star->sprite = assets->SortedStars.At(counts[i]);
            }
        }
    } else {
        if (engine::GameObject* stars = AttributeStarsGO.Get()) stars->SetActive(false);
        if (engine::Label* text = AttributeInGameValueText.Get()) {
            text->gameObject().SetActive(true);
            // Attributes 6 and 7 are written as whole numbers, the others in the usual effect
            // format.
            const bool whole = id == 6 || id == 7;
            text->SetText((whole ? AttributeLoadouts::WholeText(effect) : AttributeLoadouts::EffectText(effect)) +
                          attribute.InGameUnit);
        }
    }
    // An unknown attribute leaves the former anchor in place, so the panel opens where it was last
    // attached.
    if (known) currentAttribute = Attributes[static_cast<std::size_t>(id)];
    if (engine::GameObject* panel = AttributeDetailGO.Get()) {
        // Moved before it is switched on, so the panel does not appear at its old place first.
        if (engine::RectTransform* anchor = currentAttribute.Get()) {
            panel->transform().SetPosition(anchor->gameObject().transform().position());
        }
        panel->SetActive(true);
    }
    if (engine::Label* name = AttributeName.Get()) name->SetText(attribute.Name);
    if (LocalizedText* loc = AttributeNameLoc.Get()) loc->UpdateTextKey(attribute.nameTranslationKey);
    if (engine::Label* info = AttributeDetailInfo.Get()) info->SetText(attribute.Info);
    if (LocalizedText* loc = AttributeDetailInfoLoc.Get()) loc->UpdateTextKey(attribute.infoTranslationKey);
    if (engine::Label* progress = AttributeProgress.Get()) {
        progress->SetText(std::to_string(total) + " / " + std::to_string(attribute.maximumValue));
    }
    if (ProgressBar* bar = AttributeProgressBar.Get()) bar->SetProgress(share, false);
    // A description that names no slots: the slots whose equipped card carries the attribute.
    std::vector<int> slots = attribute.slotInfluence;
    if (slots.empty() && known) {
        for (int s = 1; s <= kSlots && static_cast<std::size_t>(s - 1) < EquippedSlots.size(); ++s) {
            const EquipmentSlot* widget = EquippedSlots[static_cast<std::size_t>(s - 1)].Get();
            if (widget != nullptr && widget->equipmentInfo && widget->equipmentInfo->CurrentAttribute(id) != 0)
                slots.push_back(s);
        }
    }
    for (int s : slots) {
        // The slot numbers may come from the attribute's description, so they are checked before
        // they serve as indices.
        if (s < 1 || s > kSlots) continue;
        // The detail arrays are indexed by the slot number itself, while EquippedSlots starts at 0
        // and needs one less.
        const auto at = static_cast<std::size_t>(s);
        if (engine::GameObject* o = AttributeDetailCardGO[at].Get()) o->SetActive(true);
        const EquipmentSlot* widget =
            static_cast<std::size_t>(s - 1) < EquippedSlots.size() ? EquippedSlots[at - 1].Get() : nullptr;
        const EquipmentInfo* equipped = widget != nullptr ? widget->equipmentInfo.get() : nullptr;
        if (EquipmentSlotSmall* small = AttributeDetailSmallCard[at].Get()) {
            // Folds away the compact card's own buttons, which may still be open from an earlier
            // look at the detail.
            small->Deselect();
            if (widget != nullptr && widget->equipmentInfo) small->ShowItemCard(widget->equipmentInfo);
        }
        if (engine::GameObject* arrow = AttributeDetailArrowGO[at].Get()) {
            arrow->SetActive(equipped != nullptr && equipped->isUpgradable);
        }
        if (engine::Label* bonus = AttributeBonus[at].Get()) {
            // An empty slot or an unknown attribute counts as a bonus of 0, which is written
            // without a plus sign.
            const int value = equipped != nullptr && known ? equipped->CurrentAttribute(id) : 0;
            bonus->SetText((value > 0 ? "+" : "") + DigitPattern::CardCount(value));
        }
    }
}

void LoadoutManager::HideAttributeDetail() {
    if (engine::GameObject* panel = AttributeDetailGO.Get()) panel->SetActive(false);
}

// --- requests -----------------------------------------------------------------------------------

std::string LoadoutManager::EquipLoadoutDigits(const std::string& unequippedDisciplines, int discipline) {
    const std::string digit = std::to_string(discipline);
    std::string digits = unequippedDisciplines;
    if (digits.find(digit) == std::string::npos) digits += digit;
    return digits;
}

// A press during a running equip request sends nothing further, but the selection is cleared all
// the same.
void LoadoutManager::UseSelectedCard() {
    if (SelectedCard && !equipGuard_.busy()) {
        engine::StartCoroutine(*this, EquipCardIE());
    }
    DeselectAll();
}

engine::Routine LoadoutManager::EquipCardIE() {
    PlayerManager* player = Player();
    // The local shared pointer keeps this catalogue alive for as long as the coroutine runs, even
    // if the global one is replaced during the wait.
    const std::shared_ptr<AllEquipmentData> catalogue = AllEquipmentData::instance;
    if (player == nullptr || !catalogue || !SelectedCard) co_return;
    // The hold marks the request as running and is tied to the swap view's use button when there
    // is one. An empty result means another request holds the guard, so this one ends.
    std::optional<PressGuard::Hold> hold =
        equipGuard_.TryBegin({ChangeCardRight ? ChangeCardRight->UseButton.Get() : nullptr});
    if (!hold) co_return;
    // A copy, so the whole form describes one card even if the selection moves on.
    const EquipmentInfo selected = *SelectedCard;
    engine::WebForm form;
    form.AddField("userID", player->userID);
    // The server is told both sides of the exchange: the card now worn in that slot and the one
    // that takes its place.
    form.AddField("unequipID", catalogue->GetEquippedItemID(sport, discipline_, selected.slot));
    form.AddField("equipID", selected.ID);
    form.AddField("sport", sport);
    form.AddField("loadout", EquipLoadoutDigits(catalogue->GetUnequippedDisciplines(selected.slot), discipline_));
    player->AddMultiLoginInfo(form);
    // The reply says nothing the client reads: a failure is on the error panel, and the
    // card download that follows shows whatever the server now holds.
    PlayerManager::ServerCall call{.script = "equipCard.php", .form = std::move(form)};
    co_await player->Fetch(std::move(call));
    // Released as soon as the reply is in, so the next press need not wait for the card download.
    hold->Release();
    // The player is fetched afresh, because the object may have gone while the coroutine was
    // waiting.
    if (PlayerManager* p = Player()) p->UpdateEquipmentInfo();
    // Still the powers from before the change: the tabs show the new ones from the next switch on.
    UpdateButtonPowerTexts();
}

// The busy test avoids starting a coroutine in vain; the guard is actually taken by TryBegin
// inside it.
void LoadoutManager::UpgradeSelectedCard() {
    if (SelectedCard && !levelUpGuard_.busy()) engine::StartCoroutine(*this, LevelUpIE());
}

engine::Routine LoadoutManager::LevelUpIE() {
    PlayerManager* player = Player();
    if (player == nullptr || !SelectedCard) co_return;
    // Upgrading has its own guard, so it does not block an equip request, nor the other way round.
    std::optional<PressGuard::Hold> hold = levelUpGuard_.TryBegin();
    if (!hold) co_return;
    engine::WebForm form;
    form.AddField("userID", player->userID);
    form.AddField("cardID", SelectedCard->ID);
    player->AddMultiLoginInfo(form);
    PlayerManager::ServerCall call{.script = "card_levelup.php", .form = std::move(form)};
    co_await player->Fetch(std::move(call));
    hold->Release();
    // Looked up again after the wait, as in EquipCardIE. The profile load also leads to
    // CheckForLevelUp, which is how an upgrade can open the level-up window.
    if (PlayerManager* p = Player()) {
        // The new balance and card values come with the two downloads; nothing is changed here.
        p->getProfile();
        p->UpdateEquipmentInfo();
    }
}
