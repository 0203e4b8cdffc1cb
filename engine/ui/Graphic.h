#pragma once

#include "engine/render/Color.h"
#include "engine/scene/Component.h"

namespace engine {

// Something drawn in a colour: the base of Image and Text. Its colour is
// multiplied by a tint that selectables (buttons, toggles...) fade between
// their state colours.
class Graphic : public Component {
public:
    Color GetColor() const { return color; }
    void SetColor(Color value);

    // Whether pointer input can hit it.
    bool GetRaycastTarget() const { return raycastTarget; }
    void SetRaycastTarget(bool value) { raycastTarget = value; }
    bool IsRaycastTarget() const override { return raycastTarget; }

    // Fades the tint to target over duration seconds of real time (the
    // time scale does not slow a button). 0, or an inactive graphic: at once.
    void CrossFadeColor(Color target, float duration);
    Color GetTint() const { return tint; }
    // Where the tint is heading (its value once a fade ends).
    Color GetTargetTint() const { return fadeTo; }
    // Colour times tint: what is drawn.
    Color GetDrawColor() const { return color * tint; }

    void OnUpdate() override;

protected:
    Color color = Color::White();
    bool raycastTarget = true;

private:
    Color tint = Color::White();
    Color fadeFrom = Color::White();
    Color fadeTo = Color::White();
    float fadeDuration = 0;
    float fadeElapsed = 0;
    bool fading = false;
};

}  // namespace engine
