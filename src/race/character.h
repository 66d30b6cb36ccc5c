#pragma once

#include "engine/component.h"
#include "race/player_stats.h"

namespace race {

// A figure's live values, held for a scene.
class Character : public engine::Component {
public:
    PlayerStats stats;
};

}  // namespace race
