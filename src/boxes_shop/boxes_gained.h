#pragma once

#include "engine/json_fields.h"

#include <memory>
#include <vector>

#include "boxes_shop/boxes_gained_info.h"

// The stars the last race added to the player's boxes.
struct BoxesGained {
    static inline std::shared_ptr<BoxesGained> instance;

    std::vector<BoxesGainedInfo> info;

    FIVESHOT_FIELDS(BoxesGained, info)
};
