/*
 * Holds the palette of player colours and the order in which they are offered, and measures how
 * far apart or how dull colours are. Measuring goes through OKLab, where distances come close to
 * what the eye sees. The lists are built at first use and then shared, so callers get references
 * that stay valid.
 */
#include "game/model/Colors.h"

#include <cmath>

#include "game/tools/QuorvelToolsColor.h"

namespace zelvi {

const std::vector<engine::Color>& Colors::GetPlayerColors() {
    static const std::vector<engine::Color> colors = [] {
        static constexpr const char* PALETTE[NUM_PLAYER_COLORS] = {
            "CB0073", "FD3700", "894B9D", "006711", "009898", "00B050", "EA002D", "0F4FA7",
            "FD8900", "884C00", "DD615C", "A0BC00", "5a32c0", "ACB06A", "00E9B5", "666666",
            "000ad3", "ff55d1", "ecd900", "2dd600", "8d2020", "514240",
        };
        std::vector<engine::Color> list;
        list.reserve(NUM_PLAYER_COLORS);
        for (const char* hex : PALETTE) list.push_back(QuorvelColorTools::StringToColor(hex));
        return list;
    }();
    return colors;
}

namespace {

struct Oklab {
    float l, a, b;
};

float Linear(float c) {
    // Undoes the sRGB curve, since the matrices need linear light: 0.5 becomes about 0.21. Near
    // black the curve is a straight line.
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

// sRGB to OKLab, with the matrices OKLab is defined by.
Oklab ToOklab(const engine::Color& color) {
    const float r = Linear(color.r), g = Linear(color.g), b = Linear(color.b);
    const float l = std::cbrt(0.4122214708f * r + 0.5363325363f * g + 0.0514459929f * b);
    const float m = std::cbrt(0.2119034982f * r + 0.6806995451f * g + 0.1073969566f * b);
    const float s = std::cbrt(0.0883024619f * r + 0.2817188376f * g + 0.6299787005f * b);
    return {0.2104542553f * l + 0.7936177850f * m - 0.0040720468f * s,
            1.9779984951f * l - 2.4285922050f * m + 0.4505937099f * s,
            0.0259040371f * l + 0.7827717662f * m - 0.8086757660f * s};
}

}  // namespace

float Colors::OklabDistance(const engine::Color& a, const engine::Color& b) {
    const Oklab x = ToOklab(a), y = ToOklab(b);
    return std::sqrt((x.l - y.l) * (x.l - y.l) + (x.a - y.a) * (x.a - y.a) + (x.b - y.b) * (x.b - y.b));
}

bool Colors::IsDull(const engine::Color& color) {
    const Oklab c = ToOklab(color);
    // Distance from the grey axis, where a and b are both about 0. Lightness plays no part, so a
    // pale and a dark grey are equally dull.
    return std::hypot(c.a, c.b) < DULL_CHROMA;
}

// Positions in GetPlayerColors, each of 0 to 21 exactly once. A colour added to the palette needs
// its position here too, or it is missing from the display order.
const std::vector<int>& Colors::GetDisplayOrder() {
    // Chosen so that the smallest OKLab distance between neighbours is as
    // large as the palette allows (0.29; the palette's two closest colours,
    // FD3700 and EA002D, are 0.07 apart). Dull: 13 ACB06A, 15 666666,
    // 21 514240.
    static const std::vector<int> order = {0, 4, 1, 14, 9, 16, 20, 18, 12, 19, 10,
                                           5, 2, 3, 8,  7, 6,  13, 17, 15, 11, 21};
    return order;
}

const std::vector<engine::Color>& Colors::GetPlayerColorsInDisplayOrder() {
    static const std::vector<engine::Color> colors = [] {
        std::vector<engine::Color> list;
        // The second entry, 4, picks 009898. The palette itself keeps its order, so positions in
        // it do not depend on how the colours are shown.
        for (int index : GetDisplayOrder()) list.push_back(GetPlayerColors()[index]);
        return list;
    }();
    return colors;
}

}  // namespace zelvi
