#pragma once

#include "engine/json_fields.h"

// One card gained by a reward: an element of the box reveal record.
struct CardGained {
    int card_id = 0;
    int cards_gained = 0;
    int cards_added = 0;
    int coins_gained = 0;
    bool new_card = false;

    FIVESHOT_FIELDS(CardGained, card_id, cards_gained, cards_added, coins_gained, new_card)
};
