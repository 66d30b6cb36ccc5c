/*
 * Switches a reward tile between its card face and a plain face coloured by rarity. Each of the
 * two show methods turns its own face on and the other off, so a tile can be reused for either
 * kind; the count is set separately.
 */
#include "cards/tournament_equipment_slot.h"

#include <string>

#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

void TournamentEquipmentSlot::ShowItemCard(std::shared_ptr<EquipmentInfo> newEquipmentCard, bool isBoxOpening) {
    if (engine::GameObject* face = cardFace.Get()) face->SetActive(true);
    if (engine::Image* rarityFace = rarityCard.Get()) rarityFace->gameObject().SetActive(false);
    EquipmentSlot::ShowItemCard(std::move(newEquipmentCard), isBoxOpening);
}

// Draws no particular card: rarity 3, for example, activates the rarity face and gives it the
// colour rarity3.
void TournamentEquipmentSlot::ShowRarityCard(int rarity) {
    if (engine::GameObject* face = cardFace.Get()) face->SetActive(false);
    engine::Image* rarityFace = rarityCard.Get();
    if (rarityFace == nullptr) {
        return;
    }
    rarityFace->gameObject().SetActive(true);
    switch (rarity) {
    case 1: rarityFace->color = rarity1; break;
    case 2: rarityFace->color = rarity2; break;
    case 3: rarityFace->color = rarity3; break;
    case 4: rarityFace->color = rarity4; break;
    default: break;  // another value leaves the colour as it is
    }
}

void TournamentEquipmentSlot::ShowCount(int amount) {
    if (engine::Label* count = tournamentCardsCount.Get()) count->SetText(std::to_string(amount));
}
