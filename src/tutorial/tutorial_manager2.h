#pragma once

#include <memory>
#include <string>
#include <vector>

#include "cards/loadout_screen_hooks.h"
#include "engine/component.h"
#include "engine/handle.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Label;
}  // namespace engine

class AttributeLoadouts;
class EquipmentSlot;
class UIWindow;
struct EquipmentInfo;

// A small button laid over a card widget of the tutorial's loadout panel: "UPGRADE" on
// card 1 at the upgrade visit, "USE" on the suit card at the equip visit.
class TutorialButtonScript : public engine::Component {
public:
    engine::Handle<engine::Image> buttonImage;
    engine::Handle<engine::Button> button;
    engine::Handle<engine::Label> buttonText;
    engine::Handle<UIWindow> thisWindow;

    void ShowTutorialButton();
    void HideTutorialButton();
    void ChangeButtonToUse();
    void ChangeButtonToUpgrade(std::shared_ptr<EquipmentInfo> cardToUpg);
};

// The tutorial scene's loadout panel: a trimmed loadout screen that equips and offers
// cards by the tutorial step (step 5: card 1 equipped everywhere and offered for its
// upgrade; step 8: the suit card offered with "USE"). It changes the card catalogue in
// memory only and sends nothing. It works with the catalogue's first record as card 1 and
// its sixth as the suit card.
class TutorialManager2 : public engine::Component, public TutorialLoadoutHooks {
public:
    static constexpr std::size_t kFirstCardPosition = 0;
    static constexpr std::size_t kSuitCardPosition = 5;
    static constexpr const char* kAllDisciplines = "1234";
    // The spare cards' columns are drawn at this size, one card kSpareStep (column units) under the other.
    static constexpr float kSpareScale = 0.6f;
    static constexpr float kSpareStep = 300.0f;

    static inline engine::Handle<TutorialManager2> instance;

    int sport = 1;
    int discipline_ = 1;
    engine::Handle<TutorialButtonScript> tutButtonScript;
    engine::Handle<engine::Label> DisciplineNameText, LoadoutPowerText, ReccomendedSetNameText;
    engine::Handle<engine::Image> ReccomendedSetIcon;
    engine::Handle<engine::GameObject> ParentTransform;
    engine::Handle<engine::GameObject> EquipmentCardsParent;
    std::vector<engine::Handle<engine::GameObject>> Slots;  // by slot number, 0 unused
    std::vector<engine::Handle<AttributeLoadouts>> Attributes;
    std::vector<engine::Handle<EquipmentSlot>> EquippedSlots;
    std::vector<engine::Handle<EquipmentSlot>> UnequippedSlots;
    engine::Handle<engine::GameObject> CardDetailUIWindow;
    engine::Handle<engine::Button> HomeButton;
    engine::Handle<UIWindow> HomeHand;
    int CompareLevel = 0;

    void Awake() override;
    void OnDestroy() override;
    int discipline() const override { return discipline_; }

    void ShowTutorialLoudouts();
    void UpdateLoadoutsUI();
    void EquipTutorialCard();
    void UpgradeTutorialCard(std::shared_ptr<EquipmentInfo> selectedCard);
    // The panel's home control usable, with its pointing hand.
    void EnableHome();
    // Loads the tutorial scene anew and has its manager go one step on once it is active.
    void GoScene1();

    void ShowEquippedCards();
    void ShowEquipmentCards();
    void UpdateLoadoutStats();

private:
    // The catalogue record at `position`; null (logged once per call) when the catalogue is
    // shorter, so the panel never reads past its end.
    EquipmentInfo* CardAt(std::size_t position) const;
    void MoveContent(float y, float delay);
    static int ManagerStep();
    static int PlayerStep();
    bool registered_ = false;
};
