#pragma once

#include <array>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

// The rectangle of a UI object, laid out in its parent's rectangle (or the
// screen's, for a root). The object's Transform stays the one source of truth for
// its position: the anchored position is the Transform's local position seen from
// the anchor reference point, so tweens that move the Transform and code that sets
// the anchored position agree.
class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    // Size beyond what the anchors stretch: the plain size for a point anchor.
    Vector2 sizeDelta{100.0f, 100.0f};

    // Lays the object out in one call (point anchor at `anchor`).
    void Set(Vector2 anchor, Vector2 anchoredPosition, Vector2 size, Vector2 pivotPoint = {0.5f, 0.5f});
    // Stretches the object over its parent, inset by `inset` on every side.
    void Stretch(float inset = 0.0f);

    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 position);
    Vector2 size() const;
    float width() const { return size().x; }
    float height() const { return size().y; }
    void SetSize(Vector2 size);

    // The parent's size: its rectangle, or the screen for a root.
    Vector2 ParentSize() const;
    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetWorldCorners() const;
    Vector3 WorldCenter() const;
    // True when the point (world x/y) lies inside the rectangle as it is drawn now,
    // scale included: a rectangle scaled to 0 contains nothing.
    bool ContainsWorldPoint(Vector2 point) const;

    // The RectTransform of an object, added on first use.
    static RectTransform& Of(GameObject& object);

private:
    Vector2 AnchorReference() const;
};

}  // namespace engine
