// The server records the start-up downloads and the queries other screens build on.

#include <gtest/gtest.h>

#include <cstdint>
#include <tuple>

#include <ctime>
#include <string>
#include <vector>

#include "boxes_shop/all_box_data.h"
#include "boxes_shop/box_preview_database.h"
#include "boxes_shop/shop_data.h"
#include "cards/all_equipment_data.h"
#include "cards/equipment_colors.h"
#include "competitions/stage_progress.h"
#include "competitions/tournament.h"
#include "engine/json_fields.h"
#include "home_social/team_info.h"
#include "profile/card_upgrade_tables.h"
#include "profile/server_date_time.h"
#include "profile/server_profile.h"
#include "support/log_capture.h"

namespace {

// Level decides ownership here: level 0 leaves owns false, a higher level sets it. The sport is
// fixed at 1, which is why the queries below pass 1 for it.
EquipmentInfo Card(int id, int slot, int power, int level, const std::string& loadout = "", int set = 0) {
    EquipmentInfo card;
    card.ID = id;
    card.sport = 1;
    card.slot = slot;
    card.powerLevel = power;
    card.level = level;
    card.loadout = loadout;
    card.set = set;
    card.owns = level > 0;
    return card;
}

// A failed lookup gives a blank record instead of an error, and ID 0 marks it. Its rarity is 1,
// not 0, so the rarity query answers 1 as well.
TEST(CardCatalogue, MissingCardIsTheBlankRecord) {
    AllEquipmentData catalogue;
    catalogue.equipList = {Card(5, 1, 10, 1)};
    const EquipmentInfo blank = catalogue.GetByID(99);
    EXPECT_EQ(blank.ID, 0);
    EXPECT_EQ(blank.rarity, 1);
    EXPECT_EQ(blank.level, 0);
    EXPECT_EQ(catalogue.GetEquipemntRarity(99), 1);
    EXPECT_EQ(catalogue.Get(7).ID, 0);
}

TEST(CardCatalogue, BestInSlotKeepsTheEarliestOfEqualPowerAndNeverPicksPowerZero) {
    AllEquipmentData catalogue;
    // Card 4 has the highest power but level 0, so it is not owned and drops out. Cards 2 and 3
    // tie at 40, and the earlier one wins.
    catalogue.equipList = {Card(1, 2, 0, 3), Card(2, 2, 40, 3), Card(3, 2, 40, 4), Card(4, 2, 90, 0)};
    EXPECT_EQ(catalogue.GetBestInSlot(2).ID, 2);
    catalogue.equipList = {Card(1, 3, 0, 3), Card(2, 3, 0, 5)};
    EXPECT_EQ(catalogue.GetBestInSlot(3).ID, 0);
}

TEST(CardCatalogue, LoadoutQueriesFollowTheLoadoutDigits) {
    AllEquipmentData catalogue;
    // Each character of loadout is a discipline number: "24" puts card 1 into disciplines 2 and 4.
    // The only card in slot 4 carries "3", so that slot is unequipped in 1, 2 and 4, read back as
    // "124".
    catalogue.equipList = {Card(1, 1, 10, 1, "24", 2), Card(2, 1, 10, 1, "3", 2), Card(3, 4, 5, 2, "3")};
    EXPECT_EQ(catalogue.GetEquippedItem(1, 2, 1).ID, 1);
    EXPECT_EQ(catalogue.GetEquippedItem(1, 3, 1).ID, 2);
    EXPECT_EQ(catalogue.GetEquippedItem(1, 1, 1).ID, 0);
    EXPECT_EQ(catalogue.GetEquippedItem(1, 1, 5).slot, 5) << "the blank card carries the slot asked for";
    EXPECT_EQ(catalogue.GetEquippedItemIDs(1, 3), "2;3;");
    EXPECT_EQ(catalogue.GetUnequippedDisciplines(4), "124");
    EXPECT_EQ(catalogue.GetSetItem(2, 1, 0).ID, 2) << "the last card of the set wins";
    EXPECT_EQ(catalogue.GetSetItem(4, 1, 0).ID, 0);
    EXPECT_EQ(catalogue.GetSetItem(4, 1, 1).ID, 1) << "the replacement is the best card of the slot";
    EXPECT_TRUE(catalogue.HasUnequippedSlot(1));
}

TEST(CardCatalogue, AttributeValueAtALevel) {
    // The three results fit one line, 900 plus 700 per level for a maximum of 10000: level 1 gives
    // 1600 and level 13 reaches the maximum itself.
    EXPECT_EQ(AllEquipmentData::GetAttributeValue(10000, 13), 10000);
    EXPECT_EQ(AllEquipmentData::GetAttributeValue(10000, 1), 1600);
    EXPECT_EQ(AllEquipmentData::GetAttributeValue(10000, 0), 900);
}

struct UpgradeCase {
    int rarity;
    int level;
    int cards;
    bool upgradable;
};

class UpgradableTest : public ::testing::TestWithParam<UpgradeCase> {};

TEST_P(UpgradableTest, FollowsTheCardsPerLevelTable) {
    const UpgradeCase& c = GetParam();
    EquipmentInfo card;
    card.rarity = c.rarity;
    card.level = c.level;
    card.cards = c.cards;
    EXPECT_EQ(card.CanBeUpgraded(), c.upgradable) << c.rarity << "/" << c.level << "/" << c.cards;
}

// Rarity 1 at level 12 needs 5000 cards, so 5000 passes and 4999 does not. Levels 13 and 0 are
// refused however many cards there are, and so are rarities 9 and -1, which have no row in the
// table.
INSTANTIATE_TEST_SUITE_P(CardCatalogue, UpgradableTest,
                         ::testing::Values(UpgradeCase{1, 12, 5000, true}, UpgradeCase{1, 12, 4999, false},
                                           UpgradeCase{1, 13, 999999, false}, UpgradeCase{1, 0, 999999, false},
                                           UpgradeCase{4, 9, 2, true}, UpgradeCase{9, 3, 999999, false},
                                           UpgradeCase{-1, 3, 999999, false}));

// Level 13 makes the current value equal the maximum, so a test can add up speedMax directly. Mind
// the argument order: set comes before loadout here and after it in Card.
EquipmentInfo LoadoutCard(int id, int slot, int set, const std::string& loadout, int speedMax) {
    EquipmentInfo card = Card(id, slot, 1, 13, loadout, set);
    card.max_attributes[1] = speedMax;
    return card;
}

// Three cards are enough to complete set 2. The total includes the bonus and the bonus grid holds
// the gain alone: 25 becomes 31, and 31 - 25 = 6.
TEST(LoadoutTotals, FullSprintSetRaisesSpeedInSinglePrecision) {
    AllEquipmentData catalogue;
    catalogue.equipList = {LoadoutCard(1, 1, 2, "2", 25), LoadoutCard(2, 2, 2, "2", 0), LoadoutCard(3, 3, 2, "2", 0)};
    LoadoutGrids::AttributeGrid totals{};
    LoadoutGrids::BonusGrid bonus{};
    catalogue.ComputeLoadoutAttributes(1, totals, bonus);
    EXPECT_EQ(totals[2][1], 31);
    EXPECT_EQ(bonus[2][1], 6);
}

// Four cards of set 1 and one of another set add up to 5000 without a bonus; the fifth card of set
// 1 brings it. Set 2 above needs only three, so the required size depends on the set.
TEST(LoadoutTotals, SetBonusNeedsTheWholeSetSize) {
    AllEquipmentData catalogue;
    for (int slot = 1; slot <= 4; ++slot) {
        catalogue.equipList.push_back(LoadoutCard(slot, slot, 1, "1", 1000));
    }
    catalogue.equipList.push_back(LoadoutCard(5, 5, 3, "1", 1000));  // one card of another set
    LoadoutGrids::AttributeGrid totals{};
    LoadoutGrids::BonusGrid bonus{};
    catalogue.ComputeLoadoutAttributes(1, totals, bonus);
    EXPECT_EQ(totals[1][1], 5000);
    EXPECT_EQ(bonus[1][1], 0);

    catalogue.equipList.back().set = 1;
    // The same grids go in again without being cleared. Expecting 6500 and not 11500 means that
    // the method replaces the old contents instead of adding to them.
    catalogue.ComputeLoadoutAttributes(1, totals, bonus);
    EXPECT_EQ(totals[1][1], 6500);  // 5000 * 1.3
    EXPECT_EQ(bonus[1][1], 1500);
    EXPECT_EQ(totals[0][1], 0) << "discipline 0 never carries a loadout";
}

TEST(LoadoutTotals, PowerIsTheRowSumDividedByEleven) {
    LoadoutGrids::AttributeGrid totals{};
    // The division drops the fraction: 20 + 1 = 21 gives 1, and 20 - 10 = 10 gives 0. Both results
    // also depend on entry 11, so a sum that stopped one short would fail.
    totals[3][1] = 20;
    totals[3][11] = 1;
    EXPECT_EQ(AllEquipmentData::LoadoutPowerOf(totals, 3), 1);
    totals[3][11] = -10;
    EXPECT_EQ(AllEquipmentData::LoadoutPowerOf(totals, 3), 0);
    EXPECT_EQ(AllEquipmentData::LoadoutPowerOf(totals, 9), 0) << "an unknown discipline reads nothing";
}

TEST(CardCatalogue, ReadsTheServerReplyKeepingDefaultsForMissingKeys) {
    // The card sends neither rarity nor unlock_stage, so both keep their default of 1. Its power
    // comes from the attributes, (0 + 2750 + 2750) / 11 = 500, with the entries the short array
    // lacks counting as 0.
    auto result = engine::JsonFields::Read<AllEquipmentData>(
        R"({"equipList": [{"ID": 12, "name": "Storm", "level": 4, "current_attributes": [0, 2750, 2750]}]})");
    ASSERT_TRUE(result.HasValue()) << result.error;
    ASSERT_EQ(result.value->equipList.size(), 1u);
    EquipmentInfo card = result.value->equipList.front();
    EXPECT_EQ(card.rarity, 1);
    EXPECT_EQ(card.unlock_stage, 1);
    EXPECT_EQ(card.GetCardPowerLevel(), 500);
    EXPECT_EQ(card.CurrentAttribute(11), 0) << "a short array reads 0 past its end";
    EXPECT_EQ(result.value->EquipmentSlotsBySport, (std::vector<int>{0, 5}));
    EXPECT_FALSE(engine::JsonFields::Read<AllEquipmentData>("").HasValue());
    EXPECT_TRUE(engine::JsonFields::Read<AllEquipmentData>("MultiLogin Detected").Failed());
}

TEST(BoxCatalogue, StageLookupsCapAtThirteenOnlyWhereSaid) {
    BoxPreviewDatabase catalogue;
    // Both boxes have stage 13 and size 12, so the first one listed wins. GetByStageSize lowers
    // stage 15 to 13 and finds it; GetIDByStageSize looks for 15 as given and answers 0.
    catalogue.BoxPreviews = {{1, 13, 12, "Big", 100, 5, 5, 0, 0, 0, "8h", 28800},
                             {2, 13, 12, "Second", 0, 0, 0, 0, 0, 0, "", 0}};
    ASSERT_NE(catalogue.GetByStageSize(15, 12), nullptr);
    EXPECT_EQ(catalogue.GetByStageSize(15, 12)->ID, 1);
    EXPECT_EQ(catalogue.GetIDByStageSize(15, 12), 0);
    EXPECT_EQ(catalogue.GetIDByStageSize(13, 12), 1);
    EXPECT_EQ(catalogue.GetByID(3), nullptr);
    // Get counts positions, not IDs: the two boxes sit at 0 and 1, so 2 is past the end although a
    // box with ID 2 exists.
    EXPECT_EQ(catalogue.Get(2), nullptr);
}

// The queue and price rules need the 12 hour duration, which the box records made here do not
// carry, so the fixture installs a catalogue with box 7 as the shared instance. TearDown removes
// it, or later tests would find it.
class BoxSlots : public ::testing::Test {
protected:
    void SetUp() override {
        auto catalogue = std::make_shared<BoxPreviewDatabase>();
        catalogue->BoxPreviews = {{7, 1, 2, "Standard", 0, 0, 0, 0, 0, 0, "12h", 12 * 3600}};
        BoxPreviewDatabase::instance = catalogue;
    }
    void TearDown() override { BoxPreviewDatabase::instance.reset(); }

    // With unlock 0 and this year 1000 date the box counts as not started. Unlock_time is an int,
    // so the cast holds moments up to 2147483647, and the dates used here stay below that.
    static BoxData Box(int slot, std::int64_t unlock) {
        BoxData box;
        box.Slot = slot;
        box.ID = 7;
        box.Unlock_time = static_cast<int>(unlock);
        box.DateTime = "1000-01-01 00:00:00";
        return box;
    }
    const std::int64_t now = ServerDateTime::FromCivil(2026, 12, 26, 12, 0, 0);
    // Writes the moment in UTC, in a form that ServerDateTime reads. Local time would shift the
    // text by the machine's offset, and DateTime would no longer agree with Unlock_time.
    static std::string Text(std::int64_t moment) {
        const std::time_t time = static_cast<std::time_t>(moment);
        std::tm utc{};
        gmtime_r(&time, &utc);
        char buffer[32];
        std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &utc);
        return buffer;
    }
    // DateTime holds the moment the box will be ready, not the moment it was started, so it gets
    // the same value as Unlock_time.
    BoxData Opening(int slot, std::int64_t unlock) const {
        BoxData box = Box(slot, unlock);
        box.DateTime = Text(unlock);
        return box;
    }
};

TEST_F(BoxSlots, StatesFollowTheClock) {
    const BoxData idle = Box(1, 0);
    EXPECT_TRUE(idle.IsIdle());
    EXPECT_FALSE(idle.IsOpening(now));
    EXPECT_FALSE(idle.IsOpened(now));

    // Ready in 600 seconds means that it began 43200 - 600 = 42600 seconds ago, so it is opening
    // and no longer queued.
    const BoxData opening = Opening(2, now + 600);
    EXPECT_TRUE(opening.IsOpening(now));
    EXPECT_FALSE(opening.IsQueued(now));
    // Queued: its opening (the unlock moment minus the 12 h duration) starts one second from now.
    const BoxData waiting = Opening(3, now + 1 + 12 * 3600);
    EXPECT_TRUE(waiting.IsQueued(now));
    EXPECT_FALSE(waiting.IsQueued(now + 1));

    BoxData free = Opening(BoxData::FreeSlot, now + 600);
    EXPECT_FALSE(free.IsOpening(now)) << "the free slot never blocks the others";
    AllBoxData slots;
    slots.boxList = {free, idle};
    EXPECT_FALSE(slots.isBoxOpening(now));
    slots.boxList.push_back(opening);
    EXPECT_TRUE(slots.isBoxOpening(now));

    const BoxData opened = Opening(4, now - 5);
    EXPECT_TRUE(opened.IsOpened(now));
}

TEST_F(BoxSlots, SpeedUpPriceIsOneDiamondPerStartedTenMinutes) {
    // The price is the number of whole ten-minute spans left plus one: 600 seconds give 1 + 1 = 2,
    // 599 give 0 + 1 = 1, three hours give 18 + 1 = 19 and twelve hours 72 + 1 = 73.
    EXPECT_EQ(Opening(1, now + 600).SpeedUpPrice(now), 2);
    EXPECT_EQ(Opening(1, now + 599).SpeedUpPrice(now), 1);
    EXPECT_EQ(Opening(1, now + 3 * 3600).SpeedUpPrice(now), 19);
    EXPECT_EQ(Box(1, 0).SpeedUpPrice(now), 73) << "a box not yet started costs its full 12 hours";
    // The clock with its fraction, as the server's: 599.5 s left is still the first diamond.
    const double at = static_cast<double>(now);
    // Each pair is a clock reading and its price. A thousandth of a second past now leaves 599.999
    // seconds and costs 1, so the clock must not be cut to whole seconds first, which would leave
    // 600 and cost 2.
    const std::vector<std::tuple<double, int>> cases = {
        {at, 2}, {at + 0.001, 1}, {at + 0.5, 1}, {at + 0.999, 1}, {at + 1.0, 1}, {at - 0.5, 2}, {at + 599.9, 1}};
    for (const auto& [clock, price] : cases)
        EXPECT_EQ(Opening(1, now + 600).SpeedUpPrice(clock), price) << clock - at;
    EXPECT_EQ(Box(1, 0).SpeedUpPrice(at + 0.5), 73);
    const double device = BoxData::NowSeconds();
    EXPECT_GE(device, static_cast<double>(ServerDateTime::NowUnix()) - 1.0);
    EXPECT_LE(device, static_cast<double>(ServerDateTime::NowUnix()) + 1.0);
}

TEST(BoxSlotRecord, NamesBySizeWithTheDefaultTable) {
    AllBoxData slots;
    BoxData box;
    box.Slot = 2;
    box.Size = 3;
    slots.boxList = {box};
    EXPECT_EQ(slots.GetBoxName(2), "Golden");
    EXPECT_EQ(slots.GetDetailName(2), "Golden BOX");
    slots.boxList[0].Size = 40;
    EXPECT_EQ(slots.GetBoxName(2), "") << "a size without a name reads blank";
    EXPECT_EQ(slots.GetBoxName(3), "");
}

TEST(ShopRecord, DailyDealOfKindTwoGrowsWithTheLevelOnce) {
    auto result = engine::JsonFields::Read<ShopData>(
        R"({"DailyDeals": [{"ID": 2, "reward_amount": 100}, {"ID": 1, "reward_amount": 100}],
            "RotationPosition": 3, "ResetTime": "2026-12-27T00:00:00"})");
    ASSERT_TRUE(result.HasValue()) << result.error;
    ShopData shop = *result.value;
    EXPECT_EQ(shop.DailyDeals[0].currency, "EUR");
    shop.UpdatePerLevelItems(12);
    EXPECT_EQ(shop.DailyDeals[0].reward_amount, 1200);
    EXPECT_EQ(shop.DailyDeals[1].reward_amount, 100);
    // ParseResetTime fills ResetDateTime from the text and reports whether it could, so it has to
    // run after the reply is read and before ResetDateTime is used.
    ASSERT_TRUE(shop.ParseResetTime());
    EXPECT_EQ(shop.ResetDateTime, ServerDateTime::FromCivil(2026, 12, 27, 0, 0, 0));
    shop.ResetTime = "tomorrow";
    EXPECT_FALSE(shop.ParseResetTime());
}

// expected counts only when readable is true. It needs 64 bits because the year 1000 lies about
// 30.6 billion seconds before 1970.
struct DateCase {
    const char* text;
    bool readable;
    std::int64_t expected;
};

class ServerDateTimeTest : public ::testing::TestWithParam<DateCase> {};

TEST_P(ServerDateTimeTest, ReadsTheServerForms) {
    const DateCase& c = GetParam();
    const auto parsed = ServerDateTime::Parse(c.text);
    ASSERT_EQ(parsed.has_value(), c.readable) << c.text;
    if (c.readable) {
        EXPECT_EQ(*parsed, c.expected) << c.text;
    }
}

// Three spellings of 13:45:10 must give one value, with the fraction dropped and 1 PM read as 13.
// 12:05 AM is hour 0, so it is midnight, 1798243200, plus 300. Impossible dates and hours are
// refused instead of rolling over, and so is text left after a date.
INSTANTIATE_TEST_SUITE_P(Dates, ServerDateTimeTest,
                         ::testing::Values(DateCase{"1970-01-01 00:00:00", true, 0},
                                           DateCase{"2026-12-26 13:45:10", true, 1798292710},
                                           DateCase{"2026-12-26T13:45:10.123Z", true, 1798292710},
                                           DateCase{"12/26/2026 1:45:10 PM", true, 1798292710},
                                           DateCase{"12/26/2026 12:05:00 AM", true, 1798243500},
                                           DateCase{"1000-01-01 00:00:00", true, -30610224000},
                                           DateCase{"2026-02-30 00:00:00", false, 0},
                                           DateCase{"2026-12-26 25:00:00", false, 0}, DateCase{"", false, 0},
                                           DateCase{"2026-12-26 13:45:10 trailing", false, 0}));

// Each stage has two venues: 1 and 2 belong to stage 1, 3 and 4 to stage 2. An odd venue reads
// Venue1pb and an even one Venue2pb, with the second argument as the index, so (4, 2) gives 90.
TEST(StageTable, VenueNumbersNameTheirStageAndVenue) {
    auto result = engine::JsonFields::Read<StageProgress>(
        R"({"StageInfo": [{"ID": 0}, {"ID": 1, "Venue1pb": [0, 61.5], "Venue2pb": [0, 70.25]},
                          {"ID": 2, "Venue1pb": [0, 0, 80], "Venue2pb": [0, 0, 90]}]})");
    ASSERT_TRUE(result.HasValue()) << result.error;
    const StageProgress& stages = *result.value;
    EXPECT_EQ(stages.unlockStageForTournaments, 3);
    EXPECT_FALSE(stages.hide_premium_features);
    EXPECT_EQ(stages.GetStageInfoByVenueID(1).ID, 1);
    EXPECT_EQ(stages.GetStageInfoByVenueID(2).ID, 1);
    EXPECT_EQ(stages.GetStageInfoByVenueID(3).ID, 2);
    EXPECT_FLOAT_EQ(stages.GetPersonalBestInSeconds(1, 1), 61.5f);
    EXPECT_FLOAT_EQ(stages.GetPersonalBestInSeconds(2, 1), 70.25f);
    EXPECT_FLOAT_EQ(stages.GetPersonalBestInSeconds(4, 2), 90.0f);
    EXPECT_FLOAT_EQ(stages.GetPersonalBestInSeconds(4, 4), 0.0f) << "a short list reads no time";
    EXPECT_EQ(stages.GetPersonalBestFormated(4, 4), "N/A");
    EXPECT_EQ(stages.GetPersonalBestFormated(1, 1), "00:01:01.50");
    EXPECT_EQ(stages.GetStageInfoByID(9).ID, 0);
    // A server's venue at the ends of the int range names a stage beyond the table, not an overflow.
    EXPECT_EQ(StageProgress::StageOfVenue(INT32_MAX), INT32_MAX / 2 + 1);
    // At the low end adding 1 first cannot overflow, but at the high end it would, which is why
    // the line above halves first: 2147483647 / 2 + 1 = 1073741824.
    EXPECT_EQ(StageProgress::StageOfVenue(INT32_MIN), (INT32_MIN + 1) / 2);
    EXPECT_EQ(stages.GetStageInfoByVenueID(INT32_MAX).ID, 0);
    EXPECT_FLOAT_EQ(stages.GetPersonalBestInSeconds(INT32_MAX, 1), 0.0f);
}

MilestoneData Milestone(int id, bool won, bool claimed) {
    MilestoneData milestone;
    milestone.id = id;
    milestone.won = won;
    milestone.rewardClaimed = claimed;
    return milestone;
}

// Milestone 2 is won but unclaimed, so it comes before 3, the first one not won. Once both are
// settled the last milestone is returned, and an empty list gives null while still counting as
// completed.
TEST(TournamentRecord, ActiveMilestoneIsTheUnclaimedOneThenTheFirstNotWon) {
    TournamentData tournament;
    tournament.milestones = {Milestone(1, true, true), Milestone(2, true, false), Milestone(3, false, false)};
    ASSERT_NE(tournament.GetActiveMilestone(), nullptr);
    EXPECT_EQ(tournament.GetActiveMilestone()->id, 2);
    EXPECT_TRUE(tournament.hasUnclaimedRewardCalculated());
    tournament.milestones[1].rewardClaimed = true;
    EXPECT_EQ(tournament.GetActiveMilestone()->id, 3);
    EXPECT_FALSE(tournament.isCompleted());
    tournament.milestones[2] = Milestone(3, true, true);
    EXPECT_TRUE(tournament.isCompleted());
    EXPECT_EQ(tournament.GetActiveMilestone()->id, 3) << "all done: the last one";
    tournament.milestones.clear();
    EXPECT_EQ(tournament.GetActiveMilestone(), nullptr);
    EXPECT_TRUE(tournament.isCompleted());
}

// Keys such as INPROGRESS differ from the field names in case, and IgnoreCase makes them match.
// The chest sends no id, so its optional stays empty, which keeps a missing id apart from an id of
// 0.
TEST(TournamentRecord, ReadsTheListWithoutRegardToCase) {
    auto result = engine::JsonFields::Read<std::vector<Tournament>>(
        R"([{"INPROGRESS": true, "Type": 1, "data": {"tournamentid": 9, "dateStart": 100,
             "milestones": [{"id": 4, "rewards": [{"type": 3, "chest": {"size": 2}}]}]}}])",
        engine::KeyMatch::IgnoreCase);
    ASSERT_TRUE(result.HasValue()) << result.error;
    const Tournament& entry = result.value->front();
    EXPECT_TRUE(entry.inProgress);
    EXPECT_EQ(entry.type, TournamentType::championship);
    EXPECT_EQ(entry.data.tournamentID, 9);
    EXPECT_TRUE(entry.data.HasStarted(101));
    EXPECT_FALSE(entry.data.HasStarted(100)) << "a time equal to now has not passed";
    const RewardData& reward = entry.data.milestones.front().rewards.front();
    EXPECT_EQ(reward.type, RewardType::Chest);
    ASSERT_TRUE(reward.chest.has_value());
    EXPECT_FALSE(reward.chest->id.has_value());
    EXPECT_EQ(reward.chest->size, 2);
}

// Both members have ID 42 but only the second is an assistant, so a true answer shows that the
// last match is used. An ID without a match gives a record with ID 0 and both box counts at 2.
TEST(TeamRecord, MyInfoIsTheLastMatchingMemberOrAClientMadeRecord) {
    TeamInfo team;
    TeamPlayerInfo first;
    first.ID = 42;
    TeamPlayerInfo second;
    second.ID = 42;
    second.IsTeamAssistant = true;
    team.Members = {first, second};
    EXPECT_TRUE(team.AmIAssistant(42));
    const TeamPlayerInfo nobody = team.GetMyInfo(7);
    EXPECT_EQ(nobody.ID, 0);
    EXPECT_EQ(nobody.TeamBoxCollected, 2);
    EXPECT_EQ(nobody.PremiumTeamBoxCollected, 2);
}

struct ColourCase {
    const char* text;
    bool readable;
    float r, g, b, a;
};

class HexColourTest : public ::testing::TestWithParam<ColourCase> {};

TEST_P(HexColourTest, ReadsEveryForm) {
    const ColourCase& c = GetParam();
    const auto colour = EquipmentColors::hexToColor(c.text);
    ASSERT_EQ(colour.has_value(), c.readable) << c.text;
    if (c.readable) {
        EXPECT_FLOAT_EQ(colour->r, c.r);
        EXPECT_FLOAT_EQ(colour->g, c.g);
        EXPECT_FLOAT_EQ(colour->b, c.b);
        EXPECT_FLOAT_EQ(colour->a, c.a) << c.text;
    }
}

// Six digits leave alpha at 1; eight set it, and hexadecimal 80 is 128 / 255. Texts with minus
// signs are among the refused ones because common number parsers accept a sign, so the pair "-1"
// would pass if the digits were not checked themselves.
INSTANTIATE_TEST_SUITE_P(
    NationColours, HexColourTest,
    ::testing::Values(ColourCase{"#FF0000", true, 1, 0, 0, 1}, ColourCase{"0xff0000", true, 1, 0, 0, 1},
                      ColourCase{"FF0000", true, 1, 0, 0, 1}, ColourCase{"#FF000080", true, 1, 0, 0, 128.0f / 255.0f},
                      ColourCase{"#FF00", false, 0, 0, 0, 0}, ColourCase{"#GG0000", false, 0, 0, 0, 0},
                      ColourCase{"-66666", false, 0, 0, 0, 0}, ColourCase{"#FF-1-1", false, 0, 0, 0, 0}));

TEST(NationColours, FirstItemOfANationWinsAndUnreadableItemsAreSkipped) {
    testing_support::LogCapture log(true);
    EquipmentColors table;
    // Of the eight items one is kept, the repeated key 3 is passed over without an error, and the
    // other six log one error each. The whole read still succeeds, so one bad nation does not cost
    // the others their colours.
    const bool read = table.ReadTable(R"({"items": [
        {"key": "3", "value": {"Suit": "#FF0000", "Chest": "#00FF00", "Waist": "#0000FF", "Gloves": "#FFFFFF",
                               "Skin": "#FFFFFF", "Beard": "#FFFFFF", "BootsInner": "#FFFFFF", "BootsOuter": "#FFFFFF",
                               "Rifle": "#FFFFFF"}},
        {"key": "3", "value": {"Suit": "#000000", "Chest": "#000000", "Waist": "#000000", "Gloves": "#000000",
                               "Skin": "#000000", "Beard": "#000000", "BootsInner": "#000000", "BootsOuter": "#000000",
                               "Rifle": "#000000"}},
        {"key": "x4", "value": {}},
        {"key": "5", "value": {"Suit": "not a colour"}},
        {"key": 6, "value": {"Suit": "#FFFFFF", "Chest": "#FFFFFF", "Waist": "#FFFFFF", "Gloves": "#FFFFFF",
                             "Skin": "#FFFFFF", "Beard": "#FFFFFF", "BootsInner": "#FFFFFF", "BootsOuter": "#FFFFFF",
                             "Rifle": "#FFFFFF"}},
        7,
        {"key": "8", "value": ["#FFFFFF"]},
        {"key": "9", "value": {"Suit": 16711680}}]})");
    ASSERT_TRUE(read);
    ASSERT_EQ(table.nationColors.size(), 1u) << "a key or colour of another type is no item";
    EXPECT_EQ(log.Count(engine::LogType::Error), 6u);
    const EquipmentColor& set = table.GetEquipmentColors(3);
    // The second item for nation 3 is black, so a red of 1 proves that the first was kept. Poles
    // and Skis have no key in the table and take the Chest and Suit colours.
    EXPECT_FLOAT_EQ(set.Suit.r, 1.0f);
    EXPECT_EQ(set.Poles, set.Chest);
    EXPECT_EQ(set.Skis, set.Suit);
    EXPECT_FLOAT_EQ(table.GetEquipmentColors(99).Suit.a, 1.0f) << "a missing nation gets the default set";
    EXPECT_EQ(EquipmentColors::colorToHex(set.Chest), "00FF00");
    // Unlike a bad item, a bad outer shape fails the read: items must be an array inside an
    // object, and its name is matched with regard to case.
    EXPECT_FALSE(table.ReadTable(""));
    for (const char* notATable : {R"({"items": {}})", R"([{"items": []}])", R"({"Items": []})", "<html>"}) {
        EXPECT_FALSE(table.ReadTable(notATable)) << notATable;
    }
}

// The first index is the rarity and the second the level, so the 5000 in the first check is the
// threshold used by the upgrade cases above. Row 0 is all zeros, the same answer At gives for
// indexes outside the grid.
TEST(UpgradeTables, IrregularCellsAndTheBlankRow) {
    using T = CardUpgradeTables;
    EXPECT_EQ(T::At(T::CardsPerLevel, 1, 12), 5000);
    EXPECT_EQ(T::At(T::CoinsRequiredPerLevel, 4, 9), 5000);
    EXPECT_EQ(T::At(T::CoinsRequiredPerLevel, 3, 6), 400);
    EXPECT_EQ(T::At(T::CoinsRequiredPerLevel, 3, 7), 2000) << "not 1000";
    EXPECT_EQ(T::At(T::CardsPerLevel, 4, 0), 0);
    EXPECT_EQ(T::At(T::CardsPerLevel, 3, 0), 1);
    EXPECT_EQ(T::At(T::XPCardUpgrade, 4, 9), 250);
    for (const T::Grid* grid : {&T::CardsPerLevel, &T::CoinsRequiredPerLevel, &T::XPCardUpgrade}) {
        for (int level = 0; level < T::Levels; ++level) {
            EXPECT_EQ(T::At(*grid, 0, level), 0) << "row 0, level " << level;
        }
        // Server numbers outside the table read the blank entry.
        EXPECT_EQ(T::At(*grid, 5, 1), 0);
        EXPECT_EQ(T::At(*grid, -1, 1), 0);
        EXPECT_EQ(T::At(*grid, 1, 13), 0);
        EXPECT_EQ(T::At(*grid, 1, -3), 0);
    }
}

// The reply is laid over the existing profile: coins is not in it and keeps 300, while diamonds
// becomes 9. An empty reply applies nothing and leaves the earlier userID in place.
TEST(ProfileRecord, ReplyOverwritesOnlyTheKeysItCarries) {
    ServerProfile profile;
    profile.coins = 300;
    const engine::JsonStatus status =
        engine::JsonFields::Overwrite(profile, R"({"userID": 5, "RequestAddress": "http://evil/", "diamonds": 9})");
    ASSERT_FALSE(status.Failed()) << status.error;
    EXPECT_EQ(profile.userID, 5);
    EXPECT_EQ(profile.coins, 300);
    EXPECT_EQ(profile.diamonds, 9);
    EXPECT_EQ(profile.language, "en");
    EXPECT_FALSE(engine::JsonFields::Overwrite(profile, "").applied);
    EXPECT_EQ(profile.userID, 5);
}

}  // namespace
