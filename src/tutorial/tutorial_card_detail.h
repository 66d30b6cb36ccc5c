#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/routine.h"

namespace engine {
class Button;
class GameObject;
class Label;
}  // namespace engine

class EquipmentSlot;
class textAnimation1;
struct EquipmentInfo;

// The tutorial's card upgrade window: always card 1, the card windows' two-second count-up,
// then card 1 goes to level 2 in the local catalogue instead of a level-up request, the
// player gains 4 XP and is handed back to the panel's home control. Nothing is sent.
class tutorialCardDetail : public engine::Component {
public:
    static constexpr int kCardID = 1;
    static constexpr int kTicks = 10;
    static constexpr float kTickSeconds = 0.2f;
    static constexpr int kUpgradeXP = 4;
    static constexpr const char* kPowerAfterUpgrade = "345";

    // One attribute row: its attribute index, its value at the level and the gain at the next.
    struct Row {
        engine::Handle<engine::GameObject> object;
        engine::Handle<engine::Label> name;
        engine::Handle<engine::Label> value;
        engine::Handle<engine::Label> gain;
        int AttributeNumber = 0;
    };
    // Where an upgrade effect plays: its template and the anchor it is copied under.
    struct Effect {
        std::string sprite;
        float duration = 1.0f;
        float startLifetime = 0.5f;
        engine::Handle<engine::GameObject> origin;
    };

    static inline engine::Handle<tutorialCardDetail> instance;

    engine::Handle<engine::Label> CardNameText, RarityText, TypeText, XPText, ItemInfoText, CardPowerText, SetNameText,
        LevelText;
    engine::Handle<engine::Button> UpgradeButton, UseButton, HomeButton;
    engine::Handle<engine::GameObject> upgradeHand, tutHand;
    engine::Handle<EquipmentSlot> Card;
    std::vector<Row> CardAttributes;
    std::shared_ptr<EquipmentInfo> card;
    // The counting labels of the rows (value and gain, one of each per row) and of the level.
    std::vector<engine::Handle<textAnimation1>> AttributeAnimText, AttributeChangeAnimText;
    engine::Handle<textAnimation1> cardLevelAnimation;
    // The per-tick step of each row: a tenth of its gain.
    std::vector<int> ChangeValueBy;
    // UpgradeEffect, BackUpgradeEffect and ArrowsUpgradeEffect, each at its own anchor.
    std::vector<Effect> UpgradeEffects;

    void Awake() override;
    void OnDestroy() override;

    void UpdateCardDetail();
    void UpgradeCard();
    void SpawnUpgradeEffect();

private:
    void DrawRows();
    engine::Routine CountUp();
    bool registered_ = false;
};
