#pragma once

#include <vector>

#include "engine/component.h"

namespace engine {

class GameObject;

// The root of a UI tree. Canvases with a higher sorting order are drawn over, and
// take pointer input before, those with a lower one.
class Canvas : public Component {
public:
    int sortingOrder = 0;

    // Lays out every loaded UI tree at once (see RectTransform). Headless there is
    // nothing to measure; the window backend also re-measures its texts here.
    static void ForceUpdateCanvases();
    static int refreshCount() { return refreshCount_; }

    // The roots of every loaded scene and of the objects kept across scenes, in
    // drawing order: the topmost canvas last.
    static std::vector<GameObject*> LoadedRoots();

private:
    static inline int refreshCount_ = 0;
};

}  // namespace engine
