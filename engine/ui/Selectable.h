#pragma once

#include "engine/input/PointerEvents.h"
#include "engine/render/Color.h"
#include "engine/scene/Component.h"

namespace engine {

class Graphic;

// The colours a selectable tints its target graphic with, by state.
struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor = {0.96f, 0.96f, 0.96f, 1};
    Color pressedColor = {0.78f, 0.78f, 0.78f, 1};
    Color selectedColor = {0.96f, 0.96f, 0.96f, 1};
    Color disabledColor = {0.78f, 0.78f, 0.78f, 0.5f};
    // Every state colour is multiplied by this (1..5 brightens).
    float colorMultiplier = 1;
    // Seconds a change of state takes to fade, real time.
    float fadeDuration = 0.1f;

    friend bool operator==(const ColorBlock&, const ColorBlock&) = default;
};

// The base of every control the user can operate: interactable flag, state
// (normal, highlighted under the mouse, pressed, selected after a press,
// disabled) and the colour tint of a target graphic. One selectable is
// "selected" at a time: the last one pressed.
class Selectable : public Component,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler {
public:
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    ~Selectable() override;

    bool IsInteractable() const { return interactable; }
    void SetInteractable(bool value);
    const ColorBlock& GetColors() const { return colors; }
    void SetColors(const ColorBlock& value);
    Graphic* GetTargetGraphic() const { return targetGraphic; }
    void SetTargetGraphic(Graphic* value);

    SelectionState GetCurrentSelectionState() const;
    // The colour the target is tinted with in that state (multiplier
    // applied).
    Color GetStateColor(SelectionState state) const;

    static Selectable* GetSelected();
    void Select();
    static void ClearSelection();
    bool IsPressed() const { return pressed; }
    bool IsPointerInside() const { return pointerInside; }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;

protected:
    // Re-tints the target for the current state.
    void UpdateTransition(bool instant);

    bool interactable = true;

private:
    ColorBlock colors;
    Graphic* targetGraphic = nullptr;
    bool pressed = false;
    bool pointerInside = false;
};

}  // namespace engine
