#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "cards/upgrade_effect.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/routine.h"
#include "engine/signal.h"
#include "engine/single_instance.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Label;
}  // namespace engine

class CardDetailAttribute;
class EquipmentSlot;
class LocalizedText;
class UIWindow;
class textAnimation1;
struct EquipmentInfo;

// The loadout screen's pop-up that shows its selected card in full: rarity, slot, set,
// description and power, one row per non-zero attribute with its next-level gain, the
// price and XP of the next level. Its upgrade button plays a two-second count-up and then
// asks the loadout screen for the level-up; the card download that follows redraws it.
class CardDetailWindow : public engine::Component, public engine::SingleInstance<CardDetailWindow> {
public:
    static constexpr int kTicks = 10;

    engine::Handle<engine::Label> CardNameText, RarityText, TypeText, UpgradeButtonText, UpgradePriceText, XPText,
        ItemInfoText, CardPowerText, SetNameText;
    engine::Handle<LocalizedText> RarityLocText, TypeLocText, XPLocText, UpgradeButtonLocText, CardNameLocText,
        ItemInfoLocText;
    engine::Handle<engine::Image> SetIcon;
    engine::Handle<engine::Button> UpgradeButton, UseButton;
    std::vector<engine::Handle<textAnimation1>> AttributeAnimText;
    std::vector<engine::Handle<textAnimation1>> AttributeChangeAnimText;
    engine::Handle<textAnimation1> cardLevelAnimation;
    engine::Handle<EquipmentSlot> Card;
    std::vector<engine::Handle<CardDetailAttribute>> CardAttributes;
    std::shared_ptr<EquipmentInfo> card;
    engine::Handle<UIWindow> window;
    std::optional<UpgradeEffectTemplate> UpgradeEffect, BackUpgradeEffect, ArrowsUpgradeEffect;
    engine::Handle<engine::GameObject> UpgradeEffectOrigin, BackEffectOriginPoint, ArrowsUpgradeEffectOrigin;
    std::vector<engine::Handle<engine::GameObject>> AttributeGO;
    std::vector<int> ChangeValueBy;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void UpdateCardDetail();
    void UpdateCardDetailAttributes();
    void UpgradeCard();
    void UseCard();
    void SpawnUpgradeEffect();

    bool countingUp() const { return countingUp_; }

private:
    engine::Routine UpgradeCardIE();
    void HideAndTurnOff();

    engine::ScopedSubscriptions events_;
    bool registered_ = false;
    bool countingUp_ = false;
};
