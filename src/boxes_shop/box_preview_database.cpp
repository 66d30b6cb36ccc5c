/*
 * Looks up boxes of the downloaded catalogue by scanning its vector for an id or a stage and size,
 * or by position. The returned pointers lead into that vector, so they hold only while the
 * database lives and its list is unchanged.
 */
#include "boxes_shop/box_preview_database.h"

#include <algorithm>

const BoxPreview* BoxPreviewDatabase::GetByID(int id) const {
    for (const BoxPreview& box : BoxPreviews) {
        if (box.ID == id) {
            return &box;
        }
    }
    return nullptr;
}

const BoxPreview* BoxPreviewDatabase::GetByStageSize(int stage, int size) const {
    // Stage 15 is searched as 13, while stage 7 stays 7.
    const int capped = std::min(stage, HighestStage);
    for (const BoxPreview& box : BoxPreviews) {
        if (box.Size == size && box.Stage == capped) {
            return &box;
        }
    }
    return nullptr;
}

int BoxPreviewDatabase::GetIDByStageSize(int stage, int size) const {
    for (const BoxPreview& box : BoxPreviews) {
        if (box.Size == size && box.Stage == stage) {
            return box.ID;
        }
    }
    return 0;
}

const BoxPreview* BoxPreviewDatabase::Get(int index) const {
    if (index < 0 || index >= static_cast<int>(BoxPreviews.size())) {
        return nullptr;
    }
    return &BoxPreviews[static_cast<std::size_t>(index)];
}
