// The box catalogue of getBoxesPreviews.php and the lookups the box screens and rewards make.

#include "boxes_shop/box_preview_database.h"
#include "engine/json_fields.h"
#include "fuzz/fuzz_target.h"
#include "fuzz/record_checks.h"

FIVESHOT_FUZZ_TARGET(box_catalogue) {
    engine::JsonResult<BoxPreviewDatabase> read = engine::JsonFields::Read<BoxPreviewDatabase>(input);
    if (!read.HasValue()) return;
    const BoxPreviewDatabase& catalogue = *read.value;
    fuzz::CheckRoundTrip(catalogue);
    // The ranges overshoot the catalogue: stages run from -1 to two above HighestStage, sizes from
    // -1 to 11. The results are discarded, since the point is that a lookup without a match
    // returns normally.
    for (int stage = -1; stage <= BoxPreviewDatabase::HighestStage + 2; ++stage) {
        for (int size = -1; size <= 11; ++size) {
            (void)catalogue.GetByStageSize(stage, size);
            (void)catalogue.GetIDByStageSize(stage, size);
        }
    }
    // One number serves both as list position and as box ID.
    for (int index = -1; index <= 64; ++index) {
        (void)catalogue.Get(index);
        (void)catalogue.GetByID(index);
    }
}
