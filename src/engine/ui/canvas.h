#pragma once

#include "engine/component.h"

namespace engine {

// The root of a UI tree. Canvases with a higher sorting order are drawn over, and
// take pointer input before, those with a lower one.
class Canvas : public Component {
public:
    int sortingOrder = 0;

    // Lays out every canvas at once. Headless there is nothing to measure, so this
    // only counts the requests; the window backend re-measures its texts here.
    static void ForceUpdateCanvases() { ++refreshCount_; }
    static int refreshCount() { return refreshCount_; }

private:
    static inline int refreshCount_ = 0;
};

}  // namespace engine
