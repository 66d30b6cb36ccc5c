#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cards/upgrade_effect.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "engine/routine.h"
#include "engine/signal.h"

namespace engine {
class Button;
class GameObject;
class Label;
}  // namespace engine

class CardDetailAttribute;
class EquipmentSlot;
class UIWindow;
class textAnimation1;
struct EquipmentInfo;

// The window that levels up the loadout screen's selected card: it shows the card with
// its attribute rows, asks for the level-up through the loadout screen and, when the new
// catalogue arrives, counts the values up in nine rounds, bumps the level, plays the
// effects and offers the next upgrade. In the tutorial's early steps it upgrades locally.
class CardUpgradeWindow : public engine::Component {
public:
    static constexpr int kRounds = 9;
    static constexpr int kAttributes = 11;
    // The first local tutorial step that asks the server instead.
    static constexpr int kFirstServerTutorialStep = 8;

    static CardUpgradeWindow* instance() { return instance_.Get(); }

    std::optional<UpgradeEffectTemplate> UpgradeEffect, UpgradeEffect2, UpgradeEffect3, ArrowsUpgradeEffect;
    engine::Handle<engine::GameObject> UpgradeEffectOrigin, BackEffectOriginPoint, ArrowsUpgradeEffectOrigin;
    std::array<engine::Color, 5> EffectColors{};
    engine::Handle<engine::Label> CardNameText, SetNameText, UpgradePriceText;
    // Shown when the card download after a level-up brings the card at its old level: the
    // server refused the upgrade.
    engine::Handle<engine::GameObject> RefusedNotice;
    engine::Handle<textAnimation1> cardLevelAnimation;
    std::vector<engine::Handle<engine::GameObject>> AttributeGO;
    std::vector<engine::Handle<textAnimation1>> AttributeAnimText, AttributeChangeAnimText;
    engine::Handle<EquipmentSlot> Card;
    engine::Handle<engine::Button> UpgradeButton;
    std::array<std::string, kAttributes> AttributeValueChanges;
    std::array<int, kAttributes> AttributeValueChangesValues{};
    std::array<int, kAttributes> RemainingvalueChange{};
    std::vector<engine::Handle<CardDetailAttribute>> CardAttributes;
    engine::Handle<UIWindow> thisWindow;
    std::shared_ptr<EquipmentInfo> selectedCard;
    std::shared_ptr<EquipmentInfo> upgradedCardInfo;

    // The effect tints by rarity (entry 0 as Amateur).
    static std::array<engine::Color, 5> DefaultEffectColors();
    // The next level's coin price followed by " c"; empty at the last level.
    static std::string PriceText(const EquipmentInfo& card);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void ShowCardUpgradeWindow(std::shared_ptr<EquipmentInfo> SelectedCard);
    void ShowCardUpgradeWindow() { ShowCardUpgradeWindow(nullptr); }
    void UpgradeButtonClick();
    void GetUpdatedInfo();
    void SpawnUpgradeEffect();

    bool countingUp() const { return countingUp_; }

    // The test that comes before any level-up of `card`: the card half of the upgradable test
    // and the coins of its next level. Without the coins the coins prompt opens. False: no
    // upgrade may start.
    static bool MayUpgrade(const EquipmentInfo& card);

private:
    engine::Routine CountUp();
    void StartCountUp();

    static inline engine::Handle<CardUpgradeWindow> instance_;
    engine::ScopedSubscriptions events_;
    bool countingUp_ = false;
    // The card and level the window was opened for, and whether its level-up still waits
    // for the card download that tells how it went.
    int openedID_ = 0;
    int openedLevel_ = 0;
    bool awaitingDownload_ = false;
};
