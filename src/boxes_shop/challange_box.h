#pragma once

#include "engine/json_fields.h"

#include <memory>
#include <vector>

#include "boxes_shop/challange.h"

// The season task record: entry 0 is the current season, entry 1 the previous one.
struct ChallangeBox {
    static inline std::shared_ptr<ChallangeBox> instance;

    std::vector<::Challange> Challange;

    // The season's track, or none when the server sent fewer entries.
    const ::Challange* Season(int index) const;

    FIVESHOT_FIELDS(ChallangeBox, Challange)
};
