#include "cards/equipment_info.h"

#include "profile/card_upgrade_tables.h"

int EquipmentInfo::GetCardPowerLevel() {
    long long sum = 0;
    for (int value : current_attributes) {
        sum += value;
    }
    powerLevel = static_cast<int>(sum / 11);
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
