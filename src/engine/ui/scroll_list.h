#pragma once

#include <functional>
#include <utility>
#include <vector>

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
//
// A list of rows that a server reply fills, however many, is virtual: it stands for
// `count` rows of one size, and only the rows in sight, with `margin` rows more on
// either side, exist as children of the content. They are made by `make` when the
// list first needs that many, and kept: as the list scrolls, a row that leaves the
// range is handed to `show` for an index that enters it. The content keeps the size
// of all the rows, so the scroll range and position are the whole list's.
//
//     list.SetVirtualRows(static_cast<int>(messages.size()), 150.0f,
//                         [](GameObject* content) -> GameObject& { return Bubble(content); },
//                         [](GameObject& row, int index) { Fill(row, messages[index]); });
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

    using RowMaker = std::function<GameObject&(GameObject* content)>;
    using RowFiller = std::function<void(GameObject& row, int index)>;
    // Rows beyond the viewport's edges that are built too, so that a scroll step shows
    // rows that are ready.
    int margin = 2;
    // Makes the list virtual with `count` rows of `rowExtent` along the scroll axis (0: the
    // size of a row as `make` builds it). The
    // rows built before are kept and shown again for their new indexes (a list that
    // shrinks destroys the ones left over), so a list refreshed with a new reply
    // rebuilds nothing.
    void SetVirtualRows(int count, float rowExtent, RowMaker make, RowFiller show);
    // Every built row shown again (what the rows show changed, their number did not).
    void RefreshVirtualRows();
    bool isVirtual() const { return virtual_; }
    int virtualCount() const { return count_; }
    // The row that stands for `index` now; null when that row is not built.
    GameObject* BuiltRow(int index) const;
    // The indexes of the built rows: [first, second).
    std::pair<int, int> BuiltRange() const { return built_; }
    // Scrolls so that the row of `index` starts at the viewport's leading edge (as far
    // as the range allows), as ScrollTo does for a child.
    void ScrollToIndex(int index);

    void LateUpdate() override { Layout(); }

private:
    struct VirtualRow {
        Handle<GameObject> object;
        int index = -1;
    };
    void ApplyPosition(bool notify);
    void LayoutVirtual();
    float Stride() const { return rowExtent_ + spacing; }
    Vector2 normalized_{0.0f, 1.0f};
    bool virtual_ = false;
    int count_ = 0;
    float rowExtent_ = 0.0f;
    RowMaker make_;
    RowFiller show_;
    std::vector<VirtualRow> rows_;
    std::pair<int, int> built_{0, 0};
};

}  // namespace engine
