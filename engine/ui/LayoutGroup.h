#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/LayoutSource.h"

namespace engine {

// Where a block of children sits in the free room of a layout group.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

// Overrides what layout groups read from an element, or takes it out of
// their layout altogether. Negative values mean "not set".
class LayoutElement : public Component, public LayoutSource {
public:
    bool GetIgnoreLayout() const { return ignoreLayout; }
    void SetIgnoreLayout(bool value);
    float GetPreferredWidthValue() const { return preferredWidth; }
    void SetPreferredWidth(float value);
    float GetPreferredHeightValue() const { return preferredHeight; }
    void SetPreferredHeight(float value);

    float GetPreferredWidth() const override { return preferredWidth; }
    float GetPreferredHeight(float) const override { return preferredHeight; }
    int GetLayoutPriority() const override { return 1; }

private:
    bool ignoreLayout = false;
    float preferredWidth = -1;
    float preferredHeight = -1;
};

// Places the active children of its element (leaving out those whose
// LayoutElement says ignoreLayout) in the layout pass, before they compute
// their own rectangles. Children get anchors at the parent's top-left.
class LayoutGroup : public Component, public LayoutSource {
public:
    Padding GetPadding() const { return padding; }
    void SetPadding(Padding value);
    TextAnchor GetChildAlignment() const { return childAlignment; }
    void SetChildAlignment(TextAnchor value);

    void OnLayout() override;

protected:
    std::vector<Element*> GetLayoutChildren() const;
    // Fractions of the free room left of / above the block, from the alignment.
    float AlignX() const;
    float AlignY() const;
    virtual void Arrange() = 0;

    Padding padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
};

// Children in one column (vertical) or one row (horizontal).
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float GetSpacing() const { return spacing; }
    void SetSpacing(float value);
    // Control: the group sets the child's size on that axis (its preferred
    // size, or all the room across the flow when force expand is on).
    // Without control the child keeps its own size.
    bool GetChildControlWidth() const { return childControlWidth; }
    void SetChildControlWidth(bool value);
    bool GetChildControlHeight() const { return childControlHeight; }
    void SetChildControlHeight(bool value);
    // Expand: across the flow a controlled child takes the whole room; along
    // the flow the free room is shared out among controlled children.
    bool GetChildForceExpandWidth() const { return childForceExpandWidth; }
    void SetChildForceExpandWidth(bool value);
    bool GetChildForceExpandHeight() const { return childForceExpandHeight; }
    void SetChildForceExpandHeight(bool value);

    float GetPreferredWidth() const override;
    float GetPreferredHeight(float width) const override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : isVertical(vertical) {}
    void Arrange() override;

private:
    // Sizes of each child on both axes as this group would give them.
    void Measure(const std::vector<Element*>& children, float innerWidth, float innerHeight,
                 std::vector<Vec2>& sizes) const;

    bool isVertical;
    float spacing = 0;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = false;
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

// Children in cells of one size, row by row from the top-left.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vec2 GetCellSize() const { return cellSize; }
    void SetCellSize(Vec2 value);
    Vec2 GetSpacing() const { return spacing; }
    void SetSpacing(Vec2 value);
    Constraint GetConstraint() const { return constraint; }
    void SetConstraint(Constraint value, int count = 1);
    int GetConstraintCount() const { return constraintCount; }

    // Columns for n children in a group of that inner width.
    int GetColumnCount(int childCount, float innerWidth) const;

    float GetPreferredWidth() const override;
    float GetPreferredHeight(float width) const override;

protected:
    void Arrange() override;

private:
    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 1;
};

// Sizes its own element to what its layout source (a layout group or a
// text on the same element) prefers, on the axes asked for. The content of a
// scroll view grows with its rows this way.
class ContentSizeFitter : public Component {
public:
    enum class FitMode { Unconstrained, PreferredSize };

    FitMode GetHorizontalFit() const { return horizontalFit; }
    void SetHorizontalFit(FitMode value);
    FitMode GetVerticalFit() const { return verticalFit; }
    void SetVerticalFit(FitMode value);

    // Applies the fit now (layout groups call it before they arrange).
    void Fit();
    void OnLayout() override { Fit(); }

private:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
};

}  // namespace engine
