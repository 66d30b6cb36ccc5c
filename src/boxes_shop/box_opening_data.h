#pragma once

#include "engine/json_fields.h"

#include <memory>
#include <vector>

#include "boxes_shop/box_opening_info.h"

// The boxes the reveal shows, in order. Whoever starts a reveal sets `instance`.
struct BoxOpeningData {
    static inline std::shared_ptr<BoxOpeningData> instance;

    std::vector<BoxOpeningInfo> Boxes;

    FIVESHOT_FIELDS(BoxOpeningData, Boxes)
};
