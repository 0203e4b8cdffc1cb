#include "engine/ui/Button.h"

namespace engine {

void Button::Press() {
    if (!IsActiveAndEnabled() || !interactable) return;
    // Copied first: the handler may replace or destroy this button's
    // callback (a screen change).
    auto handler = onClick;
    if (handler) handler();
}

void Button::OnPointerClick(PointerEventData&) {
    Press();
}

std::string Button::Describe() const {
    return interactable ? "[Button on]" : "[Button off]";
}

}  // namespace engine
