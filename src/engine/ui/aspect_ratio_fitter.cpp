/*
 * Resizes a rectangle to a width-to-height ratio, either from one of its own sides or from its
 * parent's size; a ratio of zero or less leaves it untouched.
 */
#include "engine/ui/aspect_ratio_fitter.h"

#include "engine/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void AspectRatioFitter::Refresh() {
    if (aspectRatio <= 0.0f) return;
    RectTransform& r = RectTransform::Of(gameObject());
    const Vector2 s = r.size();
    const Vector2 parent = r.ParentSize();
    switch (aspectMode) {
    case AspectMode::None: return;
    case AspectMode::WidthControlsHeight: r.SetSize({s.x, s.x / aspectRatio}); return;
    case AspectMode::HeightControlsWidth: r.SetSize({s.y * aspectRatio, s.y}); return;
    case AspectMode::FitInParent:
    case AspectMode::EnvelopeParent: {
        if (parent.y <= 0.0f) return;
        const bool parentWider = parent.x / parent.y > aspectRatio;
        // In a 200 by 100 parent with ratio 1, fitting follows the height and gives 100 by 100,
        // while enveloping follows the width and gives 200 by 200.
        const bool useHeight = aspectMode == AspectMode::FitInParent ? parentWider : !parentWider;
        const Vector2 wanted =
            useHeight ? Vector2{parent.y * aspectRatio, parent.y} : Vector2{parent.x, parent.x / aspectRatio};
        // Both anchors meet at the parent's centre, so sizeDelta can take the wanted size
        // directly.
        r.anchorMin = {0.5f, 0.5f};
        r.anchorMax = {0.5f, 0.5f};
        r.sizeDelta = wanted;
        r.SetAnchoredPosition({0.0f, 0.0f});
        return;
    }
    }
}

}  // namespace engine
