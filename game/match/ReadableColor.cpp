#include "game/match/ReadableColor.h"

#include <algorithm>
#include <cmath>

namespace zelvi {

namespace {

float Linear(float channel) {
    const float c = std::clamp(channel, 0.0f, 1.0f);
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

// t = 0 is the colour itself, t = 1 the end point (black or white).
engine::Color Towards(const engine::Color& color, bool lighten, float t) {
    const auto step = [&](float c) { return lighten ? c + (1.0f - c) * t : c * (1.0f - t); };
    return {step(color.r), step(color.g), step(color.b), color.a};
}

}  // namespace

float RelativeLuminance(const engine::Color& color) {
    return 0.2126f * Linear(color.r) + 0.7152f * Linear(color.g) + 0.0722f * Linear(color.b);
}

float ContrastRatio(const engine::Color& a, const engine::Color& b) {
    const float la = RelativeLuminance(a), lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

engine::Color ReadableColor(const engine::Color& color, const engine::Color& surface, float minContrast) {
    if (ContrastRatio(color, surface) >= minContrast) return color;
    // Black gives the most contrast on a light surface, white on a dark one.
    const bool lighten =
        ContrastRatio(engine::Color::White(), surface) > ContrastRatio(engine::Color::Black(), surface);
    // Contrast grows steadily along the way, so halving finds the smallest
    // step; 24 halvings are far finer than a byte of colour. The goal is a
    // hair above the minimum, so the colour still reaches it once the
    // renderer has rounded it to bytes.
    const float goal = minContrast + 0.02f;
    float low = 0.0f, high = 1.0f;
    for (int i = 0; i < 24; ++i) {
        const float mid = (low + high) / 2;
        if (ContrastRatio(Towards(color, lighten, mid), surface) >= goal)
            high = mid;
        else
            low = mid;
    }
    // The renderer rounds each channel to a byte, which can cost a little
    // contrast; step on until the colour as drawn reaches the minimum.
    const auto drawn = [](const engine::Color& c) { return engine::Color::FromColor32(c.ToColor32()); };
    while (high < 1.0f && ContrastRatio(drawn(Towards(color, lighten, high)), surface) < minContrast)
        high = std::min(1.0f, high + 1.0f / 512);
    return Towards(color, lighten, high);
}

engine::Color TextColorOn(const engine::Color& fill, const engine::Color& dark) {
    // Judged on the fill as drawn, in bytes, so the choice is the same for
    // a colour and its stored form.
    const engine::Color drawn = engine::Color::FromColor32(fill.ToColor32());
    const engine::Color white = engine::Color::White();
    if (ContrastRatio(white, drawn) >= MIN_READABLE_CONTRAST) return white;
    if (ContrastRatio(dark, drawn) >= MIN_READABLE_CONTRAST) return dark;
    // Between the two, whichever of white and black reads better.
    return ContrastRatio(white, drawn) >= ContrastRatio(engine::Color::Black(), drawn)
               ? white
               : engine::Color::Black();
}

}  // namespace zelvi
