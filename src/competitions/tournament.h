/*
 * Pairs a tournament's record with the kind and progress flag that its list entry carries in JSON.
 */
#pragma once

#include "engine/json_fields.h"

#include "competitions/tournament_data.h"
#include "competitions/tournament_type.h"

// One entry of the tournament list.
struct Tournament {
    bool inProgress = false;
    TournamentType type = TournamentType::tournament;
    TournamentData data;

    FIVESHOT_FIELDS(Tournament, inProgress, type, data)
};
