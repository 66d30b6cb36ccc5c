#pragma once

#include "engine/json_fields.h"

#include <string>

// One sellable item: a daily deal from the server or an entry of the shop's fixed tables.
struct OfferItemInfo {
    int ID = 0;
    std::string OfferName;
    std::string reward_type;
    int reward_amount = 0;
    float price = 0.0f;
    std::string currency = "EUR";
    int times_purchased = 0;
    int max_purchases = 0;

    FIVESHOT_FIELDS(OfferItemInfo, ID, OfferName, reward_type, reward_amount, price, currency, times_purchased,
                    max_purchases)
};
