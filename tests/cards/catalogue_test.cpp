// Catalogue queries with their ties, values at a level, set bonuses and the loadout
// power, on small hand-made catalogues.

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "cards/all_equipment_data.h"
#include "support/log_capture.h"

namespace {

// Returns the record by value, ready to be copied into a catalogue list. The loadout string holds
// one digit per discipline, set 0 means no set, and the attributes keep their defaults.
EquipmentInfo Card(int id, int slot, int power, int level, const std::string& loadout = "", int set = 0,
                   bool owns = true) {
    EquipmentInfo card;
    card.ID = id;
    card.sport = 1;
    card.slot = slot;
    card.powerLevel = power;
    card.level = level;
    card.loadout = loadout;
    card.set = set;
    card.owns = owns;
    return card;
}

// The server's order decides every tie below, so the fixture keeps pairs that tie.
AllEquipmentData Fixture() {
    // Cards 1 and 2 tie on power in slot 1, two records share ID 1 in different slots, and cards 6
    // and 7 share set and slot. Reordering the rows changes the expected answers below.
    AllEquipmentData catalogue;
    catalogue.equipList = {
        Card(1, 1, 40, 2, "13", 1),       // skis, Individual and Pursuit
        Card(2, 1, 40, 5, "1", 1),        // skis of equal power, later; also names Individual
        Card(3, 1, 90, 0, "", 1, false),  // strongest skis, never had: not a candidate
        Card(4, 2, 0, 3, "24", 2),        // suit of power 0
        Card(5, 2, 10, 1, "", 3),         // owned suit, equipped nowhere
        Card(1, 3, 70, 4, "2", 2),        // a second record with ID 1 (boots)
        Card(6, 4, 30, 6, "1234", 2),     // poles everywhere
        Card(7, 4, 35, 6, "", 2, false),
    };
    return catalogue;
}

// Each query turns its result into text, so a single table can cover calls that return a card, a
// number, a flag or a string.
struct QueryCase {
    const char* name;
    std::function<std::string(const AllEquipmentData&)> query;
    std::string expected;
};

class CatalogueQueryTest : public ::testing::TestWithParam<QueryCase> {};

TEST_P(CatalogueQueryTest, AnswersWithTheCatalogueOrderDecidingTies) {
    const QueryCase& c = GetParam();
    // The catalogue is const and built anew for each case, so a query can neither alter it nor
    // influence the next case.
    const AllEquipmentData catalogue = Fixture();
    EXPECT_EQ(c.query(catalogue), c.expected) << c.name;
}

// A blank card has ID 0, so "0" in the table means that nothing was found.
std::string Id(const EquipmentInfo& card) { return std::to_string(card.ID); }

// GetEquippedItem takes sport, discipline and slot; GetSetItem takes set, slot and whether to fall
// back on the best of the slot. The Sprint list follows the rows: the suit "24", the boots "2" and
// the poles "1234" give "4;1;6;", with a semicolon after the last ID too. The suit covers 2 and 4,
// which leaves "13". HasUnequippedSlot(1) is true because no suit names Individual although suits
// are owned.
INSTANTIATE_TEST_SUITE_P(
    Cards, CatalogueQueryTest,
    ::testing::Values(
        QueryCase{"by id: the first of two records", [](const auto& c) { return std::to_string(c.GetByID(1).slot); },
                  "1"},
        QueryCase{"by id: none is the blank card",
                  [](const auto& c) { return Id(c.GetByID(99)) + "/" + std::to_string(c.GetByID(99).rarity); }, "0/1"},
        QueryCase{"best skis: the earlier of equal powers, unowned level 0 left out",
                  [](const auto& c) { return Id(c.GetBestInSlot(1)); }, "1"},
        QueryCase{"best suit: power 0 never wins", [](const auto& c) { return Id(c.GetBestInSlot(2)); }, "5"},
        QueryCase{"best rifle: none", [](const auto& c) { return Id(c.GetBestInSlot(5)); }, "0"},
        QueryCase{"set item: the last match, owned or not", [](const auto& c) { return Id(c.GetSetItem(2, 4, 0)); },
                  "7"},
        QueryCase{"set item: none, no replacement", [](const auto& c) { return Id(c.GetSetItem(4, 1, 0)); }, "0"},
        QueryCase{"set item: none, the best of the slot instead",
                  [](const auto& c) { return Id(c.GetSetItem(4, 1, 1)); }, "1"},
        QueryCase{"equipped: the first of two skis naming Individual",
                  [](const auto& c) { return Id(c.GetEquippedItem(1, 1, 1)); }, "1"},
        QueryCase{"equipped: digits 2 and 4 are not Pursuit",
                  [](const auto& c) { return Id(c.GetEquippedItem(1, 3, 2)); }, "0"},
        QueryCase{"equipped: an empty slot keeps its slot number",
                  [](const auto& c) { return std::to_string(c.GetEquippedItem(1, 3, 5).slot); }, "5"},
        QueryCase{"equipped: another sport finds nothing", [](const auto& c) { return Id(c.GetEquippedItem(2, 1, 1)); },
                  "0"},
        QueryCase{"equipped ids of Individual in catalogue order",
                  [](const auto& c) { return c.GetEquippedItemIDs(1, 1); }, "1;2;6;"},
        QueryCase{"equipped ids of Sprint", [](const auto& c) { return c.GetEquippedItemIDs(1, 2); }, "4;1;6;"},
        QueryCase{"unequipped disciplines of the suit", [](const auto& c) { return c.GetUnequippedDisciplines(2); },
                  "13"},
        QueryCase{"unequipped disciplines of the poles", [](const auto& c) { return c.GetUnequippedDisciplines(4); },
                  ""},
        QueryCase{"an owned suit could fill Individual",
                  [](const auto& c) { return std::to_string(c.HasUnequippedSlot(1)); }, "1"},
        QueryCase{"owned skis could fill Mass start",
                  [](const auto& c) { return std::to_string(c.HasUnequippedSlot(4)); }, "1"},
        QueryCase{"the rarity of a missing card",
                  [](const auto& c) { return std::to_string(c.GetEquipemntRarity(99)); }, "1"}));

TEST(CardCatalogueTest, UnequippedDisciplinesOfASlotFilledOnlyInPursuit) {
    AllEquipmentData catalogue;
    catalogue.equipList = {Card(9, 5, 10, 1, "3")};
    // The card names Pursuit alone, so digits 1, 2 and 4 remain, in ascending order.
    EXPECT_EQ(catalogue.GetUnequippedDisciplines(5), "124");
    // Slots 1 to 4 are empty as well, but no owned card could fill them, so they do not count. The
    // one owned card is already used in Pursuit.
    EXPECT_FALSE(catalogue.HasUnequippedSlot(3));
}

TEST(CardCatalogueTest, TutorialMutatorsChangeEveryRecordOfTheId) {
    AllEquipmentData catalogue;
    // ID 6 appears twice on purpose: checking the second record shows that the update does not
    // stop at the first match.
    catalogue.equipList = {Card(6, 1, 0, 0, "", 0, false), Card(6, 2, 0, 0, "", 0, false),
                           Card(2, 1, 0, 0, "", 0, false)};
    catalogue.TutorialCardUpdate(6, 4);
    // An ordinary card starts at level 1, in contrast to card 6, which starts at level 3.
    catalogue.TutorialCardUpdate(2, 1);
    EXPECT_EQ(catalogue.equipList[1].level, 3) << "the tutorial box's card 6 starts at level 3";
    EXPECT_EQ(catalogue.equipList[1].cards, 4);
    EXPECT_TRUE(catalogue.equipList[0].owns);
    EXPECT_EQ(catalogue.equipList[2].level, 1);
    // The upgrade raises the level from 1 to 2 and leaves the card count at 1; no cards are spent.
    catalogue.TutorialCardUpgrade(2);
    EXPECT_EQ(catalogue.equipList[2].level, 2);
    EXPECT_EQ(catalogue.equipList[2].cards, 1);
}

// A maximum, a level and the attribute value expected from the two.
struct ValueCase {
    int max;
    int level;
    int expected;
};

class ValueAtLevelTest : public ::testing::TestWithParam<ValueCase> {};

TEST_P(ValueAtLevelTest, IsSinglePrecisionRoundedHalfToEven) {
    const ValueCase& c = GetParam();
    EXPECT_EQ(AllEquipmentData::GetAttributeValue(c.max, c.level), c.expected) << c.max << " at " << c.level;
}

// The expected values fit a factor of 0.09 plus 0.07 per level: 0.16 at level 1, 0.23 at level 2
// and 1.0 at level 13. At level 6 the factor 0.51 turns 50 into 25.5, whose even neighbour is 26,
// while 4.5 goes down to 4. INT_MAX becomes 2^31 in single precision, one past the int range, so
// the result has to be held before it is converted back.
INSTANTIATE_TEST_SUITE_P(
    Cards, ValueAtLevelTest,
    ::testing::Values(ValueCase{10000, 13, 10000}, ValueCase{10000, 1, 1600}, ValueCase{10000, 0, 900},
                      // 0.09 x 50 is 4.5 and 0.23 x 150 is 34.5 in single precision: the even neighbour.
                      ValueCase{50, 0, 4}, ValueCase{150, 2, 34}, ValueCase{50, 6, 26},
                      // A level outside 0..13 counts as its nearest bound; a maximum near 2^31 stays in range.
                      ValueCase{10000, 99, 10000}, ValueCase{10000, -4, 900}, ValueCase{INT_MAX, 13, INT_MAX},
                      ValueCase{INT_MIN, 13, INT_MIN}, ValueCase{INT_MAX, INT_MAX, INT_MAX}));

TEST(CardCatalogueTest, CardPowerIsTheTruncatedEleventhAndHoldsAtTheIntEdge) {
    EquipmentInfo card;
    // The sum is 5000, and 5000 / 11 is 454.5, truncated to 454. The method also stores the result
    // in powerLevel, which the second check reads.
    card.current_attributes = {0, 2500, 2500, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(card.GetCardPowerLevel(), 454);
    EXPECT_EQ(card.powerLevel, 454);
    // Thirteen times INT_MAX divided by 11 is still above INT_MAX, so holding the sum alone would
    // not be enough: the quotient must be bounded as well. The INT_MIN case is its mirror image.
    card.current_attributes.assign(13, INT_MAX);
    EXPECT_EQ(card.GetCardPowerLevel(), INT_MAX);
    card.current_attributes.assign(13, INT_MIN);
    EXPECT_EQ(card.GetCardPowerLevel(), INT_MIN);
}

TEST(CardCatalogueTest, LevelsAndSetsOutsideTheTablesAreBoundedWithOneLogLineEach) {
    testing_support::LogCapture log(true);
    AllEquipmentData catalogue;
    // Each card breaks one bound: a level above 13, a level below 0, a set above the four sets and
    // a negative set.
    catalogue.equipList = {Card(1, 1, 1, 40), Card(2, 2, 1, -3), Card(3, 3, 1, 13, "", 12), Card(4, 4, 1, 2, "", -1)};
    catalogue.equipList[0].cards = 999999;
    // The return value counts the cards changed, not the log lines: four cards here, with one line
    // for the levels and one for the sets.
    EXPECT_EQ(catalogue.BoundCards(), 4);
    EXPECT_EQ(catalogue.equipList[0].level, 13);
    EXPECT_EQ(catalogue.equipList[1].level, 0);
    // An unknown set becomes 0, no set, rather than the nearest valid number, which would give the
    // card a set it does not belong to. Levels, in contrast, move to the nearest bound.
    EXPECT_EQ(catalogue.equipList[2].set, 0);
    EXPECT_EQ(catalogue.equipList[3].set, 0);
    EXPECT_EQ(log.Count(engine::LogType::Error), 2u);
    EXPECT_EQ(catalogue.GetUpgradesAvailable(), 0) << "a card held at 13 is fully upgraded";
    // A second run finds nothing left to change, so it returns 0 and the number of error lines
    // stays at two.
    EXPECT_EQ(catalogue.BoundCards(), 0);
    EXPECT_EQ(log.Count(engine::LogType::Error), 2u);
}

TEST(LoadoutTest, ASetNumberPastTheFourSetsCountsForNoDiscipline) {
    // Set 12 would carry the digits of Individual and Sprint; three such cards in a Sprint
    // loadout are no Sprint set.
    AllEquipmentData catalogue;
    for (int slot = 1; slot <= 3; ++slot) {
        // Three cards are just enough for a Sprint set, so a bonus would appear here if 12 were
        // matched digit by digit.
        EquipmentInfo card = Card(slot, slot, 1, 13, "2", 12);
        card.max_attributes[1] = 1000;
        catalogue.equipList.push_back(card);
    }
    testing_support::LogCapture log(true);
    catalogue.GetLoadoutAttributes(1);  // bounds the catalogue first, as after a download
    LoadoutGrids::AttributeGrid totals{};
    LoadoutGrids::BonusGrid bonus{};
    catalogue.ComputeLoadoutAttributes(1, totals, bonus);
    // Grids are indexed by discipline and then attribute. Three cards at level 13 give their full
    // 1000 each, and the plain sum of 3000 shows that they count in the loadout without a bonus.
    EXPECT_EQ(totals[2][1], 3000);
    EXPECT_EQ(bonus[2][1], 0);
}

// Level 13 has a factor of 1, so the maximum given here is exactly what the card adds to the
// total.
EquipmentInfo LoadoutCard(int id, int slot, int set, const std::string& loadout, int attribute, int max) {
    EquipmentInfo card = Card(id, slot, 1, 13, loadout, set);
    card.max_attributes[static_cast<std::size_t>(attribute)] = max;
    return card;
}

// A full set of `discipline` whose cards carry `total` in one attribute between them.
AllEquipmentData FullSet(int discipline, int attribute, int total) {
    AllEquipmentData catalogue;
    const std::string digit = std::to_string(discipline);
    // The first card carries the whole total and the other four carry 0. The sum is therefore
    // exact, and any rounding seen in a test comes from the bonus step.
    catalogue.equipList.push_back(LoadoutCard(1, 1, discipline, digit, attribute, total));
    for (int slot = 2; slot <= 5; ++slot) {
        // Five cards of the set satisfy even the largest set size, so the same catalogue works for
        // all four disciplines.
        catalogue.equipList.push_back(LoadoutCard(slot, slot, discipline, digit, attribute, 0));
    }
    return catalogue;
}

// The plain total of one attribute and the value expected once the set bonus is applied; equal
// numbers mean no bonus.
struct BonusCase {
    int discipline;
    int attribute;
    int total;
    int raised;
};

class SetBonusTest : public ::testing::TestWithParam<BonusCase> {};

TEST_P(SetBonusTest, MultipliesInSinglePrecisionAndRoundsUp) {
    const BonusCase& c = GetParam();
    AllEquipmentData catalogue = FullSet(c.discipline, c.attribute, c.total);
    // Both grids are filled by the call: totals already includes the bonus, and bonus holds the
    // added part alone.
    LoadoutGrids::AttributeGrid totals{};
    LoadoutGrids::BonusGrid bonus{};
    catalogue.ComputeLoadoutAttributes(1, totals, bonus);
    const auto d = static_cast<std::size_t>(c.discipline);
    const auto a = static_cast<std::size_t>(c.attribute);
    EXPECT_EQ(totals[d][a], c.raised) << c.discipline << "/" << c.attribute << "/" << c.total;
    // The bonus is the raised total less the plain one, for example 31 - 25 = 6, and 0 where the
    // discipline's set does not raise the attribute.
    EXPECT_EQ(bonus[d][a], static_cast<long long>(c.raised) - c.total);
}

// The product is itself rounded to single precision before it is rounded up. For 25 it stays just
// above 30 and becomes 31. For 10000 the excess over 16000 is smaller than a float can hold there,
// so the result is 16000; a product kept in double precision would give 16001.
INSTANTIATE_TEST_SUITE_P(Loadouts, SetBonusTest,
                         ::testing::Values(BonusCase{2, 1, 25, 31},      // the single-precision 1.2 lies above 1.2
                                           BonusCase{2, 3, 3, 5},        // 1.5 x 3 = 4.5 rounds up
                                           BonusCase{1, 1, 5000, 6500},  // an integral product is not raised
                                           BonusCase{3, 1, 1001, 1602},  // 1.6 x 1001 = 1601.6
                                           BonusCase{4, 8, 10000, 16000},
                                           BonusCase{4, 1, 777, 777},            // Speed is not raised in Mass start
                                           BonusCase{1, 6, INT_MAX, INT_MAX}));  // 1.4 x 2^31 held at the edge

TEST(LoadoutTest, SetSizesPerDiscipline) {
    // Sprint needs three cards of its set, Mass start four, Individual and Pursuit five;
    // each case reads an attribute that the discipline's set raises.
    struct Case {
        int discipline;
        int attribute;
        int setCards;
        bool bonus;
    };
    // The cases come in pairs, one at the set size and one a single card below it, so a threshold
    // that is off by one in either direction fails.
    for (const Case c : {Case{2, 1, 3, true}, Case{2, 1, 2, false}, Case{4, 2, 4, true}, Case{4, 2, 3, false},
                         Case{1, 1, 5, true}, Case{1, 1, 4, false}, Case{3, 1, 5, true}, Case{3, 1, 4, false}}) {
        AllEquipmentData catalogue;
        const std::string digit = std::to_string(c.discipline);
        for (int slot = 1; slot <= 5; ++slot) {
            // Cards past setCards get set 0 but are still equipped and still carry 1000. The plain
            // total is thus the same in every case, and the number of set cards is the one thing
            // that varies.
            catalogue.equipList.push_back(
                LoadoutCard(slot, slot, slot <= c.setCards ? c.discipline : 0, digit, c.attribute, 1000));
        }
        LoadoutGrids::AttributeGrid totals{};
        LoadoutGrids::BonusGrid bonus{};
        catalogue.ComputeLoadoutAttributes(1, totals, bonus);
        const auto d = static_cast<std::size_t>(c.discipline);
        const auto a = static_cast<std::size_t>(c.attribute);
        // Checks just whether a bonus exists; the amounts are covered by the SetBonusTest table.
        EXPECT_EQ(bonus[d][a] > 0, c.bonus) << c.discipline << " with " << c.setCards;
        // Taking the bonus off must leave five times 1000, which shows that cards outside the set
        // still count.
        EXPECT_EQ(totals[d][a] - bonus[d][a], 5000) << c.discipline << " with " << c.setCards;
    }
}

TEST(LoadoutTest, EmptyLoadoutAndTotalsFromMaximumAndLevel) {
    AllEquipmentData catalogue;
    LoadoutGrids::AttributeGrid totals{};
    LoadoutGrids::BonusGrid bonus{};
    catalogue.ComputeLoadoutAttributes(1, totals, bonus);
    // Runs over row 0 as well, which belongs to no discipline; the disciplines use rows 1 to 4.
    for (int d = 0; d < 5; ++d) EXPECT_EQ(AllEquipmentData::LoadoutPowerOf(totals, d), 0);

    // The totals come from the maximum at the card's level, not from its current values.
    EquipmentInfo card = LoadoutCard(1, 1, 0, "3", 4, 10000);
    card.level = 1;
    // A current value of 1 is a decoy: a total taken from it would not reach 1600.
    card.current_attributes[4] = 1;
    catalogue.equipList = {card};
    catalogue.ComputeLoadoutAttributes(1, totals, bonus);
    EXPECT_EQ(totals[3][4], 1600);
    // The loadout power uses the same rule as a card's power: 1600 / 11 is 145.45, truncated to
    // 145.
    EXPECT_EQ(AllEquipmentData::LoadoutPowerOf(totals, 3), 145);
}

TEST(LoadoutTest, SumsNearTheIntEdgeHoldThereAndAHugeSlotCountIsBounded) {
    testing_support::LogCapture log(true);
    AllEquipmentData catalogue;
    // Set 0 keeps the bonus out of it, so the overflow comes from adding five cards of INT_MAX in
    // one attribute.
    for (int slot = 1; slot <= 5; ++slot) catalogue.equipList.push_back(LoadoutCard(slot, slot, 0, "2", 2, INT_MAX));
    // The list is indexed by sport, so the huge number belongs to sport 1. Without a bound it
    // would be taken as the count of slots to go through; it is held at 5, and the log line
    // checked below reports it.
    catalogue.EquipmentSlotsBySport = {0, 2000000000};
    LoadoutGrids::AttributeGrid totals{};
    LoadoutGrids::BonusGrid bonus{};
    catalogue.ComputeLoadoutAttributes(1, totals, bonus);
    EXPECT_EQ(totals[2][2], INT_MAX);
    // With the whole row at INT_MAX, dividing the sum by 11 still leaves a value past the int
    // range, so the power must be held too.
    totals[2].fill(INT_MAX);
    EXPECT_EQ(AllEquipmentData::LoadoutPowerOf(totals, 2), INT_MAX);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Slots per loadout held at 5"));
}

}  // namespace
