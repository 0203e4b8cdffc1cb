#pragma once

#include <string>

#include "engine/render/Color.h"
#include "engine/scene/Element.h"

namespace engine {

// Recomputes an element's rectangle right away from its parent's last
// layout, for components that change their own size in the layout pass
// (canvas scaler, content size fitter) before the children are placed.
void RecomputeRect(Element& element);

// Lays out an element's subtree at once, from its parent's last layout, as
// the next layout pass would: for code that adds rows and must scroll to
// them (or measure them) in the same frame.
void LayoutNow(Element& element);

// Places an element at (x, y, w, h) in its parent's rectangle, measured from
// the parent's top-left corner, touching nothing when it is already there (so
// a settled layout does not keep asking for frames).
void PlaceInParent(Element& element, float x, float y, float w, float h);

// The size an element's rectangle will have in the coming layout pass:
// its anchors' span of the parent's current size plus its size delta. Unlike
// GetSize() it already sees changes made since the last pass (a layout
// group measures its children before they are laid out).
Vec2 GetIntendedSize(const Element& element);

// "#RRGGBBAA" for Describe() texts.
std::string DescribeColor(const Color& c);
// A text quoted for Describe(): in double quotes, with \" \\ and \n escaped.
std::string QuoteForDescribe(const std::string& text);

}  // namespace engine
