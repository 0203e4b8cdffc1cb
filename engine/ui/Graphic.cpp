/*
 * Fades a graphic's tint over several frames. CrossFadeColor() records both ends and requests a
 * frame; OnUpdate() then moves the tint and requests another until the fade is over.
 */
#include "engine/ui/Graphic.h"

#include "engine/time/Time.h"

namespace engine {

void Graphic::SetColor(Color value) {
    if (value == color) return;
    color = value;
    MarkDirty();
}

void Graphic::CrossFadeColor(Color target, float duration) {
    if (duration <= 0 || !IsActiveAndEnabled()) {
        fadeTo = target;
        fading = false;
        if (!(tint == target)) {
            tint = target;
            MarkDirty();
        }
        return;
    }
    // Already there, or already on the way: nothing to restart.
    if (target == fadeTo && (fading || target == tint)) return;
    fadeTo = target;
    // Starts from the tint as it stands, so a fade redirected halfway does not jump.
    fadeFrom = tint;
    fadeDuration = duration;
    fadeElapsed = 0;
    fading = true;
    Time::RequestFrame();
}

void Graphic::OnUpdate() {
    if (!fading) return;
    fadeElapsed += Time::UnscaledDeltaTime();
    const float t = fadeElapsed / fadeDuration;
    // Ends on fadeTo itself, so a long last frame cannot overshoot.
    if (t >= 1) {
        tint = fadeTo;
        fading = false;
    } else {
        tint = Color::Lerp(fadeFrom, fadeTo, t);
        Time::RequestFrame();
    }
    MarkDirty();
}

}  // namespace engine
