/*
 * Turns a reward's optional card or chest part into something to show by asking the catalogues; an
 * ID wins over a rarity or size when both are present.
 */
#include "competitions/reward_data.h"

#include "boxes_shop/box_preview_database.h"
#include "cards/all_equipment_data.h"

RewardData::EquipmentLookup RewardData::FindCorrectEquipment() const {
    EquipmentLookup result;
    if (!card) {
        return result;
    }
    if (card->id) {
        const auto catalogue = AllEquipmentData::instance;
        // A blank card still fills the optional, so an unknown ID does not read as no card.
        result.card = catalogue ? catalogue->GetByID(*card->id) : EquipmentInfo{};
        return result;
    }
    if (card->rarity) {
        result.byRarity = true;
    }
    return result;
}

const BoxPreview* RewardData::FindCorrectBox(int maxStage) const {
    const auto catalogue = BoxPreviewDatabase::instance;
    if (!chest || !catalogue) {
        return nullptr;
    }
    if (chest->id) {
        return catalogue->GetByID(*chest->id);
    }
    if (chest->size) {
        return catalogue->GetByStageSize(maxStage, *chest->size);
    }
    return nullptr;
}
