/*
 * Stores a picture top row first while callers count y from the bottom. GetPixel and SetPixel turn
 * y over, and bilinear sampling reaches the pixels through TexelWrapped and then GetPixel, so it
 * needs no row arithmetic of its own.
 */
#include "game/device/PixelTexture.h"

#include <algorithm>
#include <cmath>

namespace zelvi {

// Members initialise in declaration order, so pixels must stay declared after width and height,
// whose clamped values size it.
PixelTexture::PixelTexture(int requestedWidth, int requestedHeight)
    : width(std::max(requestedWidth, 0)),
      height(std::max(requestedHeight, 0)),
      pixels(static_cast<std::size_t>(this->width) * static_cast<std::size_t>(this->height)) {}

PixelColor PixelTexture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {};
    // With height 4, y = 0 reads stored row 3.
    return pixels[static_cast<std::size_t>(height - 1 - y) * width + x];
}

void PixelTexture::SetPixel(int x, int y, PixelColor color) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    pixels[static_cast<std::size_t>(height - 1 - y) * width + x] = color;
}

// Needs a non-empty picture, which GetPixelBilinear checks first: a zero side would divide by zero
// below.
PixelColor PixelTexture::TexelWrapped(int x, int y) const {
    if (wrapMode == TextureWrapMode::Clamp) {
        x = std::clamp(x, 0, width - 1);
        y = std::clamp(y, 0, height - 1);
    } else {
        // % keeps the sign of x, hence the second step: at width 4, x = -1 gives -1, then 3.
        x = ((x % width) + width) % width;
        y = ((y % height) + height) % height;
    }
    return GetPixel(x, y);
}

PixelColor PixelTexture::GetPixelBilinear(float u, float v) const {
    if (width == 0 || height == 0 || !std::isfinite(u) || !std::isfinite(v)) return {};
    // The half moves texel centres onto whole numbers: at width 4, u = 0.5 gives 1.5, an even mix
    // of columns 1 and 2.
    const float fx = u * static_cast<float>(width) - 0.5f;
    const float fy = v * static_cast<float>(height) - 0.5f;
    const float x0f = std::floor(fx);
    const float y0f = std::floor(fy);
    const float tx = fx - x0f;
    const float ty = fy - y0f;
    const int x0 = static_cast<int>(x0f);
    const int y0 = static_cast<int>(y0f);
    const PixelColor c00 = TexelWrapped(x0, y0);
    const PixelColor c10 = TexelWrapped(x0 + 1, y0);
    const PixelColor c01 = TexelWrapped(x0, y0 + 1);
    const PixelColor c11 = TexelWrapped(x0 + 1, y0 + 1);
    auto mix = [&](std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d) {
        const float bottom = a + (b - a) * tx;
        const float top = c + (d - c) * tx;
        const float value = bottom + (top - bottom) * ty;
        return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
    };
    return {mix(c00.r, c10.r, c01.r, c11.r), mix(c00.g, c10.g, c01.g, c11.g), mix(c00.b, c10.b, c01.b, c11.b),
            mix(c00.a, c10.a, c01.a, c11.a)};
}

}  // namespace zelvi
