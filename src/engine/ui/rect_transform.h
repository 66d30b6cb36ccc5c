#pragma once

#include <array>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math.h"

namespace engine {

class GameObject;

// A rectangle on the screen in pixels: origin at the top-left corner, y down, as
// a window's pointer reports it.
struct ScreenRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    bool Contains(Vector2 point) const {
        return width > 0.0f && height > 0.0f && point.x >= x && point.x <= x + width && point.y >= y &&
               point.y <= y + height;
    }
    Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

// The rectangle of a UI object, laid out in its parent's rectangle (or the
// canvas's, for a root). The object's Transform stays the one source of truth for
// its position: the anchored position is the Transform's local position seen from
// the anchor reference point, so tweens that move the Transform and code that sets
// the anchored position agree.
//
// Layout: the reference point depends on the parent's size and pivot and on this
// rectangle's anchors and pivot. Whenever one of them changes the object is placed
// again, keeping its anchored position, so a top-right button stays top right when
// the screen or its panel is resized. The setters below place at once (this object
// and everything under it); a change written straight into the fields is placed by
// the next layout: a setter, Canvas::ForceUpdateCanvases, Screen::SetSize, a hit
// test or a screen dump. A window backend lays out before it draws.
//
// World space of the UI is screen pixels with the origin at the centre of the
// screen and y up; ScreenRect() gives the same rectangle in screen coordinates.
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
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 pivotPoint);

    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 position);
    Vector2 size() const;
    float width() const { return size().x; }
    float height() const { return size().y; }
    void SetSize(Vector2 size);
    void SetSizeDelta(Vector2 delta);

    // The parent's size: its rectangle, or the canvas for a root (the screen,
    // divided by the root's canvas scale).
    Vector2 ParentSize() const;
    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetWorldCorners() const;
    Vector3 WorldCenter() const;
    // True when the point (world x/y) lies inside the rectangle as it is drawn now,
    // scale included: a rectangle scaled to 0 contains nothing.
    bool ContainsWorldPoint(Vector2 point) const;
    // The rectangle as drawn now (scale included), in screen coordinates.
    ScreenRect GetScreenRect() const;

    // Places the object against its parent's rectangle as it is now, keeping the
    // anchored position; then everything under it.
    void Layout();
    // Lays out the tree from `root` down; objects without a rectangle are passed
    // through. A root's canvas scaler is applied first.
    static void Layout(GameObject& root);
    // Lays out from the top of the object's tree down to the object, so that its
    // world rectangle is right even when something above it changed.
    static void LayoutAbove(GameObject& object);

    // The RectTransform of an object, added on first use.
    static RectTransform& Of(GameObject& object);

private:
    Vector2 AnchorReference() const;
    // Moves the Transform to the present reference point, keeping the anchored position.
    void Place();

    // The reference point the Transform was last placed against, and in which
    // parent: a new parent keeps the Transform where it is and starts from there.
    Vector2 placedReference_{0.0f, 0.0f};
    Handle<GameObject> placedParent_;
    bool placed_ = false;
};

}  // namespace engine
