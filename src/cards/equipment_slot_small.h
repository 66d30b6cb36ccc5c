#pragma once

#include <memory>

#include "engine/component.h"
#include "engine/handle.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Label;
}  // namespace engine

struct EquipmentInfo;
class UIWindow;

// The compact card: power and the price of its next level.
class EquipmentSlotSmall : public engine::Component {
public:
    bool isSelected = false;
    std::shared_ptr<EquipmentInfo> equipmentInfo;
    engine::Handle<engine::Label> cardPowerText;
    engine::Handle<engine::Label> UpgradeInfoText;
    engine::Handle<engine::Label> UpgradePriceText;
    engine::Handle<engine::GameObject> UpgradePrice;
    engine::Handle<engine::Image> CardBackground;
    engine::Handle<engine::Button> ThisButton;
    engine::Handle<engine::Button> UpgradeButton;
    engine::Handle<engine::Button> UseButton;
    engine::Handle<UIWindow> Buttons;

    void Awake() override;

    // A card at level 13 has no further price: it shows "MAX LEVEL" without one.
    void ShowItemCard(std::shared_ptr<EquipmentInfo> newEquipmentCard);
    void ShowCardButtons();
    void HideCardButtons();
    void ToggleCardButtons();
    void Select();
    void Deselect();
    void UpgradeInfoOnClick();
    void UseOnClick();
};
