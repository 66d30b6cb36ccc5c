#pragma once

#include "cards/equipment_slot.h"
#include "engine/math.h"

// A card tile of the tournament milestone rewards: a card as the full tile draws it, or a
// plain face in the colour of a rarity with a count.
class TournamentEquipmentSlot : public EquipmentSlot {
public:
    engine::Handle<engine::Image> rarityCard;
    engine::Color rarity1{1.0f};
    engine::Color rarity2{1.0f};
    engine::Color rarity3{1.0f};
    engine::Color rarity4{1.0f};
    engine::Handle<engine::Label> tournamentCardsCount;
    // The object holding the card's own faces, beside the rarity face.
    engine::Handle<engine::GameObject> cardFace;

    void ShowItemCard(std::shared_ptr<EquipmentInfo> newEquipmentCard, bool isBoxOpening = false) override;
    void ShowRarityCard(int rarity);
    void ShowCount(int amount);
};
