/*
 * Looks up the player's boxes by slot, position, ID, or size and stage, going through boxList in
 * order. A lookup that finds nothing gives null, an empty name or 0. The pointers returned point
 * into boxList, so they hold only until that list is changed or replaced.
 */
#include "boxes_shop/all_box_data.h"

#include <algorithm>

std::vector<std::string> AllBoxData::DefaultBoxNames() {
    return {"",        "Rookie", "Standard",  "Golden",   "Star",     "Boosted Star",
            "Special", "Giant",  "Champions", "Ultimate", "Legendary"};
}

const BoxData* AllBoxData::GetBySlot(int slot) const {
    for (const BoxData& box : boxList) {
        if (box.Slot == slot) {
            return &box;
        }
    }
    return nullptr;
}

std::string AllBoxData::GetBoxName(int slot) const {
    const BoxData* box = GetBySlot(slot);
    // Size serves as an index into box_names, so a size outside the list, such as 11 with the
    // default names, gives an empty name.
    if (box == nullptr || box->Size < 0 || box->Size >= static_cast<int>(box_names.size())) {
        return {};
    }
    return box_names[static_cast<std::size_t>(box->Size)];
}

bool AllBoxData::isBoxOpening(std::int64_t nowUnix) const {
    return std::any_of(boxList.begin(), boxList.end(), [nowUnix](const BoxData& box) {
        // A box whose unlock moment is exactly now no longer counts as opening, and the free
        // slot's box never does.
        return box.Slot != BoxData::FreeSlot && box.UnlockMoment() > nowUnix;
    });
}

const BoxData* AllBoxData::Get(int index) const {
    if (index < 0 || index >= static_cast<int>(boxList.size())) {
        return nullptr;
    }
    return &boxList[static_cast<std::size_t>(index)];
}

const BoxData* AllBoxData::GetByBoxID(int id) const {
    for (const BoxData& box : boxList) {
        if (box.ID == id) {
            return &box;
        }
    }
    return nullptr;
}

int AllBoxData::GetBoxSize(int boxId) const {
    const BoxData* box = GetByBoxID(boxId);
    return box != nullptr ? box->Size : 0;
}

int AllBoxData::GetBoxID(int size, int maxStage) const {
    const int stage = std::min(maxStage, 13);
    int id = 0;
    for (const BoxData& box : boxList) {
        if (box.Size == size && box.Stage == stage) {
            id = box.ID;
        }
    }
    return id;
}
