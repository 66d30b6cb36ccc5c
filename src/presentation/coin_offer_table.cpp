/*
 * Answers name, amount and price lookups from three parallel arrays: index 1 is the Bucket of
 * Coins, 10000 coins for 500 diamonds.
 */
#include "presentation/coin_offer_table.h"

#include "engine/log.h"

namespace {

// Raising Count needs a new entry in each array; a missing name would be a null pointer, from
// which no string can be built.
constexpr const char* kNames[CoinOfferTable::Count] = {"Pouch of Coins", "Bucket of Coins", "Wagon of Coins"};
constexpr int kAmounts[CoinOfferTable::Count] = {1000, 10000, 100000};
constexpr int kPrices[CoinOfferTable::Count] = {60, 500, 4500};

bool Valid(int index) {
    if (index >= 0 && index < CoinOfferTable::Count) return true;
    engine::Log::Warning("No coin offer " + std::to_string(index));
    return false;
}

}  // namespace

std::string CoinOfferTable::CoinOfferName(int index) { return Valid(index) ? kNames[index] : ""; }

int CoinOfferTable::CoinAmount(int index) { return Valid(index) ? kAmounts[index] : 0; }

int CoinOfferTable::CoinPrice(int index) { return Valid(index) ? kPrices[index] : 0; }
