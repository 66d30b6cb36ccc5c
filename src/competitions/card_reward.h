#pragma once

#include "engine/json_fields.h"

#include <optional>

// The card part of a tournament reward: a catalogue card, or any card of a rarity.
struct CardReward {
    std::optional<int> id;
    std::optional<int> rarity;

    FIVESHOT_FIELDS(CardReward, id, rarity)
};
