/*
 * Looks up stages in the downloaded table by ID, by list position or by venue number, and reads
 * personal bests through the venue lookup.
 */
#include "competitions/stage_progress.h"

#include "presentation/preloaded_assets.h"

::StageInfo StageProgress::GetStageInfoByID(int id) const {
    for (const ::StageInfo& stage : StageInfo) {
        if (stage.ID == id) {
            return stage;
        }
    }
    return ::StageInfo{};
}

::StageInfo StageProgress::GetStageInfoByVenueID(int venueNumber) const {
    return GetStageInfoByID(StageOfVenue(venueNumber));
}

// Venue 5 is stage 3's first venue and 6 its second; an unknown stage comes back blank, and its
// empty lists give 0.
float StageProgress::GetPersonalBestInSeconds(int venueNumber, int discipline) const {
    const ::StageInfo stage = GetStageInfoByVenueID(venueNumber);
    return stage.PersonalBest(IsFirstVenue(venueNumber) ? 0 : 1, discipline);
}

std::string StageProgress::GetPersonalBestFormated(int venueNumber, int discipline) const {
    return PreloadedAssets::FormatRaceTime(GetPersonalBestInSeconds(venueNumber, discipline));
}

const ::StageInfo* StageProgress::AtStage(int stage) const {
    if (stage < 0 || stage >= static_cast<int>(StageInfo.size())) {
        return nullptr;
    }
    return &StageInfo[static_cast<std::size_t>(stage)];
}
