#pragma once

#include <functional>

#include "engine/scene/Element.h"

namespace engine {

// A template: a builder that makes a fresh subtree under a parent and returns
// its root. Copies are independent; an empty function is "no template set".
using Template = std::function<Element*(Element& parent)>;

// Runs the template inside a BuildScope, so the new components hear OnCreate
// after the whole subtree exists. A copy placed this way keeps scale 1.
// nullptr when the template is empty or made nothing.
Element* Instantiate(const Template& builder, Element& parent);

}  // namespace engine
