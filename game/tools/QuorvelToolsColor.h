#pragma once

#include <string>
#include <vector>

#include "engine/render/Color.h"

namespace zelvi {

// Colours and their hexadecimal strings: "RRGGBB" for float colours,
// "RRGGBBAA" for byte colours, written in upper case, read in either case.
class QuorvelColorTools {
public:
    // (R/255, G/255, B/255, 1) from the first six characters; (0, 0, 0, 0)
    // for fewer than six characters or a non-hexadecimal one among them.
    static engine::Color StringToColor(const std::string& hex);
    // Each channel as the byte (channel * 255) truncated toward zero (out of
    // range values wrap modulo 256); alpha is not written.
    static std::string ColorToString(const engine::Color& color);
    // Bytes from the first eight characters; all four 0 for fewer than eight
    // or a non-hexadecimal one among them.
    static engine::Color32 StringToColor32(const std::string& hex);
    static std::string Color32ToString(const engine::Color32& color);
    static engine::Color32 ColorToColor32(const engine::Color& color, std::uint8_t alpha);
    // The byte alpha is not carried over: the result is opaque.
    static engine::Color Color32ToColor(const engine::Color32& color);
    static bool Color32Is0000(const engine::Color32& color);
    static bool IsSameColor(const engine::Color& color, const std::string& colorName);
    static bool IsSameColor(const engine::Color32& color, const std::string& colorName);
    // White or black, whichever reads better on the background, by relative
    // luminance; cached per exact string for the whole process.
    static engine::Color GetContrastColor(const std::string& backgroundColorName);
    // First index whose colour is within a squared distance of 1e-10, or -1.
    static int GetColorIndex(const engine::Color& color, const std::vector<engine::Color>& colorList);

    static engine::Color GetColor(int r, int g, int b);
    // The number of cached contrast colours (for tests and benchmarks).
    static std::size_t GetContrastCacheSize();

private:
    static engine::Color GetSuitableContrastedColor(const engine::Color& background);
};

}  // namespace zelvi
