/*
 * Checks PaintDisc and PaintShadow by painting into a buffer and comparing whole 32-bit words with
 * a reference computed afresh for each pixel. DiscPixel counts samples inside a circle, while
 * ShadowPixel fades alpha by the distance to a rounded box. Both pack alpha in the top byte and
 * leave the colour unscaled, so a fully transparent pixel must still carry its red, green and
 * blue.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/ShapeMasks.h"
#include "tests/support/CaseRow.h"

namespace engine {
namespace {

// The shapes as plain formulas over every pixel of the square, without the
// shortcuts the renderer takes (one quadrant mirrored, whole pixels found
// inside or outside without sampling them).
uint32_t DiscPixel(int x, int y, int radius, Color32 c) {
    // Sixteen samples, at 0.125, 0.375, 0.625 and 0.875 along each axis. With radius 1, pixel
    // (0,0) has 13 inside, and alpha 255 gives 13 * 255 / 16 = 207, rounded down.
    int inside = 0;
    for (int sy = 0; sy < 4; ++sy) {
        for (int sx = 0; sx < 4; ++sx) {
            const float dx = x + (sx + 0.5f) / 4.0f - radius;
            const float dy = y + (sy + 0.5f) / 4.0f - radius;
            if (dx * dx + dy * dy <= static_cast<float>(radius * radius)) ++inside;
        }
    }
    const auto alpha = static_cast<uint32_t>(inside * c.a / 16);
    return (alpha << 24) | (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b;
}

uint32_t ShadowPixel(int x, int y, int size, int radius, int blur, Color32 c) {
    // The box is the square inset by blur; lo and hi are the corner arcs' centre lines, so between
    // them only the straight edges count.
    const float lo = static_cast<float>(blur) + radius, hi = static_cast<float>(size - blur) - radius;
    const float px = x + 0.5f, py = y + 0.5f;
    const float qx = std::max(lo - px, px - hi), qy = std::max(lo - py, py - hi);
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    // Signed distance to the box's edge, negative inside: the first term acts outside the centre
    // lines, the second between them.
    const float d = std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
    // The fade runs from blur / 2 inside the edge to blur / 2 outside. On the edge d is 0 and t is
    // 0.5, so alpha 64 becomes 32. The max keeps a zero blur from dividing by zero.
    float t = std::clamp((d + blur * 0.5f) / std::max(1.0f, static_cast<float>(blur)), 0.0f, 1.0f);
    t = t * t * (3 - 2 * t);
    const auto alpha = static_cast<uint32_t>(std::lround((1 - t) * c.a));
    return (alpha << 24) | (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b;
}

TEST(ShapeMasksTest, DiscMatchesSamplingEveryPixel) {
    struct Case {
        int radius;
        Color32 color;
    };
    const Case cases[] = {
        {1, {255, 255, 255, 255}},  {2, {10, 20, 30, 255}},     {7, {255, 0, 0, 128}},
        {40, {237, 237, 237, 255}}, {56, {255, 255, 255, 255}}, {301, {50, 60, 70, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::zelvi::testing::CaseRow(cases, c));
        const int size = 2 * c.radius;
        // A pitch wider than the row, as surfaces may have.
        const int stride = size + 3;
        // No case's colour matches the low bytes of this filler, so a pixel left unpainted counts
        // as a mismatch.
        std::vector<uint32_t> pixels(static_cast<size_t>(stride) * size, 0xDEADBEEF);
        // The pitch is in bytes: radius 7 gives 17 pixels, hence 68.
        PaintDisc(pixels.data(), stride * 4, c.radius, c.color);
        int mismatches = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                if (pixels[static_cast<size_t>(y) * stride + x] != DiscPixel(x, y, c.radius, c.color))
                    ++mismatches;
            }
            // Beyond the row nothing is written.
            EXPECT_EQ(pixels[static_cast<size_t>(y) * stride + size], 0xDEADBEEFu);
        }
        EXPECT_EQ(mismatches, 0);
    }
}

TEST(ShapeMasksTest, ShadowMatchesTheDistanceFormulaAtEveryPixel) {
    struct Case {
        int radius, blur;
        Color32 color;
    };
    const Case cases[] = {
        {0, 1, {0, 0, 0, 64}},     {56, 36, {0, 0, 0, 64}}, {20, 30, {0, 0, 0, 255}},
        {3, 12, {40, 10, 90, 77}}, {0, 50, {0, 0, 0, 128}}, {150, 8, {0, 0, 0, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::zelvi::testing::CaseRow(cases, c));
        // The renderer's square: two corners and a straight middle.
        const int size = 2 * (c.radius + c.blur) + 64;
        std::vector<uint32_t> pixels(static_cast<size_t>(size) * size, 0xDEADBEEF);
        PaintShadow(pixels.data(), size * 4, size, c.radius, c.blur, c.color);
        int mismatches = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                if (pixels[static_cast<size_t>(y) * size + x] !=
                    ShadowPixel(x, y, size, c.radius, c.blur, c.color))
                    ++mismatches;
            }
        }
        EXPECT_EQ(mismatches, 0);
    }
    // An odd side has a middle row and column of its own.
    const int size = 31;
    std::vector<uint32_t> pixels(static_cast<size_t>(size) * size, 0xDEADBEEF);
    // Pixel 15 is its own mirror image, since 31 - 1 - 15 = 15.
    PaintShadow(pixels.data(), size * 4, size, 4, 6, {0, 0, 0, 255});
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            ASSERT_EQ(pixels[static_cast<size_t>(y) * size + x],
                      ShadowPixel(x, y, size, 4, 6, {0, 0, 0, 255}))
                << x << "," << y;
}

}  // namespace
}  // namespace engine
