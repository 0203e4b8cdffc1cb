#pragma once

#include <cstdint>

namespace engine {

// A byte colour: what textures, surfaces and screenshots hold.
struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 255;

    friend bool operator==(const Color32&, const Color32&) = default;
};

// A float colour, four components in 0..1. Widgets keep their colours in this
// form so that tints can be multiplied and faded without rounding on the way.
struct Color {
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 1.0f;

    // Two colours are equal when they are indistinguishable: the squared
    // distance of their (r, g, b, a) vectors is below 1e-10.
    friend bool operator==(const Color& x, const Color& y) {
        const float dr = x.r - y.r, dg = x.g - y.g, db = x.b - y.b, da = x.a - y.a;
        return dr * dr + dg * dg + db * db + da * da < 1e-10f;
    }

    Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    Color operator*(float k) const { return {r * k, g * k, b * k, a * k}; }
    Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }

    // Each component clamped to 0..1 and rounded to the nearest byte.
    Color32 ToColor32() const;
    static Color FromColor32(Color32 c);

    // Linear blend, t clamped to 0..1.
    static Color Lerp(const Color& from, const Color& to, float t);

    // "RRGGBB" or "RRGGBBAA", with or without a leading '#', upper or lower
    // case. Returns false (and leaves out untouched) for anything else.
    static bool ParseHex(const char* text, Color& out);
    // Eight upper-case hexadecimal digits, RRGGBBAA.
    static void ToHex8(const Color& c, char out[9]);
};

}  // namespace engine
