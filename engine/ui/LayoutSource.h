#pragma once

namespace engine {

class Element;

// What a component tells layout groups and size fitters about the size its
// element would like, in its parent's layout units. Negative: no opinion.
class LayoutSource {
public:
    virtual ~LayoutSource() = default;
    virtual float GetPreferredWidth() const = 0;
    // The height the element wants when it is given that width (texts wrap).
    virtual float GetPreferredHeight(float width) const = 0;
    // Higher wins when an element has several sources.
    virtual int GetLayoutPriority() const { return 0; }
};

// The preferred size of an element along an axis (0 = width, 1 = height):
// the answer of its highest-priority layout source, else its current size.
// For the height, width is the width it will be given.
float GetPreferredSize(const Element& element, int axis, float width);

}  // namespace engine
