/*
 * Measures and places UI children in rows, columns and grids, and resizes an element to fit its
 * own content. Preferred sizes are gathered through GetPreferredSize, which can reach nested
 * groups that measure their own children in turn; positions then go out through PlaceInParent. In
 * a layout pass OnLayout lets an active fitter on the same element resize it first, and Arrange
 * then divides up the resulting rectangle. Width is settled before height throughout, because a
 * height may depend on the width it is asked for. The setters only store their value and call
 * MarkDirty.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Element.h"
#include "engine/ui/UiTools.h"

namespace engine {

// Axis 0 asks for a width and ignores the width argument; any other axis asks for the height at
// that width. A negative answer passes the question on to the next source, so a LayoutElement with
// only its height set still lets a lower source give the width. If none answers, the element's
// intended size is used.
float GetPreferredSize(const Element& element, int axis, float width) {
    // The sources are asked from the highest priority down and the first
    // that answers wins, so a LayoutElement's fixed size spares measuring a
    // text or a group below it (a measure may shape a whole text).
    const LayoutSource* sources[16];
    int count = 0;
    for (const auto& c : element.GetAllComponents()) {
        const auto* source = dynamic_cast<const LayoutSource*>(c.get());
        if (source == nullptr || !c->IsEnabled()) continue;
        // Keeps the writes inside the fixed array. The cut comes before the sort, so it goes by
        // component order and not by priority.
        if (count == 16) break;
        sources[count++] = source;
    }
    // The sort is stable, so sources of equal priority are asked in component order.
    std::stable_sort(sources, sources + count, [](const LayoutSource* a, const LayoutSource* b) {
        return a->GetLayoutPriority() > b->GetLayoutPriority();
    });
    for (int i = 0; i < count; ++i) {
        const float v = axis == 0 ? sources[i]->GetPreferredWidth() : sources[i]->GetPreferredHeight(width);
        if (v >= 0) return v;
    }
    const Vec2 size = GetIntendedSize(element);
    return axis == 0 ? size.x : size.y;
}

void LayoutElement::SetIgnoreLayout(bool value) {
    ignoreLayout = value;
    MarkDirty();
}
void LayoutElement::SetPreferredWidth(float value) {
    preferredWidth = value;
    MarkDirty();
}
void LayoutElement::SetPreferredHeight(float value) {
    preferredHeight = value;
    MarkDirty();
}

void LayoutGroup::SetPadding(Padding value) {
    padding = value;
    MarkDirty();
}
void LayoutGroup::SetChildAlignment(TextAnchor value) {
    childAlignment = value;
    MarkDirty();
}

// Relies on TextAnchor listing its values row by row, three to a row. MiddleRight is 5, so 5 % 3 =
// 2 gives 1.0 here and 5 / 3 = 1 gives 0.5 in AlignY.
float LayoutGroup::AlignX() const {
    return (static_cast<int>(childAlignment) % 3) * 0.5f;
}
float LayoutGroup::AlignY() const {
    return (static_cast<int>(childAlignment) / 3) * 0.5f;
}

// Keeps the child order, which becomes the order of placement. An ignoreLayout flag counts only
// while its LayoutElement is enabled. The pointers are borrowed from the element's child list.
std::vector<Element*> LayoutGroup::GetLayoutChildren() const {
    std::vector<Element*> out;
    for (const auto& child : GetElement()->GetChildren()) {
        if (!child->IsActiveSelf() || child->IsDestroyed()) continue;
        if (const auto* le = child->GetComponent<LayoutElement>();
            le && le->IsEnabled() && le->GetIgnoreLayout()) {
            continue;
        }
        out.push_back(child.get());
    }
    return out;
}

// The fit has to come first, because Arrange reads the element's size to work out the free room.
void LayoutGroup::OnLayout() {
    if (auto* fitter = GetElement()->GetComponent<ContentSizeFitter>();
        fitter && fitter->IsActiveAndEnabled()) {
        fitter->Fit();
    }
    Arrange();
}

void HorizontalOrVerticalLayoutGroup::SetSpacing(float value) {
    spacing = value;
    MarkDirty();
}
void HorizontalOrVerticalLayoutGroup::SetChildControlWidth(bool value) {
    childControlWidth = value;
    MarkDirty();
}
void HorizontalOrVerticalLayoutGroup::SetChildControlHeight(bool value) {
    childControlHeight = value;
    MarkDirty();
}
void HorizontalOrVerticalLayoutGroup::SetChildForceExpandWidth(bool value) {
    childForceExpandWidth = value;
    MarkDirty();
}
void HorizontalOrVerticalLayoutGroup::SetChildForceExpandHeight(bool value) {
    childForceExpandHeight = value;
    MarkDirty();
}

// Fills sizes with one entry per child, in the same order, which Arrange relies on when it pairs
// them by index. An infinite inner size means the room is unknown and turns off both filling and
// clamping on that axis. Only the axis across the flow is clamped, so children may run past the
// end along it.
void HorizontalOrVerticalLayoutGroup::Measure(const std::vector<Element*>& children, float innerWidth,
                                              float innerHeight, std::vector<Vec2>& sizes) const {
    sizes.clear();
    const bool finiteW = std::isfinite(innerWidth), finiteH = std::isfinite(innerHeight);
    for (Element* child : children) {
        const Vec2 own = GetIntendedSize(*child);
        float w = own.x;
        if (childControlWidth) {
            w = GetPreferredSize(*child, 0, 0);
            // Across a column, force expand fills the room.
            if (isVertical && childForceExpandWidth && finiteW) w = innerWidth;
            if (isVertical && finiteW) w = std::min(w, innerWidth);
        }
        float h = own.y;
        if (childControlHeight) {
            // Uses the width just settled, so a child narrowed to its column is asked for its
            // height at that narrower width.
            h = GetPreferredSize(*child, 1, w);
            if (!isVertical && childForceExpandHeight && finiteH) h = innerHeight;
            if (!isVertical && finiteH) h = std::min(h, innerHeight);
        }
        sizes.push_back({w, h});
    }
}

float HorizontalOrVerticalLayoutGroup::GetPreferredWidth() const {
    const auto children = GetLayoutChildren();
    std::vector<Vec2> sizes;
    Measure(children, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(), sizes);
    float total = 0;
    for (const Vec2& s : sizes) total = isVertical ? std::max(total, s.x) : total + s.x;
    // The empty check matters: size() is unsigned, and 0 - 1 would wrap to a huge count. Three
    // children 50 wide with spacing 10 and side padding of 5 give 150 + 20 + 10 = 180.
    if (!isVertical && !sizes.empty()) total += spacing * (sizes.size() - 1);
    return total + padding.left + padding.right;
}

float HorizontalOrVerticalLayoutGroup::GetPreferredHeight(float width) const {
    const auto children = GetLayoutChildren();
    std::vector<Vec2> sizes;
    // A width of zero or less means no width is known yet, so children are measured without a
    // limit.
    const float inner =
        width > 0 ? width - padding.left - padding.right : std::numeric_limits<float>::infinity();
    Measure(children, inner, std::numeric_limits<float>::infinity(), sizes);
    float total = 0;
    for (const Vec2& s : sizes) total = isVertical ? total + s.y : std::max(total, s.y);
    if (isVertical && !sizes.empty()) total += spacing * (sizes.size() - 1);
    return total + padding.top + padding.bottom;
}

void HorizontalOrVerticalLayoutGroup::Arrange() {
    const auto children = GetLayoutChildren();
    const Vec2 size = GetRectTransform().GetSize();
    const float innerW = std::max(0.0f, size.x - padding.left - padding.right);
    const float innerH = std::max(0.0f, size.y - padding.top - padding.bottom);
    std::vector<Vec2> sizes;
    Measure(children, innerW, innerH, sizes);
    const int n = static_cast<int>(children.size());
    if (n == 0) return;

    // Along the flow: share free room among controlled children on demand.
    const int flow = isVertical ? 1 : 0;
    const float room = isVertical ? innerH : innerW;
    float used = spacing * (n - 1);
    for (const Vec2& s : sizes) used += flow == 1 ? s.y : s.x;
    const bool expand = isVertical ? (childForceExpandHeight && childControlHeight)
                                   : (childForceExpandWidth && childControlWidth);
    // With room 320, three children 50 wide and spacing 10, used is 170, so each child gains 150 /
    // 3 = 50 and the row fills exactly. Setting used to room then leaves the alignment nothing to
    // shift. Children that already overflow are not shrunk.
    if (expand && used < room) {
        const float extra = (room - used) / n;
        for (Vec2& s : sizes) (flow == 1 ? s.y : s.x) += extra;
        used = room;
    }
    float cursor =
        (isVertical ? padding.top + (innerH - used) * AlignY() : padding.left + (innerW - used) * AlignX());
    for (int i = 0; i < n; ++i) {
        const Vec2 s = sizes[i];
        float x, y;
        if (isVertical) {
            x = padding.left + (innerW - s.x) * AlignX();
            y = cursor;
            cursor += s.y + spacing;
        } else {
            x = cursor;
            y = padding.top + (innerH - s.y) * AlignY();
            cursor += s.x + spacing;
        }
        PlaceInParent(*children[i], x, y, s.x, s.y);
    }
}

void GridLayoutGroup::SetCellSize(Vec2 value) {
    cellSize = value;
    MarkDirty();
}
void GridLayoutGroup::SetSpacing(Vec2 value) {
    spacing = value;
    MarkDirty();
}
void GridLayoutGroup::SetConstraint(Constraint value, int count) {
    constraint = value;
    // GetColumnCount divides by this count, so it must be at least 1.
    constraintCount = std::max(1, count);
    MarkDirty();
}

int GridLayoutGroup::GetColumnCount(int childCount, float innerWidth) const {
    if (childCount <= 0) return 1;
    switch (constraint) {
        case Constraint::FixedColumnCount:
            return constraintCount;
        case Constraint::FixedRowCount:
            // Rounds up so that the children fit in the given rows: 7 children in 3 rows need (7 +
            // 2) / 3 = 3 columns.
            return std::max(1, (childCount + constraintCount - 1) / constraintCount);
        case Constraint::Flexible:
            break;
    }
    if (!std::isfinite(innerWidth)) return childCount;
    // n columns need only n - 1 gaps, so one spacing is added to the width before dividing: width
    // 320, cells of 100 and spacing 10 give 330 / 110 = 3. The small term keeps a rounding error
    // from losing a column that fits exactly.
    const int fit = static_cast<int>(std::floor((innerWidth + spacing.x + 1e-3f) / (cellSize.x + spacing.x)));
    return std::clamp(fit, 1, childCount);
}

float GridLayoutGroup::GetPreferredWidth() const {
    const int n = static_cast<int>(GetLayoutChildren().size());
    // A flexible grid asks for the width of a single row holding all its children. An empty grid
    // still asks for at least one cell of width, while its preferred height is the padding alone.
    const int columns = constraint == Constraint::Flexible ? std::max(1, n) : GetColumnCount(n, 0);
    return padding.left + padding.right + columns * cellSize.x + std::max(0, columns - 1) * spacing.x;
}

float GridLayoutGroup::GetPreferredHeight(float width) const {
    const int n = static_cast<int>(GetLayoutChildren().size());
    if (n == 0) return padding.top + padding.bottom;
    const float inner = width > 0 ? width - padding.left - padding.right
                                  : GetRectTransform().GetSize().x - padding.left - padding.right;
    const int columns = GetColumnCount(n, inner);
    const int rows = (n + columns - 1) / columns;
    return padding.top + padding.bottom + rows * cellSize.y + (rows - 1) * spacing.y;
}

void GridLayoutGroup::Arrange() {
    const auto children = GetLayoutChildren();
    const int n = static_cast<int>(children.size());
    if (n == 0) return;
    const Vec2 size = GetRectTransform().GetSize();
    const float innerW = size.x - padding.left - padding.right;
    const float innerH = size.y - padding.top - padding.bottom;
    const int columns = GetColumnCount(n, innerW);
    const int rows = (n + columns - 1) / columns;
    // A fixed column count may exceed the number of children. Counting only the occupied columns
    // aligns the visible block, not the empty cells beside it.
    const int usedColumns = std::min(columns, n);
    const float blockW = usedColumns * cellSize.x + (usedColumns - 1) * spacing.x;
    const float blockH = rows * cellSize.y + (rows - 1) * spacing.y;
    const float x0 = padding.left + (innerW - blockW) * AlignX();
    const float y0 = padding.top + (innerH - blockH) * AlignY();
    for (int i = 0; i < n; ++i) {
        // Cells fill row by row under a fixed row count too, so fewer rows may be used: 5 children
        // with 4 rows get 2 columns and fill 3 rows.
        const int col = i % columns, row = i / columns;
        PlaceInParent(*children[i], x0 + col * (cellSize.x + spacing.x), y0 + row * (cellSize.y + spacing.y),
                      cellSize.x, cellSize.y);
    }
}

void ContentSizeFitter::SetHorizontalFit(FitMode value) {
    horizontalFit = value;
    MarkDirty();
}
void ContentSizeFitter::SetVerticalFit(FitMode value) {
    verticalFit = value;
    MarkDirty();
}

void ContentSizeFitter::Fit() {
    Element& self = *GetElement();
    RectTransform& rt = self.GetRectTransform();
    // Grow or shrink around the pivot, whatever the anchors are.
    const auto resize = [&](int axis, float wanted) {
        const Vec2 size = rt.GetSize();
        const float current = axis == 0 ? size.x : size.y;
        const float d = wanted - current;
        // Skips differences too small to matter, so an element that already fits is left
        // untouched.
        if (std::abs(d) < 1e-3f) return;
        Vec2 min = rt.GetOffsetMin(), max = rt.GetOffsetMax();
        // The change is split by the pivot: growing by 40 with a pivot of 0.25 moves the min edge
        // by -10 and the max edge by 30, so the pivot point stays put.
        const float pivot = axis == 0 ? rt.GetPivot().x : rt.GetPivot().y;
        (axis == 0 ? min.x : min.y) -= d * pivot;
        (axis == 0 ? max.x : max.y) += d * (1 - pivot);
        rt.SetOffsets(min, max);
        // Brings the rectangle up to date at once, since the vertical fit below reads the width
        // that the horizontal fit has just set.
        RecomputeRect(self);
    };
    if (horizontalFit == FitMode::PreferredSize) resize(0, std::max(0.0f, GetPreferredSize(self, 0, 0)));
    if (verticalFit == FitMode::PreferredSize) {
        resize(1, std::max(0.0f, GetPreferredSize(self, 1, rt.GetSize().x)));
    }
}

}  // namespace engine
