#pragma once

#include "engine/json_fields.h"

#include <memory>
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
    float GetPersonalBestInSeconds(int venueNumber, int discipline) const;
    // The stage standing at position `stage` (stage n at position n); none outside the list.
    const ::StageInfo* AtStage(int stage) const;

    FIVESHOT_FIELDS(StageProgress, StageInfo, unlockStageForTournaments, hide_premium_features)
};
