#pragma once

#include <functional>

#include "engine/ui/Selectable.h"

namespace engine {

// A selectable that runs onClick when tapped (pressed and released on it
// without dragging) while interactable.
class Button : public Selectable, public PointerClickHandler {
public:
    std::function<void()> onClick;

    // As if tapped: runs onClick when active and interactable (keyboard
    // shortcuts, scripts).
    void Press();

    void OnPointerClick(PointerEventData& data) override;
    std::string Describe() const override;
};

}  // namespace engine
