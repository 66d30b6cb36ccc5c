/*
 * Turns freshly downloaded shop values into the ones the game uses: the reset text into a UTC
 * time, and the amounts of kind 2 deals into amounts for the player's level.
 */
#include "boxes_shop/shop_data.h"

#include <limits>

#include "profile/server_date_time.h"

bool ShopData::ParseResetTime() {
    const auto parsed = ServerDateTime::Parse(ResetTime);
    if (!parsed) {
        return false;
    }
    ResetDateTime = *parsed;
    return true;
}

void ShopData::UpdatePerLevelItems(int playerLevel) {
    for (OfferItemInfo& deal : DailyDeals) {
        // Works in place: 50 at level 8 becomes 400, and a second run would make it 3200.
        if (deal.ID == 2) {
            // Saturate instead of overflowing on absurd server values.
            const long long product = static_cast<long long>(deal.reward_amount) * playerLevel;
            if (product > std::numeric_limits<int>::max()) {
                deal.reward_amount = std::numeric_limits<int>::max();
            } else if (product < std::numeric_limits<int>::min()) {
                deal.reward_amount = std::numeric_limits<int>::min();
            } else {
                deal.reward_amount = static_cast<int>(product);
            }
        }
    }
}
