/*
 * Turns the constant price and size tables into the offer lists the shop shows. Each call builds a
 * fresh list whose IDs equal the positions, and the checks below stop the build if a sold box size
 * exceeds the profile's limit.
 */
#include "boxes_shop/shop_tables.h"

#include <algorithm>

#include "presentation/coin_offer_table.h"
#include "profile/record_bounds.h"

// The downloaded boxes are held to the sizes the tables sell, so that every offer finds its box.
static_assert(std::ranges::max(ShopTables::BoxOfferRarities) <= RecordBounds::kHighestBoxSize);
static_assert(std::ranges::max(ShopTables::ComboBoxes) <= RecordBounds::kHighestBoxSize);

std::vector<OfferItemInfo> ShopTables::BoxesOffers(int maxStage) {
    std::vector<OfferItemInfo> offers;
    for (int i = 0; i < 3; ++i) {
        OfferItemInfo offer;
        offer.ID = i;
        // The size becomes part of the reward code: 11 gives "br11".
        offer.reward_type = "br" + std::to_string(BoxOfferRarities[static_cast<size_t>(i)]);
        offer.reward_amount = 1;
        offer.price = static_cast<float>(BoxOfferPrices[static_cast<size_t>(i)]);
        // Only the third box depends on the stage: at stage 4 it costs 2000, at stage 5 2500.
        if (i == 2 && maxStage > 4) offer.price += static_cast<float>(kLateStageSurcharge);
        offer.currency = "Diamonds";
        offer.times_purchased = 0;
        offer.max_purchases = 1;
        offers.push_back(offer);
    }
    return offers;
}

std::vector<OfferItemInfo> ShopTables::CoinOffers() {
    std::vector<OfferItemInfo> offers;
    for (int i = 0; i < CoinOfferTable::Count; ++i) {
        OfferItemInfo offer;
        offer.ID = i;
        // The name stays blank because the shop scene captions the packs itself.
        offer.OfferName = "";
        offer.reward_type = "c";
        offer.reward_amount = CoinOfferTable::CoinAmount(i);
        offer.price = static_cast<float>(CoinOfferTable::CoinPrice(i));
        offer.currency = "Diamonds";
        offer.times_purchased = 0;
        offer.max_purchases = 1;
        offers.push_back(offer);
    }
    return offers;
}
