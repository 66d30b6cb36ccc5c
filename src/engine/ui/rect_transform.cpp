/*
 * Keeps UI rectangles in place by comparing the present anchor reference point with the one used
 * last time and moving the Transform by the difference. The setters write the fields, place the
 * object and then go down into its children, whose reference points depend on this object's size
 * and pivot. Sizes are read the other way, climbing from a rectangle to its parents and ending at
 * the screen. Corners come from size, pivot and Transform, so they are current only after a
 * layout.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <vector>

#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/screen.h"

namespace engine {

namespace {

const RectTransform* ParentRect(const Component& c) {
    GameObject* parent = c.gameObject().parent();
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

void LayoutChildren(GameObject& object) {
    for (const auto& child : object.children())
        if (child->IsAlive()) RectTransform::Layout(*child);
}

// A root canvas carries its scaler's factor in its Transform.
void ApplyCanvasScale(GameObject& object) {
    if (object.parent()) return;
    if (const CanvasScaler* scaler = object.GetComponent<CanvasScaler>(); scaler && scaler->enabled())
        object.transform().SetLocalScale(Vector3(scaler->ScaleFactor()));
}

}  // namespace

void RectTransform::Set(Vector2 anchor, Vector2 position, Vector2 size, Vector2 pivotPoint) {
    anchorMin = anchor;
    anchorMax = anchor;
    pivot = pivotPoint;
    sizeDelta = size;
    // Comes after the fields, because it places the object against the new anchors and pivot; the
    // children follow, as the size may have changed.
    SetAnchoredPosition(position);
    LayoutChildren(gameObject());
}

void RectTransform::Stretch(float inset) {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    pivot = {0.5f, 0.5f};
    // An inset of 10 gives -20: in a parent 200 wide the object is 180 wide, with 10 free on
    // either side.
    sizeDelta = {-2.0f * inset, -2.0f * inset};
    SetAnchoredPosition({0.0f, 0.0f});
    LayoutChildren(gameObject());
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    anchorMin = min;
    anchorMax = max;
    Layout();
}

void RectTransform::SetPivot(Vector2 pivotPoint) {
    pivot = pivotPoint;
    Layout();
}

Vector2 RectTransform::ParentSize() const {
    // A parent without a rectangle counts as no parent, so the object is then measured against the
    // screen.
    if (const RectTransform* p = ParentRect(*this)) return p->size();
    const Vector2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    const CanvasScaler* scaler = gameObject().GetComponent<CanvasScaler>();
    // A screen 1280 wide with a factor of 2 is a canvas of 640 units, which the root's scale turns
    // back into 1280 pixels.
    return scaler && scaler->enabled() ? screen / scaler->ScaleFactor() : screen;
}

Vector2 RectTransform::size() const { return sizeDelta + (anchorMax - anchorMin) * ParentSize(); }

void RectTransform::SetSize(Vector2 wanted) {
    // The reverse of size(): stretched from 0 to 1 over a parent 400 wide, a wanted width of 300
    // stores -100.
    sizeDelta = wanted - (anchorMax - anchorMin) * ParentSize();
    Layout();
}

void RectTransform::SetSizeDelta(Vector2 delta) {
    sizeDelta = delta;
    Layout();
}

Vector2 RectTransform::AnchorReference() const {
    // In the parent's local space, whose origin is the parent's pivot.
    const Vector2 parentSize = ParentSize();
    Vector2 parentMin{0.0f, 0.0f};
    if (const RectTransform* p = ParentRect(*this)) {
        parentMin = -p->pivot * parentSize;
    } else {
        parentMin = -Vector2{0.5f, 0.5f} * parentSize;  // a root is centred on the screen
    }
    // Between anchors that lie apart, the pivot picks the point: 0.2 and 0.8 with pivot 0.5 give
    // 0.5. In a parent 200 wide with its pivot in the middle, that is -100 + 100 = 0.
    const Vector2 anchor = anchorMin + (anchorMax - anchorMin) * pivot;
    return parentMin + anchor * parentSize;
}

void RectTransform::Place() {
    const Vector2 reference = AnchorReference();
    const Handle<GameObject> parent(gameObject().parent());
    // Only a shift within the same parent moves the Transform: a reference going from 100 to 150
    // adds 50 to local x. The first placing and a new parent just record the reference.
    if (placed_ && placedParent_ == parent && reference != placedReference_) {
        Vector3 local = transform().localPosition();
        local.x += reference.x - placedReference_.x;
        local.y += reference.y - placedReference_.y;
        transform().SetLocalPosition(local);
    }
    placedReference_ = reference;
    placedParent_ = parent;
    placed_ = true;
}

Vector2 RectTransform::anchoredPosition() const {
    // Seen from where the object was placed: a pending layout keeps this value.
    const Vector3& local = transform().localPosition();
    // After a change of parent the stored reference belongs to the old one, so the present
    // reference is used instead.
    const bool current = placed_ && placedParent_ == Handle<GameObject>(gameObject().parent());
    return Vector2{local.x, local.y} - (current ? placedReference_ : AnchorReference());
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    // Brings placedReference_ up to date first, since the new position is counted from it; z is
    // kept.
    Place();
    const Vector2 p = placedReference_ + position;
    const float z = transform().localPosition().z;
    transform().SetLocalPosition({p.x, p.y, z});
}

void RectTransform::Layout() {
    Place();
    LayoutChildren(gameObject());
}

void RectTransform::Layout(GameObject& root) {
    ApplyCanvasScale(root);
    if (RectTransform* r = root.GetComponent<RectTransform>()) r->Layout();
    else LayoutChildren(root);
}

void RectTransform::LayoutAbove(GameObject& object) {
    std::vector<GameObject*> chain;
    // Gathered from the object up and walked in reverse, root first. Siblings along the way and
    // the object's own children are not placed.
    for (GameObject* o = &object; o; o = o->parent()) chain.push_back(o);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        GameObject& o = **it;
        ApplyCanvasScale(o);
        if (RectTransform* r = o.GetComponent<RectTransform>()) r->Place();
    }
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    const Vector2 s = size();
    const Vector2 lo = -pivot * s;
    const Vector2 hi = lo + s;
    const Transform& t = transform();
    return {t.TransformPoint({lo.x, lo.y, 0.0f}), t.TransformPoint({lo.x, hi.y, 0.0f}),
            t.TransformPoint({hi.x, hi.y, 0.0f}), t.TransformPoint({hi.x, lo.y, 0.0f})};
}

Vector3 RectTransform::WorldCenter() const {
    const auto c = GetWorldCorners();
    return (c[0] + c[2]) * 0.5f;
}

bool RectTransform::ContainsWorldPoint(Vector2 point) const {
    const auto c = GetWorldCorners();
    // UI rectangles are never rotated in this game, so an axis-aligned test will do.
    const float minX = std::min(c[0].x, c[2].x), maxX = std::max(c[0].x, c[2].x);
    const float minY = std::min(c[0].y, c[2].y), maxY = std::max(c[0].y, c[2].y);
    if (maxX - minX <= 0.0f || maxY - minY <= 0.0f) return false;
    return point.x >= minX && point.x <= maxX && point.y >= minY && point.y <= maxY;
}

ScreenRect RectTransform::GetScreenRect() const {
    const auto c = GetWorldCorners();
    const Vector2 a = Screen::FromWorld(c[0]);
    const Vector2 b = Screen::FromWorld(c[2]);
    // World y points up and screen y down, so the bottom-left corner has the larger screen y; min
    // and max sort the corners again.
    const Vector2 lo = glm::min(a, b);
    const Vector2 hi = glm::max(a, b);
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

RectTransform& RectTransform::Of(GameObject& object) {
    if (auto* r = object.GetComponent<RectTransform>()) return *r;
    RectTransform& r = object.AddComponent<RectTransform>();
    // Records the reference point without moving the Transform, so later changes of the parent are
    // measured from here.
    r.Place();
    return r;
}

}  // namespace engine
