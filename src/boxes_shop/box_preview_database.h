#pragma once

#include "engine/json_fields.h"

#include <memory>
#include <vector>

#include "boxes_shop/box_preview.h"

// The box catalogue the server sends at start-up; replaced whole by each download.
// Lookups are linear and return the first match in list order.
struct BoxPreviewDatabase {
    static constexpr int HighestStage = 13;  // stages above it use the stage-13 boxes

    static inline std::shared_ptr<BoxPreviewDatabase> instance;

    std::vector<BoxPreview> BoxPreviews;

    const BoxPreview* GetByID(int id) const;
    // The stage is capped at 13.
    const BoxPreview* GetByStageSize(int stage, int size) const;
    // Without the cap; 0 when absent.
    int GetIDByStageSize(int stage, int size) const;
    const BoxPreview* Get(int index) const;

    FIVESHOT_FIELDS(BoxPreviewDatabase, BoxPreviews)
};
