#pragma once

#include "engine/json_fields.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "boxes_shop/offer_item_info.h"

// The shop record of the shop download; replaced whole by every download.
struct ShopData {
    static inline std::shared_ptr<ShopData> instance;

    std::vector<OfferItemInfo> DailyDeals;
    int RotationPosition = 0;
    std::string ResetTime;
    // Not in the reply: `ResetTime` read as UTC seconds since 1970 right after the download.
    std::int64_t ResetDateTime = 0;

    // Reads `ResetTime` into `ResetDateTime`; false when the text is not a date and time.
    bool ParseResetTime();

    // The deal of kind 2 grows with the player's level; run once on the freshly read amounts.
    void UpdatePerLevelItems(int playerLevel);

    FIVESHOT_FIELDS(ShopData, DailyDeals, RotationPosition, ResetTime)
};
