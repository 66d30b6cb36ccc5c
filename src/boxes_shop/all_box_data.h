#pragma once

#include "engine/json_fields.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "boxes_shop/box_data.h"

// The player's slot boxes as the server sends them; replaced whole by every download.
struct AllBoxData {
    static inline std::shared_ptr<AllBoxData> instance;

    std::vector<BoxData> boxList;
    std::vector<std::string> box_names = DefaultBoxNames();

    // Sizes 0..10: "", "Rookie", "Standard", "Golden", ... "Legendary".
    static std::vector<std::string> DefaultBoxNames();

    const BoxData* GetBySlot(int slot) const;
    // The name of the box size in that slot; empty when there is no box or no name for its size.
    std::string GetBoxName(int slot) const;
    // The name the box detail pop-up shows: the size's name followed by " BOX".
    std::string GetDetailName(int slot) const { return GetBoxName(slot) + " BOX"; }
    bool isBoxOpening(std::int64_t nowUnix) const;
    const BoxData* Get(int index) const;
    const BoxData* GetByBoxID(int id) const;
    int GetBoxSize(int boxId) const;
    // The ID of the last box of that size whose stage is `maxStage` capped at 13, or 0.
    int GetBoxID(int size, int maxStage) const;

    FIVESHOT_FIELDS(AllBoxData, boxList, box_names)
};
