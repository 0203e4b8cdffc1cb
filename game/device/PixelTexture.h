#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace zelvi {

// One RGBA pixel, a byte per channel.
struct PixelColor {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    friend bool operator==(const PixelColor&, const PixelColor&) = default;
};

// How reads outside the picture are answered when sampling.
enum class TextureWrapMode { Repeat, Clamp };

// A picture held in memory as RGBA pixels. Coordinates are texture
// coordinates: x counts columns from the left edge, y counts rows from the
// bottom edge, both from 0. The rows are stored top row first, the order
// image files and SDL surfaces use, so loading and saving copy rows straight.
class PixelTexture {
public:
    // A width × height picture, every pixel transparent black, clamping at its
    // edges (pictures for the interface never tile). Negative sizes
    // are taken as 0.
    PixelTexture(int width, int height);

    int GetWidth() const { return width; }
    int GetHeight() const { return height; }

    // Pixel at (x, y), y from the bottom; transparent black outside the picture.
    PixelColor GetPixel(int x, int y) const;
    // Ignored outside the picture.
    void SetPixel(int x, int y, PixelColor color);

    // Bilinear sample at (u, v), u across and v up, 0..1 over the whole
    // picture; texel centres lie at (i + 0.5) / size. Reads beyond the edge
    // follow the wrap mode.
    PixelColor GetPixelBilinear(float u, float v) const;

    TextureWrapMode GetWrapMode() const { return wrapMode; }
    void SetWrapMode(TextureWrapMode mode) { wrapMode = mode; }

    // Marks the pixels as final. The counter lets a renderer that mirrors the
    // picture on the graphics card know when to upload it again.
    void Apply() { ++appliedVersion; }
    int GetAppliedVersion() const { return appliedVersion; }

    // Rows top first, width × height pixels.
    const std::vector<PixelColor>& GetRowsTopDown() const { return pixels; }
    std::vector<PixelColor>& GetRowsTopDown() { return pixels; }

private:
    PixelColor TexelWrapped(int x, int y) const;

    int width = 0;
    int height = 0;
    std::vector<PixelColor> pixels;
    TextureWrapMode wrapMode = TextureWrapMode::Clamp;
    int appliedVersion = 0;
};

// A picture for the user interface: the part of a texture it shows and the
// pivot, as fractions of its size.
struct PixelSprite {
    std::shared_ptr<PixelTexture> texture;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    float pivotX = 0.5f;
    float pivotY = 0.5f;
};

}  // namespace zelvi
