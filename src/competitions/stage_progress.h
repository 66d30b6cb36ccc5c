#pragma once

#include "engine/json_fields.h"

#include <memory>
#include <string>
#include <vector>

#include "competitions/stage_info.h"

// The stage table of the stage download; replaced whole by each download, read-only otherwise.
struct StageProgress {
    static inline std::shared_ptr<StageProgress> instance;

    std::vector<::StageInfo> StageInfo;
    int unlockStageForTournaments = 3;
    bool hide_premium_features = false;

    // The first stage with that ID, or a blank stage.
    ::StageInfo GetStageInfoByID(int id) const;
    // The stage of a venue number: (n + 1) / 2.
    ::StageInfo GetStageInfoByVenueID(int venueNumber) const;
    // The personal best at a venue number for a discipline: odd numbers are a stage's first venue.
    // The home screen passes its current venue and discipline.
    float GetPersonalBestInSeconds(int venueNumber, int discipline) const;
    // The same through the race-time formatter: "N/A" for no time yet.
    std::string GetPersonalBestFormated(int venueNumber, int discipline) const;

    // Venue numbers count venues from 1 over all stages, two per stage.
    // Worked in 64 bits: a server's venue of INT_MAX is stage INT_MAX / 2 + 1, not an overflow.
    static int StageOfVenue(int venueNumber) { return static_cast<int>((static_cast<long long>(venueNumber) + 1) / 2); }
    static bool IsFirstVenue(int venueNumber) { return venueNumber % 2 != 0; }
    // The stage standing at position `stage` (stage n at position n); none outside the list.
    const ::StageInfo* AtStage(int stage) const;

    FIVESHOT_FIELDS(StageProgress, StageInfo, unlockStageForTournaments, hide_premium_features)
};
