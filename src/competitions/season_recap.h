#pragma once

#include "engine/json_fields.h"

// The season-end reset of the player's trophies and stage.
struct SeasonRecap {
    int TrophiesOld = 0;
    int TrophiesNew = 0;
    int StageOld = 0;
    int StageNew = 0;

    FIVESHOT_FIELDS(SeasonRecap, TrophiesOld, TrophiesNew, StageOld, StageNew)
};
