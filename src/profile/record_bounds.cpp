/*
 * Forces the numbers of a profile, a box list, the box previews and the stage progress into fixed
 * ranges, changing the record in place. The overloads pick the fields and limits, and the shared
 * range check returns the nearest bound and logs a warning for a value outside. Nothing is
 * rejected here: a record with a bad number goes on with the bound in its place.
 */
#include "profile/record_bounds.h"

#include <limits>

#include "boxes_shop/all_box_data.h"
#include "boxes_shop/box_preview_database.h"
#include "competitions/stage_progress.h"
#include "engine/log.h"
#include "profile/server_profile.h"

namespace RecordBounds {

// Both bounds are inclusive, and low must not exceed high. For 0..5, a 7 gives 5 and a -2 gives 0,
// each with a warning, while 5 itself comes back unlogged.
int Clamp(int value, int low, int high, const std::string& field) {
    if (value >= low && value <= high) {
        return value;
    }
    const int bound = value < low ? low : high;
    engine::Log::Warning(field + " " + std::to_string(value) + " is outside " + std::to_string(low) + ".." +
                         std::to_string(high) + "; " + std::to_string(bound) + " is used");
    return bound;
}

}  // namespace RecordBounds

namespace {

constexpr int kMax = std::numeric_limits<int>::max();

// The upper bound is the largest int, so only negative values change: -3 becomes 0.
void NotNegative(int& value, const std::string& field) { value = RecordBounds::Clamp(value, 0, kMax, field); }

// Labels a list entry for the warning: "boxList", 2 and "Slot" give "boxList[2].Slot".
std::string At(const char* list, std::size_t index, const char* field) {
    return std::string(list) + "[" + std::to_string(index) + "]." + field;
}

}  // namespace

// The range check is called by its qualified name because this function's own name, Clamp, would
// hide the one the using directive brings in.
void ProfileBounds::Clamp(ServerProfile& p) {
    using namespace RecordBounds;
    p.nationality = RecordBounds::Clamp(p.nationality, 0, kHighestNation, "nationality");
    p.stage = RecordBounds::Clamp(p.stage, 0, kHighestArena, "stage");
    p.max_stage = RecordBounds::Clamp(p.max_stage, 0, kHighestArena, "max_stage");
    // The range starts at 1, so a 0 becomes discipline 1.
    p.freeDiscipline = RecordBounds::Clamp(p.freeDiscipline, 1, 4, "freeDiscipline");
    // Box stars fill a bar against this count: it is never below one.
    p.max_box_stars = RecordBounds::Clamp(p.max_box_stars, 1, kMax, "max_box_stars");
    p.level = RecordBounds::Clamp(p.level, 1, kMax, "level");
    p.avatar = RecordBounds::Clamp(p.avatar, 0, kMax, "avatar");
    p.specialName = RecordBounds::Clamp(p.specialName, 0, kMax, "specialName");
    NotNegative(p.xp, "xp");
    NotNegative(p.coins, "coins");
    NotNegative(p.diamonds, "diamonds");
    NotNegative(p.biathlon_trophies, "biathlon_trophies");
    NotNegative(p.biathlon_max_trophies, "biathlon_max_trophies");
    NotNegative(p.UpgradeNotification, "UpgradeNotification");
}

void CatalogueBounds::Clamp(AllBoxData& boxes) {
    using namespace RecordBounds;
    for (std::size_t i = 0; i < boxes.boxList.size(); ++i) {
        BoxData& box = boxes.boxList[i];
        // The free-slot marker is a state, not a position, so it skips the range check and keeps
        // its value.
        if (box.Slot != kFreeSlot) {
            box.Slot = RecordBounds::Clamp(box.Slot, 0, kHighestSlot, At("boxList", i, "Slot"));
        }
        box.Size = RecordBounds::Clamp(box.Size, 0, kHighestBoxSize, At("boxList", i, "Size"));
        box.Stage = RecordBounds::Clamp(box.Stage, 0, kHighestBoxStage, At("boxList", i, "Stage"));
        NotNegative(box.Stars, At("boxList", i, "Stars"));
        NotNegative(box.VideosWatched, At("boxList", i, "VideosWatched"));
    }
}

void CatalogueBounds::Clamp(BoxPreviewDatabase& previews) {
    using namespace RecordBounds;
    for (std::size_t i = 0; i < previews.BoxPreviews.size(); ++i) {
        BoxPreview& box = previews.BoxPreviews[i];
        box.Stage = RecordBounds::Clamp(box.Stage, 0, kHighestBoxStage, At("BoxPreviews", i, "Stage"));
        box.Size = RecordBounds::Clamp(box.Size, 0, kHighestBoxSize, At("BoxPreviews", i, "Size"));
        // Pairing each member pointer with its name lets one loop check the fields and label the
        // warnings. The list needs a single pair type, so a field added here must also be an int.
        for (auto [field, name] :
             {std::pair{&BoxPreview::Coins, "Coins"}, std::pair{&BoxPreview::Cards, "Cards"},
              std::pair{&BoxPreview::Amateur, "Amateur"}, std::pair{&BoxPreview::Professional, "Professional"},
              std::pair{&BoxPreview::Champion, "Champion"}, std::pair{&BoxPreview::Legendary, "Legendary"},
              std::pair{&BoxPreview::TimeToOpenSec, "TimeToOpenSec"}}) {
            NotNegative(box.*field, At("BoxPreviews", i, name));
        }
    }
}

void CatalogueBounds::Clamp(StageProgress& stages) {
    using namespace RecordBounds;
    // Stage numbers share the upper limit that the profile's stage and max_stage have.
    stages.unlockStageForTournaments =
        RecordBounds::Clamp(stages.unlockStageForTournaments, 0, kHighestArena, "unlockStageForTournaments");
    // Entries are corrected one by one; their number and order stay the same.
    for (std::size_t i = 0; i < stages.StageInfo.size(); ++i) {
        ::StageInfo& stage = stages.StageInfo[i];
        stage.ID = RecordBounds::Clamp(stage.ID, 0, kHighestArena, At("StageInfo", i, "ID"));
        stage.Venue1Nation =
            RecordBounds::Clamp(stage.Venue1Nation, 0, kHighestNation, At("StageInfo", i, "Venue1Nation"));
        stage.Venue2Nation =
            RecordBounds::Clamp(stage.Venue2Nation, 0, kHighestNation, At("StageInfo", i, "Venue2Nation"));
    }
}
