#pragma once

#include "cards/equipment_info.h"
#include "engine/component.h"
#include "engine/handle.h"

namespace engine {
class Image;
class Label;
class GameObject;
}  // namespace engine

// The card drawn in the card section of the confirmation dialog: picture, name,
// level, rarity strip, owned state and the cards-gained marker.
class DialogCard : public engine::Component {
public:
    engine::Handle<engine::Image> Picture;
    engine::Handle<engine::Image> RarityStrip;
    engine::Handle<engine::Label> NameText;
    engine::Handle<engine::Label> LevelText;
    engine::Handle<engine::GameObject> NotOwnedMark;
    engine::Handle<engine::Label> CardsGainedText;

    void ShowItemCard(const EquipmentInfo& newEquipmentCard, bool isBoxOpening);
    void ShowCardsGained(int amount);

    const EquipmentInfo& shownCard() const { return card_; }

private:
    EquipmentInfo card_;
};
