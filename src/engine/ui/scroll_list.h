#pragma once

#include "engine/handle.h"
#include "engine/math.h"
#include "engine/signal.h"
#include "engine/ui/selectable.h"

namespace engine {

class RectTransform;
class GameObject;

// A list that scrolls its content inside a viewport, horizontally or vertically.
// With arrangeChildren the content's active children are laid out in order along
// the scroll axis (top to bottom, or left to right) and the content sized to fit.
// The normalised position is 0..1 along each axis: 0 is the left end of a
// horizontal list and the bottom end of a vertical one.
class ScrollList : public Selectable {
public:
    bool horizontal = false;
    bool vertical = true;
    bool arrangeChildren = true;
    float spacing = 0.0f;
    float padding = 0.0f;
    Handle<RectTransform> viewport;
    Handle<RectTransform> content;
    Signal<Vector2> onValueChanged;

    // Lays out the children and keeps the scroll position inside the range.
    void Layout();
    Vector2 normalizedPosition() const { return normalized_; }
    void SetNormalizedPosition(Vector2 position);
    // Moves the content by a pointer drag of `delta` units.
    void ScrollBy(Vector2 delta);
    // Scrolls so that the child starts at the viewport's leading edge (as far as the range allows).
    void ScrollTo(const GameObject& child);
    // How far the content reaches beyond the viewport along each axis (0 when it fits).
    Vector2 ScrollRange() const;

    void LateUpdate() override { Layout(); }

private:
    void ApplyPosition(bool notify);
    Vector2 normalized_{0.0f, 1.0f};
};

}  // namespace engine
