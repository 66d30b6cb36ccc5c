/*
 * Scrolls a content rectangle behind a viewport, keeping the position as a fraction per axis from
 * which the content's offset is worked out. Layout() pins the content to the top left, then either
 * stacks the active children and sizes the content around them or, with virtual rows, builds only
 * the rows near the visible part and reuses their objects. Scrolling changes the fraction, moves
 * the content and signals listeners; virtual rows for the new place are built by the next
 * Layout(), which ScrollToIndex runs itself.
 */
#include "engine/ui/scroll_list.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void ScrollList::Layout() {
    RectTransform* c = content.Get();
    if (!c) return;
    // With anchor and pivot at the top left, the anchored position is the scroll offset itself: x
    // goes below 0 and y above 0 as the list scrolls.
    c->anchorMin = c->anchorMax = {0.0f, 1.0f};
    c->pivot = {0.0f, 1.0f};
    if (virtual_) {
        LayoutVirtual();
        return;
    }
    if (arrangeChildren) {
        // With padding 10, spacing 5 and two rows 40 high, the rows sit at -10 and -55 and the
        // content becomes 105 long.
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
            // Only a purely horizontal list runs along x; with both axes on, the children are
            // stacked downwards.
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
        // Across the list the content may grow but never gets smaller than it is.
        if (horizontal && !vertical) c->SetSize({along, std::max(across, c->size().y)});
        else c->SetSize({std::max(across, c->size().x), along});
    }
    // A new size gives the same fraction another offset, so the content is moved; the fraction has
    // not changed, so nobody is told.
    ApplyPosition(false);
}

Vector2 ScrollList::ScrollRange() const {
    const RectTransform* c = content.Get();
    const RectTransform* v = viewport.Get();
    if (!c) return {0.0f, 0.0f};
    const Vector2 view = v ? v->size() : RectTransform::Of(gameObject()).size();
    // Content 1000 long in a view of 400 can travel 600; content that fits gives 0.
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
    // With a range of 600, a delta of 60 takes 0.1 off the fraction, moving the content 60 the way
    // of the delta on either axis. An axis without range is skipped, which also avoids dividing by
    // 0.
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
    // A child's y is negative below the top: at -300 in a range of 600 the fraction is 0.5.
    // SetNormalizedPosition clamps, so children near the end stop short of the viewport's top.
    if (vertical && range.y > 0.0f) n.y = 1.0f - (-at.y) / range.y;
    SetNormalizedPosition(n);
}

void ScrollList::SetVirtualRows(int count, float rowExtent, RowMaker make, RowFiller show) {
    virtual_ = true;
    count_ = std::max(0, count);
    make_ = std::move(make);
    show_ = std::move(show);
    // Goes first, because the code below takes the front entry for a living row.
    std::erase_if(rows_, [](const VirtualRow& row) { return !row.object.Get() || !row.object->IsAlive(); });
    // The content of a virtual list holds its rows only.
    if (RectTransform* c = content.Get()) {
        for (const auto& child : c->gameObject().children()) {
            const bool isRow = std::any_of(rows_.begin(), rows_.end(),
                                           [&](const VirtualRow& row) { return row.object.Get() == child.get(); });
            if (!isRow) GameObject::Destroy(child.get());
        }
    }
    // Without a given extent one row is made now, just to be measured; index -1 leaves it free, so
    // the layout can use it as a real row.
    if (rowExtent <= 0.0f && rows_.empty() && make_ && count_ > 0 && content)
        rows_.push_back({Handle<GameObject>(&make_(&content->gameObject())), -1});
    if (rowExtent <= 0.0f && !rows_.empty()) {
        const Vector2 size = RectTransform::Of(*rows_.front().object).size();
        rowExtent = horizontal && !vertical ? size.x : size.y;
    }
    // At least 1, also when no row could be measured.
    rowExtent_ = std::max(1.0f, rowExtent);
    RefreshVirtualRows();
}

void ScrollList::RefreshVirtualRows() {
    // Marks every row as free, so the layout fills each one again, even those whose index stays in
    // sight.
    for (VirtualRow& row : rows_) row.index = -1;
    Layout();
}

GameObject* ScrollList::BuiltRow(int index) const {
    for (const VirtualRow& row : rows_)
        if (row.index == index) return row.object.Get();
    return nullptr;
}

void ScrollList::ScrollToIndex(int index) {
    if (!virtual_ || index < 0 || index >= count_) return;
    // Brings content size and range in line with the present count before they are used; the
    // second Layout() builds the rows at the new place.
    Layout();
    const Vector2 range = ScrollRange();
    // With padding 10 and a stride of 50, row 4 starts at 210; in a vertical range of 420 the
    // fraction becomes 0.5.
    const float at = padding + static_cast<float>(index) * Stride();
    Vector2 n = normalized_;
    if (horizontal && !vertical && range.x > 0.0f) n.x = at / range.x;
    else if (vertical && range.y > 0.0f) n.y = 1.0f - at / range.y;
    SetNormalizedPosition(n);
    Layout();
}

void ScrollList::LayoutVirtual() {
    RectTransform* c = content.Get();
    const bool alongX = horizontal && !vertical;
    // 100 rows of 40 with padding 10 and spacing 5 take 20 + 4000 + 495 = 4515; spacing lies only
    // between rows.
    const float all = count_ > 0 ? 2.0f * padding + static_cast<float>(count_) * rowExtent_ +
                                       static_cast<float>(count_ - 1) * spacing
                                 : 2.0f * padding;
    const Vector2 size = c->size();
    const RectTransform* v = viewport.Get();
    const Vector2 view = v ? v->size() : RectTransform::Of(gameObject()).size();
    if (alongX) c->SetSize({all, std::max(size.y, view.y)});
    else c->SetSize({std::max(size.x, view.x), all});
    ApplyPosition(false);

    // The rows in sight: from how far the content has moved along the axis.
    const Vector2 at = c->anchoredPosition();
    // The content moves left or up, so the sign is turned to give a distance that grows with
    // scrolling.
    const float scrolled = alongX ? -at.x : at.y;
    const float extent = alongX ? view.x : view.y;
    const float stride = Stride();
    // With no padding, stride 50, 120 scrolled and a view of 200, rows 2 to 6 are in sight; a
    // margin of 1 builds 1 to 7.
    const int firstSeen = static_cast<int>(std::floor((scrolled - padding) / stride));
    // The last row that starts before the far edge.
    const int lastSeen = static_cast<int>(std::ceil((scrolled + extent - padding) / stride)) - 1;
    // Kept within the list, with end never before first; an empty list gives an empty range.
    const int first = std::clamp(firstSeen - margin, 0, count_);
    const int end = std::clamp(lastSeen + 1 + margin, first, count_);
    built_ = {first, end};

    // Rows gone with their objects are forgotten; rows outside the range are free.
    std::erase_if(rows_, [](const VirtualRow& row) { return !row.object.Get() || !row.object->IsAlive(); });
    // Rows that left the range are freed before the loop below, so that their objects can be
    // filled for new indices.
    for (VirtualRow& row : rows_)
        if (row.index < first || row.index >= end) row.index = -1;
    size_t nextFree = 0;
    for (int index = first; index < end; ++index) {
        // A row already built for this index keeps its content and is not filled again;
        // RefreshVirtualRows() forces that.
        if (BuiltRow(index)) continue;
        while (nextFree < rows_.size() && rows_[nextFree].index >= 0) ++nextFree;
        if (nextFree == rows_.size()) {
            if (!make_) break;
            rows_.push_back({Handle<GameObject>(&make_(&c->gameObject())), -1});
        }
        // Taken after the push_back above, which may move the vector's elements.
        VirtualRow& row = rows_[nextFree];
        row.index = index;
        if (!row.object->activeSelf()) row.object->SetActive(true);
        if (show_) show_(*row.object, index);
    }
    // Rows the range does not need any more (the list shrank) go.
    for (VirtualRow& row : rows_)
        if (row.index < 0) GameObject::Destroy(row.object.Get());
    std::erase_if(rows_, [](const VirtualRow& row) { return row.index < 0; });

    // Kept rows are placed again too, since extent, spacing or padding may have changed.
    for (const VirtualRow& row : rows_) {
        RectTransform& r = RectTransform::Of(*row.object);
        r.anchorMin = r.anchorMax = {0.0f, 1.0f};
        r.pivot = {0.0f, 1.0f};
        const float along = padding + static_cast<float>(row.index) * stride;
        r.SetAnchoredPosition(alongX ? Vector2{along, -padding} : Vector2{padding, -along});
    }
}

void ScrollList::ApplyPosition(bool notify) {
    RectTransform* c = content.Get();
    if (!c) return;
    const Vector2 range = ScrollRange();
    Vector2 pos = c->anchoredPosition();
    // Fraction 0 is the left edge, but on y 1 is the top, hence the 1 - y below; an axis that does
    // not scroll is held at 0.
    if (horizontal) pos.x = -normalized_.x * range.x;
    else pos.x = 0.0f;
    if (vertical) pos.y = (1.0f - normalized_.y) * range.y;
    else pos.y = 0.0f;
    c->SetAnchoredPosition(pos);
    if (notify) onValueChanged.Invoke(normalized_);
}

}  // namespace engine
