#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/signal.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Label;
}  // namespace engine

struct EquipmentInfo;
class LocalizedText;
class textAnimation1;

// The full card tile: rarity background, item icon, set icon, level, power, the fill bar
// of cards collected toward the next level with its upgrade/info button, and a locked or a
// not-found face. It draws whatever record it is given and keeps it: a record shared with
// the catalogue (see AllEquipmentData::SharedByID) takes the starting level it fills in.
class EquipmentSlot : public engine::Component {
public:
    static constexpr const char* kLoadoutsScene = "Loadouts";
    static constexpr const char* kTutorialScene = "tutorial_scene_1";

    bool isSelected = false;
    std::shared_ptr<EquipmentInfo> equipmentInfo;
    engine::Handle<engine::GameObject> cardNameText;
    engine::Handle<engine::Label> cardLeveltext;
    engine::Handle<engine::Label> cardPowerText;
    engine::Handle<engine::Label> fillText;
    engine::Handle<engine::Label> UpgradeInfoText;
    engine::Handle<engine::Label> UnlockStageText;
    engine::Handle<engine::Label> CardsGainedText;
    engine::Handle<engine::GameObject> CardsGained;
    engine::Handle<engine::Image> CardBackground;
    engine::Handle<engine::Image> EquipmentIcon;
    engine::Handle<engine::Image> EquipmentIcon2;
    engine::Handle<engine::Image> CardStars;
    engine::Handle<engine::Image> UpgradeArrow;
    engine::Handle<engine::Image> Fill;
    engine::Handle<engine::Image> SetIconImage;
    engine::Handle<engine::GameObject> CardCanvasGroup;
    engine::Handle<engine::GameObject> LockedCanvasGroup;
    engine::Handle<engine::GameObject> NotFoundGroup;
    engine::Handle<engine::Button> ThisButton;
    engine::Handle<engine::Button> UpgradeButton;
    engine::Handle<engine::Button> UseButton;
    engine::Handle<textAnimation1> FillTextAnimation;
    engine::Handle<engine::GameObject> Buttons;
    engine::Handle<engine::GameObject> NewTag;
    engine::Handle<LocalizedText> UnlockStageLocText;
    engine::Handle<LocalizedText> UpgradeInfoLocText;
    engine::Handle<textAnimation1> TextAnimation;
    float fillPerc = 0.0f;
    bool ActivateCardAnimation = false;
    std::vector<std::string> fillValues;
    float temp = 0.0f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    virtual void ShowItemCard(std::shared_ptr<EquipmentInfo> newEquipmentCard, bool isBoxOpening = false);
    void UpdateFillBar();
    void ShowCardsGained(int amount);
    void HideCardsGained();
    void ShowCardName();
    void HideCardName();
    void ShowCardButtons();
    void HideCardButtons();
    void Select();
    void Deselect();
    void LoadoutSelectCard();
    void UpgradeInfoOnClick();
    void UseOnClick();

    // The parts of a label split at "/", as the fill label is read back.
    static std::vector<std::string> SplitFill(const std::string& text);

private:
    void WireLoadoutClick();
    void ShowFace(engine::GameObject* face);

    engine::ScopedSubscriptions sceneLoaded_;
};
