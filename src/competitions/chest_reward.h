#pragma once

#include "engine/json_fields.h"

#include <optional>

// The chest part of a tournament reward: a catalogue box by ID, or by size at the player's stage.
struct ChestReward {
    std::optional<int> id;
    std::optional<int> size;

    FIVESHOT_FIELDS(ChestReward, id, size)
};
