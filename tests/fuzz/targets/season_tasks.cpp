// The season task track of getCurrentChallange.php.

#include "boxes_shop/challange_box.h"
#include "engine/json_fields.h"
#include "fuzz/fuzz_target.h"
#include "fuzz/record_checks.h"

// Round-trips the track if the input reads as one, then asks for seasons -1 to 2, whether or not
// the track holds them.
FIVESHOT_FUZZ_TARGET(season_tasks) {
    engine::JsonResult<ChallangeBox> read = engine::JsonFields::Read<ChallangeBox>(input);
    if (!read.HasValue()) return;
    fuzz::CheckRoundTrip(*read.value);
    for (int season = -1; season <= 2; ++season) (void)read.value->Season(season);
}
