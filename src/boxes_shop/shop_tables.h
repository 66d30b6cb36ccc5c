#pragma once

#include <array>
#include <string>
#include <vector>

#include "boxes_shop/offer_item_info.h"

// The shop's fixed offers and its section names. The box and coin offers are rebuilt
// each time the shop screen is created, so their purchase counts start at 0 and the
// third box's price follows the player's highest stage at that moment.
struct ShopTables {
    static constexpr std::array<int, 3> BoxOfferRarities{11, 12, 13};
    static constexpr std::array<int, 3> BoxOfferPrices{250, 750, 2000};
    // The largest box costs this much more once the player is past stage 4.
    static constexpr int kLateStageSurcharge = 500;
    static constexpr std::array<int, 1> ComboBoxes{13};
    static constexpr std::array<int, 1> ComboPrices{4500};
    static constexpr int kPassUpgradePrice = 1200;
    static constexpr int kSections = 7;
    // Indexed by tab number, entry 0 blank.
    static constexpr std::array<const char*, kSections + 1> ShopSections{
        "", "Offers", "Stage offer", "Daily deals", "Boxes", "Diamonds", "Coins", "Season Pass"};
    static constexpr std::array<const char*, kSections + 1> ShopSectionKeys{
        "", "offers", "stage_offer", "daily_deals", "boxes", "diamonds", "coins", "season_pass"};
    static constexpr int kDailyDealsSection = 3;

    static std::vector<OfferItemInfo> BoxesOffers(int maxStage);
    static std::vector<OfferItemInfo> CoinOffers();
};
