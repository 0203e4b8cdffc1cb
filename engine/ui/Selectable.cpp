/*
 * Works out a control's state from a few flags and fades its target graphic to the matching
 * colour. Pointer events and setters change the flags, then call UpdateTransition, which derives
 * the state afresh. The selection is one pointer shared by all selectables, so whatever ends a
 * control's life or use must clear it.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/Element.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {
Selectable* selected = nullptr;
}

Selectable::~Selectable() {
    // Keeps the shared pointer from outliving the object.
    if (selected == this) selected = nullptr;
}

void Selectable::SetInteractable(bool value) {
    if (interactable == value) return;
    interactable = value;
    if (!interactable) {
        // A press or selection does not survive disabling, but pointerInside is kept, so a control
        // enabled again under the mouse shows as highlighted.
        pressed = false;
        if (selected == this) selected = nullptr;
    }
    UpdateTransition(false);
}

void Selectable::SetColors(const ColorBlock& value) {
    colors = value;
    UpdateTransition(true);
}

void Selectable::SetTargetGraphic(Graphic* value) {
    targetGraphic = value;
    UpdateTransition(true);
}

// The order of the tests is the priority. A control just released with the mouse still over it is
// Selected, not Highlighted.
Selectable::SelectionState Selectable::GetCurrentSelectionState() const {
    if (!interactable) return SelectionState::Disabled;
    if (pressed) return SelectionState::Pressed;
    if (selected == this) return SelectionState::Selected;
    if (pointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

Color Selectable::GetStateColor(SelectionState state) const {
    Color c = colors.normalColor;
    switch (state) {
        case SelectionState::Normal:
            c = colors.normalColor;
            break;
        case SelectionState::Highlighted:
            c = colors.highlightedColor;
            break;
        case SelectionState::Pressed:
            c = colors.pressedColor;
            break;
        case SelectionState::Selected:
            c = colors.selectedColor;
            break;
        case SelectionState::Disabled:
            c = colors.disabledColor;
            break;
    }
    return c * colors.colorMultiplier;
}

Selectable* Selectable::GetSelected() {
    return selected;
}

void Selectable::Select() {
    if (selected == this) return;
    Selectable* previous = selected;
    // Must change before the two re-tints, since each reads it to find its state.
    selected = this;
    if (previous != nullptr) previous->UpdateTransition(false);
    UpdateTransition(false);
}

void Selectable::ClearSelection() {
    Selectable* previous = selected;
    selected = nullptr;
    if (previous != nullptr) previous->UpdateTransition(false);
}

// Without a target graphic the state still changes; it just isn't shown.
void Selectable::UpdateTransition(bool instant) {
    if (targetGraphic == nullptr) return;
    targetGraphic->CrossFadeColor(GetStateColor(GetCurrentSelectionState()),
                                  instant ? 0 : colors.fadeDuration);
}

void Selectable::OnCreate() {
    UpdateTransition(true);
}
void Selectable::OnEnable() {
    UpdateTransition(true);
}

// Forgets the pointer as well, so the control does not come back pressed or highlighted from
// before.
void Selectable::OnDisable() {
    pressed = false;
    pointerInside = false;
    if (selected == this) selected = nullptr;
    UpdateTransition(true);
}

void Selectable::OnDestroy() {
    if (selected == this) selected = nullptr;
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!interactable || !IsActiveAndEnabled()) return;
    pressed = true;
    Select();
    // Needed even after Select, which returns early when this control is already selected and so
    // would not show the press.
    UpdateTransition(false);
}

void Selectable::OnPointerUp(PointerEventData&) {
    // Ignores a release whose press was refused, or was dropped by disabling meanwhile.
    if (!pressed) return;
    pressed = false;
    UpdateTransition(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    // Recorded even while not interactable, so the state is right once it is enabled.
    pointerInside = true;
    UpdateTransition(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside = false;
    UpdateTransition(false);
}

}  // namespace engine
