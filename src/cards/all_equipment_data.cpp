/*
 * Answers questions about the player's card catalogue and turns the equipped cards into loadout
 * totals. The lookups scan equipList from front to back and return copies, while SharedByID and
 * SharedEquipped give access to the catalogue's own record. Totals start in GetLoadoutAttributes:
 * it bounds levels and sets, lets ComputeLoadoutAttributes scale, sum and multiply the equipped
 * cards, and stores the grids in the player object. GetLoadoutPower reads them back from there, so
 * its answer is as fresh as the last such run.
 */
#include "cards/all_equipment_data.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/log.h"
#include "profile/player_manager.h"

namespace {

// Server values can reach the edge of 32 bits; sums and products are formed wider and
// then held at the edge instead of wrapping.
int ClampToInt(double value) {
    // A double holds both int limits exactly, so the cast below stays in range; casting a value
    // outside int would be undefined.
    constexpr double low = static_cast<double>(std::numeric_limits<int>::min());
    constexpr double high = static_cast<double>(std::numeric_limits<int>::max());
    // NaN compares false with both limits, so std::clamp would pass it through to an undefined
    // cast.
    if (std::isnan(value)) {
        return 0;
    }
    return static_cast<int>(std::clamp(value, low, high));
}

int ClampToInt(std::int64_t value) {
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The search resumes behind the previous match, so matches do not overlap: "11" is found twice in
// "1111". `part` must not be empty, or the search would stay at one place and not end.
std::size_t CountOccurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) {
        ++count;
    }
    return count;
}

}  // namespace

// The index is a position in the server's order, not a card ID. Negative values are tested first
// because the later cast to size_t would turn them into huge positions.
EquipmentInfo AllEquipmentData::Get(int index) const {
    if (index < 0 || index >= static_cast<int>(equipList.size())) {
        return EquipmentInfo{};
    }
    return equipList[static_cast<std::size_t>(index)];
}

EquipmentInfo AllEquipmentData::GetByID(int id) const {
    for (const EquipmentInfo& item : equipList) {
        if (item.ID == id) {
            return item;
        }
    }
    return EquipmentInfo{};
}

int AllEquipmentData::GetEquipemntRarity(int id) const { return GetByID(id).rarity; }

// Neither sport nor ownership is tested here; a level above 0 and a positive power are enough for
// a card to compete.
EquipmentInfo AllEquipmentData::GetBestInSlot(int slot) const {
    const EquipmentInfo* best = nullptr;
    int bestPower = 0;
    for (const EquipmentInfo& item : equipList) {
        // Strictly greater: the earliest of equal powers stays, and power 0 never wins.
        if (item.slot == slot && item.level > 0 && item.powerLevel > bestPower) {
            best = &item;
            bestPower = item.powerLevel;
        }
    }
    return best != nullptr ? *best : EquipmentInfo{};
}

// `replacement` is a flag, not an ID: any value but 0 falls back to the strongest card of the
// slot, which may belong to another set. Level and ownership of the set card are not looked at.
EquipmentInfo AllEquipmentData::GetSetItem(int set, int slot, int replacement) const {
    const EquipmentInfo* found = nullptr;
    for (const EquipmentInfo& item : equipList) {
        if (item.slot == slot && item.set == set) {
            found = &item;  // the last match wins
        }
    }
    if (found != nullptr) {
        return *found;
    }
    return replacement != 0 ? GetBestInSlot(slot) : EquipmentInfo{};
}

EquipmentInfo AllEquipmentData::GetEquippedItem(int sport, int discipline, int slot) const {
    for (const EquipmentInfo& item : equipList) {
        if (item.sport == sport && item.IsEquippedIn(discipline) && item.slot == slot) {
            return item;
        }
    }
    EquipmentInfo blank;
    // The blank keeps the requested slot, so the caller still knows which slot is empty; its ID of
    // 0 is what GetUnequippedDisciplines and HasUnequippedSlot test for.
    blank.slot = slot;
    return blank;
}

int AllEquipmentData::GetEquippedItemID(int sport, int discipline, int slot) const {
    return GetEquippedItem(sport, discipline, slot).ID;
}

// Every ID is followed by a separator, the last one too: cards 12 and 7, in catalogue order, give
// "12;7;". With nothing equipped the text is empty.
std::string AllEquipmentData::GetEquippedItemIDs(int sport, int discipline) const {
    std::string ids;
    for (const EquipmentInfo& item : equipList) {
        if (item.sport == sport && item.IsEquippedIn(discipline) && item.ID > 0) {
            ids += std::to_string(item.ID);
            ids += ';';
        }
    }
    return ids;
}

// Looks at sport 1 and disciplines 1 to 4. A result of "24" means the slot is empty in disciplines
// 2 and 4; an empty text means it is filled in all four.
std::string AllEquipmentData::GetUnequippedDisciplines(int slot) const {
    std::string digits;
    for (int discipline = 1; discipline <= 4; ++discipline) {
        if (GetEquippedItemID(1, discipline, slot) == 0) {
            digits += std::to_string(discipline);
        }
    }
    return digits;
}

// An empty slot alone is not enough: the player must also own a sport 1 card for it. With slot 3
// empty and no owned card for slot 3, the search moves on to slot 4.
bool AllEquipmentData::HasUnequippedSlot(int discipline) const {
    for (int slot = 1; slot <= 5; ++slot) {
        if (GetEquippedItemID(1, discipline, slot) != 0) {
            continue;
        }
        for (const EquipmentInfo& item : equipList) {
            if (item.sport == 1 && item.owns && item.slot == slot && !item.IsEquippedIn(discipline)) {
                return true;
            }
        }
    }
    return false;
}

std::vector<int> AllEquipmentData::GetCardDifference(const EquipmentInfo& selected, int discipline) const {
    const EquipmentInfo equipped = GetEquippedItem(selected.sport, discipline, selected.slot);
    // The selected card sets the length, so attributes that only the equipped card has are left
    // out. A positive entry means the selected card is the better one there.
    std::vector<int> difference(selected.current_attributes.size(), 0);
    for (std::size_t i = 0; i < difference.size(); ++i) {
        difference[i] = selected.current_attributes[i] - equipped.CurrentAttribute(static_cast<int>(i));
    }
    return difference;
}

int AllEquipmentData::BoundedLevel(int level) { return std::clamp(level, 0, MaxLevel); }

int AllEquipmentData::BoundCards() {
    int levels = 0;
    int sets = 0;
    for (EquipmentInfo& item : equipList) {
        if (item.level != BoundedLevel(item.level)) {
            item.level = BoundedLevel(item.level);
            ++levels;
        }
        // A set is counted by its digit in the loadout's set text: a number past the four
        // sets would count for every discipline whose digit it carries.
        if (item.set < 0 || item.set > MaxSet) {
            // An unknown set becomes 0 rather than the nearest bound: holding 12 at 4 would credit
            // the card to the set of discipline 4.
            item.set = 0;
            ++sets;
        }
    }
    if (levels > 0) {
        engine::Log::Error("Card levels outside 0 to 13 held at the nearest bound: " + std::to_string(levels) +
                           " cards");
    }
    if (sets > 0) {
        engine::Log::Error("Card sets outside 0 to 4 read as no set: " + std::to_string(sets) + " cards");
    }
    // A card with both a bad level and a bad set counts twice. A second run finds nothing left to
    // change and returns 0.
    return levels + sets;
}

// The share runs from 9 % at level 0 to 100 % at level 13. At level 5 it is 7 * 5 + 9 = 44 %, so a
// maximum of 250 gives 110.
int AllEquipmentData::GetAttributeValue(int maxAttributeValue, int level) {
    const float share = static_cast<float>(7 * BoundedLevel(level) + 9) * 0.01f;
    const float value = share * static_cast<float>(maxAttributeValue);
    // Default rounding (half to even); a maximum near 2^31 rounds up past the int range in single precision.
    return ClampToInt(static_cast<double>(std::nearbyint(value)));
}

int AllEquipmentData::GetUpgradesAvailable() const {
    int count = 0;
    for (const EquipmentInfo& item : equipList) {
        if (item.CanBeUpgraded()) {
            ++count;
        }
    }
    // Although const, this method changes the player object. Without a player the count is still
    // returned.
    if (PlayerManager* player = PlayerManager::Instance()) {
        player->UpgradeNotification = count;
    }
    return count;
}

// Arguments outside the table give 0, which wipes out a total, while a valid pair with no entry
// gives 1 and leaves the total as it is. The outer default stands for discipline 4, since the
// guard has ruled out the other values.
float AllEquipmentData::SetMultiplier(int discipline, int attributeId) {
    if (discipline < 1 || discipline > 4 || attributeId < 0 || attributeId > 12) {
        return 0.0f;
    }
    switch (discipline) {
    case 1:
        switch (attributeId) {
        case 1: return 1.3f;
        case 5: return 1.3f;
        case 6: return 1.4f;
        case 10: return 1.2f;
        case 11: return 1.2f;
        default: return 1.0f;
        }
    case 2:
        switch (attributeId) {
        case 1: return 1.2f;
        case 3: return 1.5f;
        case 4: return 1.4f;
        case 6: return 1.2f;
        case 7: return 1.3f;
        default: return 1.0f;
        }
    case 3:
        switch (attributeId) {
        case 1: return 1.6f;
        case 3: return 1.4f;
        case 5: return 1.3f;
        default: return 1.0f;
        }
    default:
        switch (attributeId) {
        case 2: return 1.5f;
        case 7: return 1.3f;
        case 8: return 1.6f;
        case 9: return 1.2f;
        default: return 1.0f;
        }
    }
}

void AllEquipmentData::ComputeLoadoutAttributes(int sport, LoadoutGrids::AttributeGrid& totals,
                                                LoadoutGrids::BonusGrid& bonus) {
    totals = LoadoutGrids::AttributeGrid{};
    bonus = LoadoutGrids::BonusGrid{};
    int slots = 0;
    // A sport without an entry keeps 0 slots, so no card is read and its totals come out as zeros.
    if (sport >= 0 && sport < static_cast<int>(EquipmentSlotsBySport.size())) {
        slots = EquipmentSlotsBySport[static_cast<std::size_t>(sport)];
    }
    // A loadout has one card per slot; a sport claiming more slots than that reads only blanks past them.
    if (slots != std::clamp(slots, 0, MaxSlots)) {
        engine::Log::Error("Slots per loadout held at " + std::to_string(std::clamp(slots, 0, MaxSlots)) + " from " +
                           std::to_string(slots));
        slots = std::clamp(slots, 0, MaxSlots);
    }
    for (int d = 0; d < LoadoutGrids::DisciplineRows; ++d) {
        auto& row = totals[static_cast<std::size_t>(d)];
        std::array<std::int64_t, LoadoutGrids::BonusColumns> sums{};
        std::string setText;
        for (int s = 1; s <= slots; ++s) {
            card = GetEquippedItem(sport, d, s);
            // One digit per slot: five cards of set 1 give "11111". The count below relies on sets
            // being single digits, which BoundCards ensures when it runs first.
            setText += std::to_string(card.set);
            // The totals come from each card's maximum values and level, not its current values.
            for (int j = 0; j < LoadoutGrids::BonusColumns; ++j) {
                // Each card is rounded on its own before it is added, and the sum is 64 bits wide
                // because several values near the int limit would overflow an int.
                sums[static_cast<std::size_t>(j)] += GetAttributeValue(card.MaxAttribute(j), card.level);
            }
        }
        for (int j = 0; j < LoadoutGrids::BonusColumns; ++j) {
            row[static_cast<std::size_t>(j)] = ClampToInt(sums[static_cast<std::size_t>(j)]);
        }
        const auto count = CountOccurrences(setText, std::to_string(d));
        // Discipline 0 needs 0 cards, so it takes this branch on every run; its multiplier of 0
        // then clears the row and leaves the negated sum as bonus. For discipline 2, three of the
        // five cards suffice.
        if (count >= static_cast<std::size_t>(SetSizes[d])) {
            for (int j = 0; j < LoadoutGrids::BonusColumns; ++j) {
                const int total = row[static_cast<std::size_t>(j)];
                // The product is rounded up: in discipline 1, attribute 1 with a total of 101
                // gives 1.3 * 101 = 131.3, stored as 132 with a bonus of 31.
                const float product = SetMultiplier(d, j) * static_cast<float>(total);
                const int raised = ClampToInt(static_cast<double>(std::ceil(product)));
                // The bonus is taken from the value after clamping, so total minus bonus gives
                // back the sum without the set, which SetPowerBonusOf relies on.
                bonus[static_cast<std::size_t>(d)][static_cast<std::size_t>(j)] =
                    ClampToInt(static_cast<std::int64_t>(raised) - total);
                row[static_cast<std::size_t>(j)] = raised;
            }
        }
    }
}

void AllEquipmentData::GetLoadoutAttributes(int sport) {
    // Runs after every card download, so a level or set the tables cannot hold is bounded
    // (and reported once) before any screen or race reads the catalogue.
    BoundCards();
    // The grids are filled locally and handed over complete. Without a player they are dropped,
    // but the bounded cards and the `card` field stay changed.
    LoadoutGrids::AttributeGrid totals{};
    LoadoutGrids::BonusGrid bonus{};
    ComputeLoadoutAttributes(sport, totals, bonus);
    if (PlayerManager* player = PlayerManager::Instance()) {
        player->CurrentSportAttributes = totals;
        player->SetAttributeBonus = bonus;
        // Needs the totals with the set bonus already in them, together with the bonus that was
        // added. The grid replaces the old one whole, so the rows of other sports become 0.
        player->SetPowerBonus = SetPowerBonusOf(sport, totals, bonus);
        player->CopyIndividualAttributes();
    }
}

int AllEquipmentData::LoadoutPowerOf(const LoadoutGrids::AttributeGrid& totals, int discipline) {
    if (!LoadoutGrids::ValidDiscipline(discipline)) {
        return 0;
    }
    std::int64_t sum = 0;
    for (int j = 0; j < LoadoutGrids::BonusColumns; ++j) {
        sum += totals[static_cast<std::size_t>(discipline)][static_cast<std::size_t>(j)];
    }
    // Integer division drops the fraction: a sum of 120 gives 10. The 64-bit sum is clamped only
    // after dividing.
    return ClampToInt(sum / 11);
}

LoadoutGrids::PowerGrid AllEquipmentData::SetPowerBonusOf(int sport, const LoadoutGrids::AttributeGrid& totals,
                                                          const LoadoutGrids::BonusGrid& bonus) {
    LoadoutGrids::PowerGrid grid{};
    if (sport < 0 || sport >= LoadoutGrids::SportRows) return grid;
    for (int d = 1; d < LoadoutGrids::DisciplineRows; ++d) {
        // A fresh copy for each discipline, so only its own row has the bonus taken out.
        LoadoutGrids::AttributeGrid without = totals;
        auto& row = without[static_cast<std::size_t>(d)];
        for (int j = 0; j < LoadoutGrids::BonusColumns; ++j)
            row[static_cast<std::size_t>(j)] =
                ClampToInt(static_cast<std::int64_t>(row[static_cast<std::size_t>(j)]) -
                           bonus[static_cast<std::size_t>(d)][static_cast<std::size_t>(j)]);
        // Both powers are cut to whole numbers before they are subtracted, so the result can
        // differ from the bonus sum divided by 11. A sum of 121 with 5 of bonus gives 11 - 10 = 1,
        // though 5 / 11 would be 0.
        grid[static_cast<std::size_t>(sport)][static_cast<std::size_t>(d)] =
            LoadoutPowerOf(totals, d) - LoadoutPowerOf(without, d);
    }
    return grid;
}

// Works on the totals stored in the player object, not on equipList, so a card change shows only
// after the totals are written again. Without a player the power is 0.
int AllEquipmentData::GetLoadoutPower(int /*sport*/, int discipline) const {
    PlayerManager* player = PlayerManager::Instance();
    return player != nullptr ? LoadoutPowerOf(player->CurrentSportAttributes, discipline) : 0;
}

std::shared_ptr<EquipmentInfo> AllEquipmentData::SharedByID(int id) {
    if (const std::shared_ptr<AllEquipmentData> catalogue = instance) {
        for (EquipmentInfo& item : catalogue->equipList) {
            if (item.ID == id) {
                // This pointer shares ownership of the catalogue but points at one element of its
                // vector. Adding or removing cards in equipList can therefore leave it dangling,
                // whereas replacing `instance` does not; the holder then keeps the old record.
                return std::shared_ptr<EquipmentInfo>(catalogue, &item);
            }
        }
    }
    return std::make_shared<EquipmentInfo>();
}

std::shared_ptr<EquipmentInfo> AllEquipmentData::SharedEquipped(int sport, int discipline, int slot) {
    if (const std::shared_ptr<AllEquipmentData> catalogue = instance) {
        for (EquipmentInfo& item : catalogue->equipList) {
            if (item.sport == sport && item.IsEquippedIn(discipline) && item.slot == slot) {
                // The pointer follows the card, not the slot: when another card is equipped later,
                // the holder still sees this one.
                return std::shared_ptr<EquipmentInfo>(catalogue, &item);
            }
        }
    }
    auto blank = std::make_shared<EquipmentInfo>();
    blank->slot = slot;
    return blank;
}

// Changes every record with the ID, and none if the ID is unknown. Cards are added to the present
// count, but the level is overwritten: 3 for card 6, 1 for the others, whatever it was before.
void AllEquipmentData::TutorialCardUpdate(int id, int increase) {
    for (EquipmentInfo& item : equipList) {
        if (item.ID == id) {
            item.owns = true;
            item.cards += increase;
            item.level = id == 6 ? 3 : 1;
        }
    }
}

// Sets a fixed result instead of working out costs: 1 card left at level 2, whatever the record
// held, so a repeated call changes nothing more.
void AllEquipmentData::TutorialCardUpgrade(int id) {
    for (EquipmentInfo& item : equipList) {
        if (item.ID == id) {
            item.owns = true;
            item.cards = 1;
            item.level = 2;
        }
    }
}
