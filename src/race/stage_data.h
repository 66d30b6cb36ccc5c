#pragma once

#include "engine/json_fields.h"
#include "race/game_state.h"

#include <nlohmann/json_fwd.hpp>

namespace race {

// A settings asset describing one kind of target stand: its shooting position and how many
// targets it holds.
struct StageData {
    StageType stageType = StageType::STAND;
    int targetsCount = 0;

    // Missing keys keep the defaults above.
    static StageData FromJson(const nlohmann::json& json);

    FIVESHOT_FIELDS(StageData, stageType, targetsCount)
};

}  // namespace race
