#pragma once

#include "race/attribute_parser.h"
#include "race/opponent_info.h"
#include "race/player_attributes.h"

#include <memory>

namespace race {

// One race participant: its very match record entry, its race attributes and attribute ranges.
struct PlayerData {
    std::shared_ptr<OpponentInfo> opponentInfo;
    std::shared_ptr<PlayerAttributes> attributes;
    AttributeParser parser;
};

}  // namespace race
