#include "cards/equipment_info.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "profile/card_upgrade_tables.h"

int EquipmentInfo::GetCardPowerLevel() {
    std::int64_t sum = 0;
    for (int value : current_attributes) {
        sum += value;
    }
    // Thirteen values near 2^31 make a quotient past the int range: held at the edge.
    powerLevel = static_cast<int>(
        std::clamp<std::int64_t>(sum / 11, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    return powerLevel;
}

bool EquipmentInfo::IsEquippedIn(int discipline) const {
    return loadout.find(std::to_string(discipline)) != std::string::npos;
}

bool EquipmentInfo::CanBeUpgraded() const {
    if (level < 1 || level > 12) {
        return false;
    }
    // A rarity outside 1..4 has no row: nothing about it can be told, so it never counts.
    if (rarity < 1 || rarity >= CardUpgradeTables::Rarities) {
        return false;
    }
    return cards >= CardUpgradeTables::At(CardUpgradeTables::CardsPerLevel, rarity, level);
}

int EquipmentInfo::MaxAttribute(int attributeId) const {
    if (attributeId < 0 || attributeId >= static_cast<int>(max_attributes.size())) {
        return 0;
    }
    return max_attributes[static_cast<std::size_t>(attributeId)];
}

int EquipmentInfo::CurrentAttribute(int attributeId) const {
    if (attributeId < 0 || attributeId >= static_cast<int>(current_attributes.size())) {
        return 0;
    }
    return current_attributes[static_cast<std::size_t>(attributeId)];
}
