#include "engine/ui/scroll_list.h"

#include "engine/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void ScrollList::Layout() {
    RectTransform* c = content.Get();
    if (!c) return;
    c->anchorMin = c->anchorMax = {0.0f, 1.0f};
    c->pivot = {0.0f, 1.0f};
    if (arrangeChildren) {
        float along = padding;
        float across = 0.0f;
        bool first = true;
        for (const auto& childPtr : c->gameObject().children()) {
            GameObject& child = *childPtr;
            if (!child.IsAlive() || !child.activeSelf()) continue;
            RectTransform& r = RectTransform::Of(child);
            if (!first) along += spacing;
            first = false;
            const Vector2 s = r.size();
            r.anchorMin = r.anchorMax = {0.0f, 1.0f};
            r.pivot = {0.0f, 1.0f};
            if (horizontal && !vertical) {
                r.SetAnchoredPosition({along, -padding});
                along += s.x;
                across = std::max(across, s.y);
            } else {
                r.SetAnchoredPosition({padding, -along});
                along += s.y;
                across = std::max(across, s.x);
            }
        }
        along += padding;
        across += 2.0f * padding;
        if (horizontal && !vertical) c->SetSize({along, std::max(across, c->size().y)});
        else c->SetSize({std::max(across, c->size().x), along});
    }
    ApplyPosition(false);
}

Vector2 ScrollList::ScrollRange() const {
    const RectTransform* c = content.Get();
    const RectTransform* v = viewport.Get();
    if (!c) return {0.0f, 0.0f};
    const Vector2 view = v ? v->size() : RectTransform::Of(gameObject()).size();
    const Vector2 range = c->size() - view;
    return {std::max(0.0f, range.x), std::max(0.0f, range.y)};
}

void ScrollList::SetNormalizedPosition(Vector2 position) {
    normalized_ = {Mathf::Clamp01(position.x), Mathf::Clamp01(position.y)};
    ApplyPosition(true);
}

void ScrollList::ScrollBy(Vector2 delta) {
    if (!IsInteractable()) return;
    const Vector2 range = ScrollRange();
    Vector2 n = normalized_;
    if (horizontal && range.x > 0.0f) n.x -= delta.x / range.x;
    if (vertical && range.y > 0.0f) n.y -= delta.y / range.y;
    SetNormalizedPosition(n);
}

void ScrollList::ScrollTo(const GameObject& child) {
    const auto* r = child.GetComponent<RectTransform>();
    if (!r || !content || child.parent() != &content->gameObject()) return;
    const Vector2 range = ScrollRange();
    const Vector2 at = r->anchoredPosition();
    Vector2 n = normalized_;
    if (horizontal && range.x > 0.0f) n.x = at.x / range.x;
    if (vertical && range.y > 0.0f) n.y = 1.0f - (-at.y) / range.y;
    SetNormalizedPosition(n);
}

void ScrollList::ApplyPosition(bool notify) {
    RectTransform* c = content.Get();
    if (!c) return;
    const Vector2 range = ScrollRange();
    Vector2 pos = c->anchoredPosition();
    if (horizontal) pos.x = -normalized_.x * range.x;
    else pos.x = 0.0f;
    if (vertical) pos.y = (1.0f - normalized_.y) * range.y;
    else pos.y = 0.0f;
    c->SetAnchoredPosition(pos);
    if (notify) onValueChanged.Invoke(normalized_);
}

}  // namespace engine
