// The shop's fixed offers and the daily free-reward calendar.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "boxes_shop/free_item_rotation.h"
#include "boxes_shop/offer_item_script.h"
#include "boxes_shop/shop_manager.h"
#include "boxes_shop/shop_tables.h"
#include "profile/server_date_time.h"

namespace {

// Pins the shop's fixed offers, price texts, season countdown and free-reward calendar by calling
// static functions directly, with no server or scene set up. Expected values are written out as
// literals, so a deliberate change to an offer or to the reward cycle has to be repeated here. The
// calendar tests first count the mix of the cycle, then compare lists built from it through
// ExpectList, and last try positions outside it.
TEST(ShopTables, BoxOffersFollowTheHighestStageAndCoinPacksAreFixed) {
    struct Case {
        int maxStage;
        float thirdPrice;
    };
    // Stages 4 and 5 stand on either side of the step where the third box goes from 2000 to 2500;
    // 1 and 13 show that the price is the same further from it.
    for (const Case c : {Case{1, 2000.0f}, Case{4, 2000.0f}, Case{5, 2500.0f}, Case{13, 2500.0f}}) {
        const std::vector<OfferItemInfo> boxes = ShopTables::BoxesOffers(c.maxStage);
        // An assertion that ends the test, because the indexing below would read past the end of a
        // shorter vector.
        ASSERT_EQ(boxes.size(), 3u);
        EXPECT_EQ(boxes[0].reward_type, "br11");
        EXPECT_EQ(boxes[1].reward_type, "br12");
        EXPECT_EQ(boxes[2].reward_type, "br13");
        EXPECT_EQ(boxes[0].price, 250.0f);
        EXPECT_EQ(boxes[1].price, 750.0f);
        EXPECT_EQ(boxes[2].price, c.thirdPrice) << "max_stage " << c.maxStage;
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(boxes[static_cast<size_t>(i)].ID, i);
            EXPECT_EQ(boxes[static_cast<size_t>(i)].currency, "Diamonds");
            EXPECT_EQ(boxes[static_cast<size_t>(i)].times_purchased, 0);
            EXPECT_EQ(boxes[static_cast<size_t>(i)].max_purchases, 1);
        }
    }
    const std::vector<OfferItemInfo> coins = ShopTables::CoinOffers();
    ASSERT_EQ(coins.size(), 3u);
    const int amounts[] = {1000, 10000, 100000};
    const float prices[] = {60.0f, 500.0f, 4500.0f};
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(coins[k].reward_type, "c");
        EXPECT_EQ(coins[k].reward_amount, amounts[k]);
        EXPECT_EQ(coins[k].price, prices[k]);
        EXPECT_EQ(coins[k].currency, "Diamonds");
        EXPECT_EQ(coins[k].OfferName, "");
    }
    // Only the first entry of each combo table is pinned.
    EXPECT_EQ(ShopTables::ComboBoxes[0], 13);
    EXPECT_EQ(ShopTables::ComboPrices[0], 4500);
}

TEST(ShopTables, PriceTextsAndThePassUpgradeDays) {
    // Thousands are split off with a space: 2500 becomes "2 500". A price below 1000 has no
    // leading group but keeps the separator, so 60 starts with a space.
    EXPECT_EQ(OfferItemScript::PriceDigits(2500.0f), "2 500");
    EXPECT_EQ(OfferItemScript::PriceDigits(60.0f), " 60");
    EXPECT_EQ(OfferItemScript::EuroPrice(4.99f), "4.99");
    EXPECT_EQ(OfferItemScript::EuroPrice(10.0f), "10");
    // A fixed moment instead of the real clock keeps the day counts below the same on every run.
    const std::int64_t now = ServerDateTime::FromCivil(2026, 12, 29, 12, 0, 0);
    // Part days are dropped: a day and a half left counts as 1.
    EXPECT_EQ(ShopManager::SeasonDaysLeft("2026-12-31 00:00:00", now), 1);  // 36 hours
    EXPECT_EQ(ShopManager::SeasonDaysLeft("2027-01-05 12:00:00", now), 7);
    // A season that ended 28.5 days ago gives 0, not a negative count, and so does a date that
    // can't be read.
    EXPECT_EQ(ShopManager::SeasonDaysLeft("2026-12-01 00:00:00", now), 0);
    EXPECT_EQ(ShopManager::SeasonDaysLeft("not a date", now), 0);
    EXPECT_NE(ShopManager::PassUpgradeText(1).find(" Season ends in <color #A6FF6C>1 day(s).</color>"),
              std::string::npos);
}

// One expected calendar entry; days counts from the starting position, so 0 is the entry at that
// position itself.
struct Day {
    std::string reward;
    int days;
    bool isBox;
    bool isCard;
};

void ExpectList(const std::vector<FreeItem>& list, const std::vector<Day>& expected) {
    // A failed size check leaves this helper before the loop can index past the shorter list, but
    // the calling test carries on.
    ASSERT_EQ(list.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(list[i].reward, expected[i].reward) << "entry " << i;
        EXPECT_EQ(list[i].days, expected[i].days) << "entry " << i;
        EXPECT_EQ(list[i].isBox, expected[i].isBox) << "entry " << i;
        EXPECT_EQ(list[i].isCard, expected[i].isCard) << "entry " << i;
    }
}

TEST(FreeItemRotation, TheCycleHoldsItsFixedMix) {
    const std::vector<std::string> cycle = FreeItemRotation::Cycle();
    ASSERT_EQ(cycle.size(), 100u);
    int coins = 0, diamonds = 0, boxes = 0;
    for (size_t i = 0; i < cycle.size(); ++i) {
        if (cycle[i] == "c") ++coins;
        if (cycle[i] == "d") {
            ++diamonds;
            // With i counted from zero, diamonds may stand only at 3, 14, 25 and so on up to 91.
            // That is nine places, so the count of 9 below means each of them is filled.
            EXPECT_EQ((i - 3) % 11, 0u) << i;
        }
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test. The 22 entries that are neither coins, diamonds nor boxes are not counted.
        if (cycle[i].rfind("br", 0) == 0) ++boxes;
    }
    EXPECT_EQ(coins, 56);
    EXPECT_EQ(diamonds, 9);
    EXPECT_EQ(boxes, 13);
}

TEST(FreeItemRotation, EightDaysThenFourBoxesAhead) {
    // Day d shows the entry at position 1 + d, and the four boxes that follow come from beyond day
    // 7, so those on days 5 and 7 are not repeated. Card counts grow with the second argument: the
    // same entry reads er1-80 at 10 and er1-24 at 3. In the list from position 95, day 5 is
    // position 100 and day 6 is position 1 again.
    ExpectList(FreeItemRotation::BuildList(1, 10, 5), {{"c", 0, false, false},
                                                       {"er1-80", 1, false, true},
                                                       {"c", 2, false, false},
                                                       {"d", 3, false, false},
                                                       {"c", 4, false, false},
                                                       {"br3", 5, true, false},
                                                       {"c", 6, false, false},
                                                       {"br11", 7, true, false},
                                                       {"br3", 17, true, false},
                                                       {"br3", 31, true, false},
                                                       {"br13", 33, true, false},
                                                       {"br10", 38, true, false}});
    // The first stages see the biggest boxes as smaller ones.
    const std::vector<FreeItem> early = FreeItemRotation::BuildList(1, 10, 1);
    EXPECT_EQ(early[7].reward, "br10");
    EXPECT_EQ(early[10].reward, "br10");
    // The entry that stage 1 sees as br10 is already br11 at stage 2.
    EXPECT_EQ(FreeItemRotation::BuildList(1, 10, 2)[7].reward, "br11");
    // Near the end of the cycle the days run over into its start.
    ExpectList(FreeItemRotation::BuildList(95, 3, 5), {{"c", 0, false, false},
                                                       {"er2-6", 1, false, true},
                                                       {"c", 2, false, false},
                                                       {"c", 3, false, false},
                                                       {"er1-24", 4, false, true},
                                                       {"c", 5, false, false},
                                                       {"c", 6, false, false},
                                                       {"er1-24", 7, false, true},
                                                       {"br3", 11, true, false},
                                                       {"br11", 13, true, false},
                                                       {"br3", 23, true, false},
                                                       {"br3", 37, true, false}});
}

TEST(FreeItemRotation, CardCountsAndPositionsOutsideTheCycle) {
    // "er3-0.5" for a level-1 player rounds up to 1; "er4-1" is never rewritten.
    EXPECT_EQ(FreeItemRotation::BuildList(20, 1, 5)[0].reward, "er3-1");
    // The high level of 40 matters: a count that scaled with it would not stay at 1.
    EXPECT_EQ(FreeItemRotation::BuildList(89, 40, 5)[0].reward, "er4-1");
    // Outside 1..100 the position wraps into the cycle.
    for (const int position : {0, 101, 201, -99}) {
        const std::vector<FreeItem> wrapped = FreeItemRotation::BuildList(position, 10, 5);
        // The remainder of a negative number is negative in C++, hence the added 100 and second
        // remainder: 0 gives -1, then 99, then position 100, while 101, 201 and -99 all give 1.
        const int same = ((position - 1) % 100 + 100) % 100 + 1;
        const std::vector<FreeItem> inside = FreeItemRotation::BuildList(same, 10, 5);
        ASSERT_EQ(wrapped.size(), 12u) << position;
        for (size_t i = 0; i < 12; ++i) EXPECT_EQ(wrapped[i].reward, inside[i].reward) << position << " entry " << i;
    }
}

}  // namespace
