// The stage table of getStageRewards.php and the personal-best lookups by venue number, as the
// stage screens and the race's split times make them.

#include "competitions/stage_progress.h"
#include "engine/json_fields.h"
#include "fuzz/fuzz_target.h"
#include "fuzz/record_checks.h"

FIVESHOT_FUZZ_TARGET(stages) {
    engine::JsonResult<StageProgress> read = engine::JsonFields::Read<StageProgress>(input);
    if (!read.HasValue()) return;
    const StageProgress& stages = *read.value;
    fuzz::CheckRoundTrip(stages);
    for (int venue = -2; venue <= 32; ++venue) {
        (void)stages.GetStageInfoByVenueID(venue);
        for (int discipline = -1; discipline <= 5; ++discipline)
            (void)stages.GetPersonalBestInSeconds(venue, discipline);
    }
    for (int stage = -1; stage <= 16; ++stage) {
        (void)stages.GetStageInfoByID(stage);
        (void)stages.AtStage(stage);
    }
}
