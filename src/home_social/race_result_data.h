#pragma once

#include "engine/json_fields.h"

// The result of a tournament race as the tournament race end sends it: its fields, in this
// order, are the keys of its compact JSON form.
struct RaceResultData {
    int userID = 0;
    float result = 0.0f;      // the local entry's race time, seconds
    float difference = 0.0f;  // result minus the best result
    int myPosition = 1;       // 1-based place
    int targetsMissed = 0;
    int checkRecords = 0;  // 1 for a new personal best
    int teamId = 0;

    FIVESHOT_FIELDS(RaceResultData, userID, result, difference, myPosition, targetsMissed, checkRecords, teamId)
};
