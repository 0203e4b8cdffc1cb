#include "engine/render/ShapeMasks.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

uint32_t* Row(uint32_t* pixels, int pitch, int y) {
    return reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(pixels) +
                                       static_cast<std::ptrdiff_t>(y) * pitch);
}

uint32_t Pixel(Color32 c, uint32_t alpha) {
    return (alpha << 24) | (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b;
}

// Both shapes are symmetric about the square's middle lines, and every
// coordinate below is an integer plus a multiple of 1/8, exact in a float:
// a pixel and its mirror images compute the same value, so one quadrant is
// computed and copied into the other three.
// The quadrant is the first (size + 1) / 2 rows and columns: an odd side's
// middle row and column are computed, not copied.
void MirrorQuadrant(uint32_t* pixels, int pitch, int size) {
    for (int y = 0; y < (size + 1) / 2; ++y) {
        uint32_t* row = Row(pixels, pitch, y);
        for (int x = 0; x < size / 2; ++x) row[size - 1 - x] = row[x];
        if (y < size / 2) std::copy(row, row + size, Row(pixels, pitch, size - 1 - y));
    }
}

}  // namespace

void PaintDisc(uint32_t* pixels, int pitch, int radius, Color32 color) {
    if (radius <= 0) return;
    const int size = radius * 2;
    const float r2 = static_cast<float>(radius * radius);
    // Offsets of the four samples along one axis inside a pixel.
    const float at[4] = {0.125f, 0.375f, 0.625f, 0.875f};
    for (int y = 0; y < radius; ++y) {
        uint32_t* row = Row(pixels, pitch, y);
        // In the upper-left quadrant the first sample of a pixel is the
        // farthest from the centre and the last the nearest, along each axis.
        const float farY = y + at[0] - radius, nearY = y + at[3] - radius;
        for (int x = 0; x < radius; ++x) {
            const float farX = x + at[0] - radius, nearX = x + at[3] - radius;
            int inside;
            if (farX * farX + farY * farY <= r2) {
                inside = 16;  // the farthest sample is in: all are
            } else if (nearX * nearX + nearY * nearY > r2) {
                inside = 0;  // the nearest is out: all are
            } else {
                inside = 0;
                for (float sy : at) {
                    for (float sx : at) {
                        const float dx = x + sx - radius;
                        const float dy = y + sy - radius;
                        if (dx * dx + dy * dy <= r2) ++inside;
                    }
                }
            }
            row[x] = Pixel(color, static_cast<uint32_t>(inside * color.a / 16));
        }
    }
    MirrorQuadrant(pixels, pitch, size);
}

void PaintShadow(uint32_t* pixels, int pitch, int size, int radius, int blur, Color32 color) {
    if (size <= 0) return;
    const float lo = static_cast<float>(blur) + radius, hi = static_cast<float>(size - blur) - radius;
    const float fade = std::max(1.0f, static_cast<float>(blur));
    const int half = (size + 1) / 2;
    for (int y = 0; y < half; ++y) {
        uint32_t* row = Row(pixels, pitch, y);
        for (int x = 0; x < half; ++x) {
            // Signed distance from the rounded rectangle's edge, negative inside.
            const float px = x + 0.5f, py = y + 0.5f;
            const float qx = std::max(lo - px, px - hi), qy = std::max(lo - py, py - hi);
            const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
            const float d = std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
            // Smoothstep from full half a blur inside the edge to nothing half
            // a blur outside it.
            float t = std::clamp((d + blur * 0.5f) / fade, 0.0f, 1.0f);
            t = t * t * (3 - 2 * t);
            row[x] = Pixel(color, static_cast<uint32_t>(std::lround((1 - t) * color.a)));
        }
    }
    MirrorQuadrant(pixels, pitch, size);
}

}  // namespace engine
