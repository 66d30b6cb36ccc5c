#pragma once

#include "engine/json_fields.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "cards/equipment_info.h"
#include "cards/loadout_grids.h"

// The whole card catalogue as the server sends it for this player: every card,
// owned or not, in the server's order (the order decides the ties below).
// Every card download replaces `instance` whole. Queries never fail on a
// missing card: they hand out a fresh blank card (ID 0) instead.
struct AllEquipmentData {
    static inline std::shared_ptr<AllEquipmentData> instance;

    std::vector<EquipmentInfo> equipList;
    std::vector<int> EquipmentSlotsBySport{0, 5};
    EquipmentInfo card;  // the card last read by the loadout totals

    EquipmentInfo Get(int index) const;
    EquipmentInfo GetByID(int id) const;
    int GetEquipemntRarity(int id) const;
    EquipmentInfo GetBestInSlot(int slot) const;
    EquipmentInfo GetSetItem(int set, int slot, int replacement) const;
    EquipmentInfo GetEquippedItem(int sport, int discipline, int slot) const;
    int GetEquippedItemID(int sport, int discipline, int slot) const;
    std::string GetEquippedItemIDs(int sport, int discipline) const;
    std::string GetUnequippedDisciplines(int slot) const;
    bool HasUnequippedSlot(int discipline) const;

    // Per attribute index: the selected card's current value minus that of the card
    // equipped in the same slot for `discipline` (an empty slot counts as zeros).
    std::vector<int> GetCardDifference(const EquipmentInfo& selected, int discipline) const;

    // (7 * level + 9) % of the maximum, in single precision, half to even. A level outside
    // 0..13 counts as its nearest bound.
    static int GetAttributeValue(int maxAttributeValue, int level);

    static constexpr int MaxLevel = 13;  // the column count of the card tables
    static constexpr int MaxSlots = 5;
    static constexpr int MaxSet = 4;
    static int BoundedLevel(int level);
    // Holds every card's level in 0..13 and reads a set outside 0..4 as no set, with one log
    // line for each kind when any was outside; the number of values changed.
    int BoundCards();

    // Counts the upgradable cards; also written to the player object's `UpgradeNotification`.
    int GetUpgradesAvailable() const;

    // Loadout totals of every discipline, set bonus included, into the given grids.
    // Uses the `card` working field, as the server-side model does.
    void ComputeLoadoutAttributes(int sport, LoadoutGrids::AttributeGrid& totals, LoadoutGrids::BonusGrid& bonus);
    // The same, written into the player object's grids (and its Individual attributes).
    void GetLoadoutAttributes(int sport);

    // Sum of the discipline's row, columns 0..11, divided by 11. The sport is not used.
    static int LoadoutPowerOf(const LoadoutGrids::AttributeGrid& totals, int discipline);
    // The power a complete set adds to each discipline's loadout: the power with the set bonus
    // less the power of the same cards without it, in the sport's row (0 where no set is full).
    static LoadoutGrids::PowerGrid SetPowerBonusOf(int sport, const LoadoutGrids::AttributeGrid& totals,
                                                   const LoadoutGrids::BonusGrid& bonus);
    int GetLoadoutPower(int sport, int discipline) const;

    // The record itself for the card widgets, which write a starting level into it: the
    // first record with that ID in the shared catalogue, kept alive with that catalogue
    // while a widget holds it; a fresh blank card when there is none.
    static std::shared_ptr<EquipmentInfo> SharedByID(int id);
    // The same for the card equipped in a discipline's slot; a fresh blank card of that slot when empty.
    static std::shared_ptr<EquipmentInfo> SharedEquipped(int sport, int discipline, int slot);

    void TutorialCardUpdate(int id, int increase);
    void TutorialCardUpgrade(int id);

    // Set bonus tables: a discipline's set is full with at least SetSizes[d] cards of set d.
    static constexpr int SetSizes[LoadoutGrids::DisciplineRows] = {0, 5, 3, 5, 4};
    static float SetMultiplier(int discipline, int attributeId);

    FIVESHOT_FIELDS(AllEquipmentData, equipList, EquipmentSlotsBySport, card)
};
