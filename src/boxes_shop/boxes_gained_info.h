#pragma once

#include "engine/json_fields.h"

// The stars one race added to one box.
struct BoxesGainedInfo {
    int box_size = 0;
    int stars_before = 0;
    int stars_added = 0;

    FIVESHOT_FIELDS(BoxesGainedInfo, box_size, stars_before, stars_added)
};
