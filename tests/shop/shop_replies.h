#pragma once

// Replies of the fake game server for the shop's tests: today's deals and the boxes bought.

#include <cstdint>
#include <ctime>
#include <string>

#include "profile/server_date_time.h"

namespace home_test {

inline const char* kBoxes =
    R"({"Boxes": [{"box_size": 12, "box_stage": 2, "coins": 300, "diamonds": 0, "cards": []}]})";

inline std::string Date(std::int64_t unix) {
    const std::time_t t = static_cast<std::time_t>(unix);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &utc);
    return buffer;
}

// Today's deals: diamonds for diamonds, coins for coins (a deal of kind 2), and one sold out.
inline std::string Shop(std::int64_t resetIn = 2 * 3600 + 5 * 60 + 50) {
    return R"({"DailyDeals": [
        {"ID": 1, "OfferName": "Gems", "reward_type": "D", "reward_amount": 30, "price": 100, "currency": "Diamonds",
         "times_purchased": 0, "max_purchases": 1},
        {"ID": 2, "OfferName": "Pile", "reward_type": "C", "reward_amount": 100, "price": 400, "currency": "coins",
         "times_purchased": 0, "max_purchases": 2},
        {"ID": 3, "OfferName": "Gone", "reward_type": "br11", "reward_amount": 1, "price": 0, "currency": "free",
         "times_purchased": 3, "max_purchases": 3}],
        "RotationPosition": 1, "ResetTime": ")" +
           Date(ServerDateTime::NowUnix() + resetIn) + R"("})";
}

}  // namespace home_test
