/*
 * Bundles arena, venue and discipline into one record for the JSON field layer, with zero
 * defaults.
 */
#pragma once

#include "engine/json_fields.h"
#include "race/discipline_type.h"

namespace race {

struct TrackData {
    int arenaID = 0;
    int venueID = 0;
    DisciplineType discipline = static_cast<DisciplineType>(0);

    FIVESHOT_FIELDS(TrackData, arenaID, venueID, discipline)
};

}  // namespace race
