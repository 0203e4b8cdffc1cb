/*
 * Builds a template's subtree under a parent, skipping an empty function, whose call would throw.
 */
#include "engine/scene/Template.h"

namespace engine {

Element* Instantiate(const Template& builder, Element& parent) {
    if (!builder) return nullptr;
    BuildScope scope;
    return builder(parent);
}

}  // namespace engine
