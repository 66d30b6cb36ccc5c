#pragma once

#include "engine/json_fields.h"

#include <string>
#include <vector>

// One equipment card as the server sends it. Field names are the JSON keys.
// A record built from the defaults alone is the blank card (ID 0), which the
// catalogue queries hand out where no card matches, so callers test `ID`.
struct EquipmentInfo {
    static constexpr int AttributeSlots = 13;  // index = attribute id 1..11; 0 and 12 unused

    int ID = 0;
    int sport = 0;
    int slot = 0;
    int rarity = 1;
    int set = 0;
    std::string name;
    std::string brand;
    int unlock_stage = 1;
    std::string info;
    int level = 0;
    int cards = 0;
    std::string loadout;
    std::vector<int> max_attributes = std::vector<int>(AttributeSlots, 0);
    std::vector<int> current_attributes = std::vector<int>(AttributeSlots, 0);
    int powerLevel = 0;
    bool owns = false;
    bool isUpgradable = false;

    // Sum of the current attribute values divided by 11 (truncated); stored in `powerLevel`.
    int GetCardPowerLevel();

    // True when the card is equipped in that discipline's loadout (its digit occurs in `loadout`).
    bool IsEquippedIn(int discipline) const;

    // Level 1..12 and enough cards collected for the next level. Coins are not looked at.
    bool CanBeUpgraded() const;

    // Attribute value by id; 0 for ids outside the array the server sent.
    int MaxAttribute(int attributeId) const;
    int CurrentAttribute(int attributeId) const;

    FIVESHOT_FIELDS(EquipmentInfo, ID, sport, slot, rarity, set, name, brand, unlock_stage, info, level, cards, loadout,
                    max_attributes, current_attributes, powerLevel, owns, isUpgradable)
};
