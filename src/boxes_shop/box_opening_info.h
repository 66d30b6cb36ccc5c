#pragma once

#include "engine/json_fields.h"

#include <vector>

#include "cards/card_gained.h"

// One box to reveal: its size and stage (for the picture), its coins, diamonds and cards.
struct BoxOpeningInfo {
    int box_size = 0;
    int box_stage = 0;
    int coins = 0;
    int diamonds = 0;
    std::vector<CardGained> cards;

    FIVESHOT_FIELDS(BoxOpeningInfo, box_size, box_stage, coins, diamonds, cards)
};
