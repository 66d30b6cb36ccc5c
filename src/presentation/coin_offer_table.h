#pragma once

#include <string>

// The shop's three coin packs, by coin offer index: name, coins and price in
// diamonds. The coin confirmation reads them by the same index as the shop.
class CoinOfferTable {
public:
    static constexpr int Count = 3;
    // "" / 0 outside 0..2, with a log line.
    static std::string CoinOfferName(int index);
    static int CoinAmount(int index);
    static int CoinPrice(int index);
};
