#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cards/loadout_screen_hooks.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/routine.h"
#include "engine/signal.h"
#include "engine/single_instance.h"
#include "presentation/press_guard.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Label;
class RectTransform;
class Toggle;
class ToggleGroup;
}  // namespace engine

class AttributeLoadouts;
class EquipmentSlot;
class EquipmentSlotSmall;
class LevelUpWindow;
class LocalizedText;
class PlayerFrameManager;
class ProgressBar;
struct EquipmentInfo;
struct TestScriptableAttribute;

// The controller of the loadout scene: one discipline's loadout of five cards, every other
// card below it in one row per slot, the attribute bars and the loadout power, with tabs
// to switch discipline. It selects and compares cards and asks the server to equip
// (`equipCard.php`) or level up (`card_levelup.php`) one; it never changes the catalogue
// itself and redraws from each new card download.
class LoadoutManager : public engine::Component,
                       public LoadoutScreenHooks,
                       public engine::SingleInstance<LoadoutManager> {
public:
    static constexpr const char* kSceneName = "Loadouts";
    static constexpr int kSlots = 5;
    static constexpr int kAttributes = 11;

    // --- state -----------------------------------------------------------------------
    int sport = 1;
    std::shared_ptr<EquipmentInfo> SelectedCard;
    int selectedCardID = 0;
    std::shared_ptr<EquipmentInfo> card;
    std::vector<engine::Handle<EquipmentSlot>> EquippedSlots;
    std::vector<engine::Handle<EquipmentSlot>> UnequippedSlots;
    int CompareLevel = 0;
    engine::Handle<engine::RectTransform> currentAttribute;
    std::vector<engine::Handle<AttributeLoadouts>> LoadoutAttributeScript;

    // --- references set in the scene --------------------------------------------------
    engine::Handle<engine::Label> DisciplineNameText, LoadoutPowerText, ReccomendedSetNameText, SetNameText;
    engine::Handle<LocalizedText> DisciplineNameLocText;
    engine::Handle<engine::Image> ReccomendedSetIcon, SetIcon;
    engine::Handle<engine::GameObject> ParentTransform, EquipmentSlotsParent, EquipmentCardsParent, AttributesParent;
    std::array<engine::Handle<engine::GameObject>, kSlots + 1> Slots;  // the spare rows by slot number
    // Makes a card tile under a spare row, for a card of that ID.
    std::function<EquipmentSlot&(engine::GameObject& row, int index, int cardID)> CardTemplate;
    engine::Handle<engine::GameObject> RecommendedItemsWindow, CardSwapGO, CardDetailWindow, NotEnoughGO, LevelUpGO;
    engine::Handle<EquipmentSlot> ChangeCardLeft, ChangeCardRight;
    engine::Handle<LevelUpWindow> LevelUpScript;
    std::vector<engine::Handle<PlayerFrameManager>> TopBars;
    std::array<engine::Handle<engine::Toggle>, 4> DisciplineToggles;
    std::array<engine::Handle<engine::GameObject>, 4> DisciplineSelectIcon;
    std::array<engine::Handle<engine::Label>, 4> DisciplinePowerButtonText;
    engine::Handle<engine::ToggleGroup> AttributeToggleGroup;
    std::array<engine::Handle<engine::Label>, kAttributes> AttributeChangeText;
    engine::Handle<engine::GameObject> AttributeDetailGO;
    engine::Handle<engine::RectTransform> AttributeDetailRect;
    std::array<engine::Handle<engine::RectTransform>, kAttributes + 1> Attributes;  // anchors by attribute id
    engine::Handle<engine::Label> AttributeName, AttributeDetailInfo, AttributeProgress, AttributeInGameValueText;
    engine::Handle<LocalizedText> AttributeNameLoc, AttributeDetailInfoLoc;
    engine::Handle<ProgressBar> AttributeProgressBar;
    engine::Handle<engine::GameObject> AttributeStarsGO;
    std::array<engine::Handle<engine::Image>, 3> AttributeStars;
    std::array<engine::Handle<engine::GameObject>, kSlots + 1> AttributeDetailCardGO, AttributeDetailArrowGO;
    std::array<engine::Handle<engine::Label>, kSlots + 1> AttributeBonus;
    // The compact card of each slot's equipped card in the attribute detail (none where the scene
    // has none): a tap selects that card on the screen and opens its info and use buttons.
    std::array<engine::Handle<EquipmentSlotSmall>, kSlots + 1> AttributeDetailSmallCard;
    engine::Handle<engine::Button> ReloadButton;
    engine::Handle<engine::GameObject> InactivityWindow;
    engine::Handle<engine::Label> InactivityText;

    // --- life ---------------------------------------------------------------------------
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

    // --- LoadoutScreenHooks ---------------------------------------------------------------
    int discipline() const override { return discipline_; }
    void SetSelectedCardID(int id) override { selectedCardID = id; }
    void SetSelectedCard(std::shared_ptr<EquipmentInfo> selected) override { SelectedCard = std::move(selected); }
    void DeselectAll() override;
    void SelectCard() override;
    void ShowCardDetail() override;
    void UseSelectedCard() override;
    void ShowAttributeDetail(const TestScriptableAttribute& attribute) override;
    void HideAttributeDetail() override;

    // --- the screen -----------------------------------------------------------------------
    void ChangeDiscipline(int newDiscipline);
    void ToggleChangeDiscipline(int index);
    void ShowCardSwap();
    void UpgradeSelectedCard();
    void UpdateButtonPowerTexts();
    void UpdateLoadoutsUI();
    void UpdateSelectedCard();
    void UpdateTopBars();
    void ChangeSport(int newSport);
    void ChangeScene(const std::string& SceneName);
    void CheckForLevelUp();

    // The `loadout` digits of an equip: the disciplines whose slot is empty (ascending),
    // then the shown discipline's digit when it is not among them.
    static std::string EquipLoadoutDigits(const std::string& unequippedDisciplines, int discipline);
    // A card difference label: "+1.50 %", "-0.75 %" or "-" (hundredths of a percent).
    static std::string DifferenceText(int difference);
    // Whether an equip request is in flight (its presses do nothing meanwhile).
    bool EquipInFlight() const { return equipGuard_.busy(); }

private:
    void SetDisciplineTexts();
    void SetSetTexts(int forDiscipline);
    void UpdateSwapCards();
    void ShowCardDifference();
    void HideCardDifference();
    void CollectSlots();
    engine::Routine EquipCardIE();
    engine::Routine LevelUpIE();

    int discipline_ = 0;
    PressGuard equipGuard_;
    PressGuard levelUpGuard_;
    engine::ScopedSubscriptions events_;
    bool registered_ = false;
};
