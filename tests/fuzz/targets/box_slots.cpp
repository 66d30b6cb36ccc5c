// The box slots of getPlayerBoxes.php and what the slot screens ask of them: states, timers, prices.

#include <cstdint>
#include <limits>

#include "boxes_shop/all_box_data.h"
#include "engine/json_fields.h"
#include "fuzz/fuzz_target.h"
#include "fuzz/record_checks.h"

FIVESHOT_FUZZ_TARGET(box_slots) {
    engine::JsonResult<AllBoxData> read = engine::JsonFields::Read<AllBoxData>(input);
    if (!read.HasValue()) return;
    const AllBoxData& slots = *read.value;
    fuzz::CheckRoundTrip(slots);
    // Zero, an ordinary present-day time, the 32-bit limit, and half the 64-bit limit. The last is
    // huge but still leaves as much again for a duration to be added before the sum overflows.
    const std::int64_t moments[] = {0, 1'700'000'000, std::numeric_limits<std::int32_t>::max(),
                                    std::numeric_limits<std::int64_t>::max() / 2};
    for (const std::int64_t now : moments) (void)slots.isBoxOpening(now);
    for (int slot = -1; slot <= 5; ++slot) {
        (void)slots.GetBoxName(slot);
        const BoxData* box = slots.GetBySlot(slot);
        // GetBySlot returns null for a slot without a box, so the queries below run only on boxes
        // that exist.
        if (box == nullptr) continue;
        (void)box->IsIdle();
        (void)box->UnlockMoment();
        (void)box->TimeToOpenSec();
        (void)box->IsUsable(5);
        for (const std::int64_t now : moments) {
            (void)box->IsQueued(now);
            (void)box->IsOpening(now);
            (void)box->IsOpened(now);
            (void)box->SpeedUpPrice(now);
        }
    }
    // Runs below and above the usual positions, because the reply decides how many boxes there
    // are.
    for (int index = -1; index <= 8; ++index) {
        (void)slots.Get(index);
        (void)slots.GetByBoxID(index);
        (void)slots.GetBoxSize(index);
    }
    for (int size = -1; size <= 11; ++size) (void)slots.GetBoxID(size, 13);
}
