#include "engine/ui/rect_transform.h"

#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/screen.h"

namespace engine {

namespace {

const RectTransform* ParentRect(const Component& c)
{
    GameObject* parent = c.gameObject().parent();
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

}  // namespace

void RectTransform::Set(Vector2 anchor, Vector2 position, Vector2 size, Vector2 pivotPoint)
{
    anchorMin = anchor;
    anchorMax = anchor;
    pivot = pivotPoint;
    sizeDelta = size;
    SetAnchoredPosition(position);
}

void RectTransform::Stretch(float inset)
{
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    pivot = {0.5f, 0.5f};
    sizeDelta = {-2.0f * inset, -2.0f * inset};
    SetAnchoredPosition({0.0f, 0.0f});
}

Vector2 RectTransform::ParentSize() const
{
    if (const RectTransform* p = ParentRect(*this)) return p->size();
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

Vector2 RectTransform::size() const
{
    return sizeDelta + (anchorMax - anchorMin) * ParentSize();
}

void RectTransform::SetSize(Vector2 wanted)
{
    sizeDelta = wanted - (anchorMax - anchorMin) * ParentSize();
}

Vector2 RectTransform::AnchorReference() const
{
    // In the parent's local space, whose origin is the parent's pivot.
    const Vector2 parentSize = ParentSize();
    Vector2 parentMin{0.0f, 0.0f};
    if (const RectTransform* p = ParentRect(*this)) {
        parentMin = -p->pivot * parentSize;
    } else {
        parentMin = -Vector2{0.5f, 0.5f} * parentSize;  // a root is centred on the screen
    }
    const Vector2 anchor = anchorMin + (anchorMax - anchorMin) * pivot;
    return parentMin + anchor * parentSize;
}

Vector2 RectTransform::anchoredPosition() const
{
    const Vector3& local = transform().localPosition();
    return Vector2{local.x, local.y} - AnchorReference();
}

void RectTransform::SetAnchoredPosition(Vector2 position)
{
    const Vector2 p = AnchorReference() + position;
    const float z = transform().localPosition().z;
    transform().SetLocalPosition({p.x, p.y, z});
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const
{
    const Vector2 s = size();
    const Vector2 lo = -pivot * s;
    const Vector2 hi = lo + s;
    const Transform& t = transform();
    return {t.TransformPoint({lo.x, lo.y, 0.0f}), t.TransformPoint({lo.x, hi.y, 0.0f}),
            t.TransformPoint({hi.x, hi.y, 0.0f}), t.TransformPoint({hi.x, lo.y, 0.0f})};
}

Vector3 RectTransform::WorldCenter() const
{
    const auto c = GetWorldCorners();
    return (c[0] + c[2]) * 0.5f;
}

bool RectTransform::ContainsWorldPoint(Vector2 point) const
{
    const auto c = GetWorldCorners();
    // UI rectangles are never rotated in this game, so an axis-aligned test will do.
    const float minX = std::min(c[0].x, c[2].x), maxX = std::max(c[0].x, c[2].x);
    const float minY = std::min(c[0].y, c[2].y), maxY = std::max(c[0].y, c[2].y);
    if (maxX - minX <= 0.0f || maxY - minY <= 0.0f) return false;
    return point.x >= minX && point.x <= maxX && point.y >= minY && point.y <= maxY;
}

RectTransform& RectTransform::Of(GameObject& object)
{
    if (auto* r = object.GetComponent<RectTransform>()) return *r;
    return object.AddComponent<RectTransform>();
}

}  // namespace engine
