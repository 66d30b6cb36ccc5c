// The card catalogue of getEquipment.php and every query the loadout screens and the race set-up run
// on it: loadout totals with set bonuses, powers, upgrades, the equipped cards of each discipline.

#include "cards/all_equipment_data.h"
#include "cards/loadout_grids.h"
#include "engine/json_fields.h"
#include "fuzz/fuzz_target.h"
#include "fuzz/record_checks.h"

FIVESHOT_FUZZ_TARGET(cards) {
    engine::JsonResult<AllEquipmentData> read = engine::JsonFields::Read<AllEquipmentData>(input);
    if (!read.HasValue()) return;
    AllEquipmentData& catalogue = *read.value;
    fuzz::CheckRoundTrip(catalogue);

    for (int sport = 0; sport <= 1; ++sport) {
        // Both grids start zeroed for each sport, so no total carries over from the sport before.
        LoadoutGrids::AttributeGrid totals{};
        LoadoutGrids::BonusGrid bonus{};
        // Must come before the discipline loop, which reads the power out of the totals filled
        // here.
        catalogue.ComputeLoadoutAttributes(sport, totals, bonus);
        for (int discipline = 0; discipline <= 5; ++discipline) {
            (void)AllEquipmentData::LoadoutPowerOf(totals, discipline);
            (void)catalogue.GetLoadoutPower(sport, discipline);
            (void)catalogue.GetEquippedItemIDs(sport, discipline);
            // Slot numbers come from the loop and not from the reply, so slots the catalogue has
            // nothing equipped in are asked for too.
            for (int slot = 0; slot <= 6; ++slot) (void)catalogue.GetEquippedItemID(sport, discipline, slot);
        }
    }
    (void)catalogue.GetUpgradesAvailable();
    for (int discipline = 0; discipline <= 5; ++discipline) (void)catalogue.HasUnequippedSlot(discipline);
    for (int slot = 0; slot <= 6; ++slot) {
        (void)catalogue.GetBestInSlot(slot);
        (void)catalogue.GetUnequippedDisciplines(slot);
    }
    // The reply sets the length of the list, and each card triggers several catalogue lookups per
    // discipline. The cap of 64 bounds that work, so a very long list does not look like a hang.
    const std::size_t shown = catalogue.equipList.size() < 64 ? catalogue.equipList.size() : 64;
    for (std::size_t i = 0; i < shown; ++i) {
        // A copy, so nothing called on the card can alter the catalogue it is compared with.
        EquipmentInfo card = catalogue.equipList[i];
        (void)card.GetCardPowerLevel();
        (void)card.CanBeUpgraded();
        // Starts at -1 and includes AttributeSlots itself, one step past each end of a zero-based
        // range.
        for (int id = -1; id <= EquipmentInfo::AttributeSlots; ++id) {
            (void)card.MaxAttribute(id);
            (void)card.CurrentAttribute(id);
            (void)AllEquipmentData::GetAttributeValue(card.MaxAttribute(id), card.level);
        }
        for (int discipline = 0; discipline <= 5; ++discipline) {
            (void)card.IsEquippedIn(discipline);
            (void)catalogue.GetCardDifference(card, discipline);
        }
        (void)catalogue.GetByID(card.ID);
        (void)catalogue.GetEquipemntRarity(card.ID);
        (void)catalogue.GetSetItem(card.set, card.slot, 0);
    }
}
