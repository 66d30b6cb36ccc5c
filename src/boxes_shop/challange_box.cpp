/*
 * Looks up a season by index; null means out of range.
 */
#include "boxes_shop/challange_box.h"

const ::Challange* ChallangeBox::Season(int index) const {
    if (index < 0 || index >= static_cast<int>(Challange.size())) {
        return nullptr;
    }
    return &Challange[static_cast<std::size_t>(index)];
}
