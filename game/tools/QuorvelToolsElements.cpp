// The screen element helpers of QuorvelTools: they need the scene tree, so
// they live with the screen code rather than with the plain utilities.
#include <vector>

#include "engine/scene/Element.h"
#include "game/tools/QuorvelTools.h"

namespace zelvi {

void QuorvelTools::ShuffleChildren(engine::Element* parent) {
    if (!parent) return;
    std::vector<engine::Element*> order;
    order.reserve(parent->GetChildCount());
    for (const auto& child : parent->GetChildren()) order.push_back(child.get());
    Shuffle(order);
    for (std::size_t i = 0; i < order.size(); ++i) order[i]->SetSiblingIndex(static_cast<int>(i));
}

void QuorvelTools::DeleteAllChildren(engine::Element* parent) {
    DeleteAllChildren(parent, false);
}

void QuorvelTools::DeleteAllChildren(engine::Element* parent, bool setInactiveBeforeDestroy) {
    if (!parent) return;
    // Collected first: hiding a child runs its components' OnDisable, which
    // may touch the parent's children.
    std::vector<engine::ElementRef> children;
    children.reserve(parent->GetChildCount());
    for (const auto& child : parent->GetChildren()) children.emplace_back(child.get());
    for (const auto& ref : children) {
        engine::Element* child = ref.Get();
        if (!child) continue;
        if (setInactiveBeforeDestroy) child->SetActive(false);
        child->Destroy();
    }
}

}  // namespace zelvi
