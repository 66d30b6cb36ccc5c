#include "competitions/stage_progress.h"

::StageInfo StageProgress::GetStageInfoByID(int id) const {
    for (const ::StageInfo& stage : StageInfo) {
        if (stage.ID == id) {
            return stage;
        }
    }
    return ::StageInfo{};
}

::StageInfo StageProgress::GetStageInfoByVenueID(int venueNumber) const {
    return GetStageInfoByID((venueNumber + 1) / 2);
}

float StageProgress::GetPersonalBestInSeconds(int venueNumber, int discipline) const {
    const ::StageInfo stage = GetStageInfoByVenueID(venueNumber);
    return stage.PersonalBest(venueNumber % 2 != 0 ? 0 : 1, discipline);
}

const ::StageInfo* StageProgress::AtStage(int stage) const {
    if (stage < 0 || stage >= static_cast<int>(StageInfo.size())) {
        return nullptr;
    }
    return &StageInfo[static_cast<std::size_t>(stage)];
}
