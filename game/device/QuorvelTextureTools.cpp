/*
 * Turns image files into upright textures, resamples regions of a texture, and writes textures
 * back to disk. Loading reads the whole file into memory, decodes the bytes, rearranges the pixels
 * for the orientation and sets the edges to clamp. Saving goes the other way, through an SDL view
 * of the rows that is written to a neighbouring file and then renamed over the target. No state is
 * kept between calls, so they need no particular order.
 */
#include "game/device/QuorvelTextureTools.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "game/device/ImageDecoder.h"

namespace zelvi {

namespace {

struct SurfaceFreer {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using OwnedSurface = std::unique_ptr<SDL_Surface, SurfaceFreer>;

// No picture the decoder accepts needs more than this in its file; a
// larger file is refused before it is read.
constexpr std::uintmax_t MAX_FILE_BYTES = 2 * static_cast<std::uintmax_t>(MAX_IMAGE_BYTES);

// Refuses a directory, a missing path or an oversized file before opening anything; an empty file
// passes and leaves out empty.
bool ReadAllBytes(const std::string& filePath, std::vector<std::uint8_t>& out) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(filePath, error)) return false;
    const std::uintmax_t size = std::filesystem::file_size(filePath, error);
    if (error || size > MAX_FILE_BYTES) return false;
    std::ifstream in(filePath, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // The size is tested again because the file may have grown between the first check and the
    // read.
    return !in.bad() && out.size() <= MAX_FILE_BYTES;
}

// Writes through a temporary file beside the target so that a failed save
// never leaves a half-written picture in place of a good one.
template <typename Writer>
bool SaveSurfaceReplacing(const PixelTexture& source, const std::string& filePath, Writer write) {
    if (source.GetWidth() < 1 || source.GetHeight() < 1 || filePath.empty()) return false;
    // The surface below is told 32 bits per pixel and a row pitch of width times 4 bytes, which
    // holds only while a PixelColor is exactly four bytes.
    static_assert(sizeof(PixelColor) == 4);
    // SDL wants writable pixels for a surface view; the writer only reads.
    std::vector<PixelColor> rows = source.GetRowsTopDown();
    // SDL does not copy the pixels here, so rows has to outlive the surface; declared first, it is
    // destroyed last. RGBA32 names the byte order in memory, whatever the endianness.
    OwnedSurface surface(SDL_CreateRGBSurfaceWithFormatFrom(rows.data(), source.GetWidth(),
                                                            source.GetHeight(), 32, source.GetWidth() * 4,
                                                            SDL_PIXELFORMAT_RGBA32));
    if (!surface) return false;
    const std::string temporary = filePath + ".partial";
    // The writers follow SDL's convention of 0 for success. A failed write may or may not have
    // left a file, so the outcome of the removal is ignored.
    if (write(surface.get(), temporary) != 0) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return false;
    }
    std::error_code error;
    // Lying in the same folder as the target, the temporary file can take its place by a rename
    // instead of a copy.
    std::filesystem::rename(temporary, filePath, error);
    if (error) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return false;
    }
    return true;
}

}  // namespace

std::shared_ptr<PixelTexture> QuorvelTextureTools::LoadTexture(const std::string& filePath,
                                                               ExifOrientation orientation) {
    std::vector<std::uint8_t> bytes;
    if (!ReadAllBytes(filePath, bytes)) return nullptr;
    auto decoded = DecodeImage(bytes);
    if (!decoded) return nullptr;
    // Gives back decoded itself when no turn is needed, otherwise a new texture; it cannot be null
    // here because decoded is not.
    auto upright = ApplyExifOrientation(decoded, orientation);
    upright->SetWrapMode(TextureWrapMode::Clamp);
    return upright;
}

std::shared_ptr<PixelTexture> QuorvelTextureTools::LoadTextureUpright(const std::string& filePath) {
    std::vector<std::uint8_t> bytes;
    if (!ReadAllBytes(filePath, bytes)) return nullptr;
    auto decoded = DecodeImage(bytes);
    if (!decoded) return nullptr;
    // The orientation comes from the raw file bytes, not from the decoded texture, so bytes is
    // still needed after decoding.
    auto upright = ApplyExifOrientation(decoded, ReadExifOrientation(bytes));
    upright->SetWrapMode(TextureWrapMode::Clamp);
    return upright;
}

std::shared_ptr<PixelTexture> QuorvelTextureTools::ApplyExifOrientation(
    const std::shared_ptr<PixelTexture>& source, ExifOrientation orientation) {
    const int value = static_cast<int>(orientation);
    if (!source || value < 2 || value > 8) return source;

    const int w = source->GetWidth();
    const int h = source->GetHeight();
    // Values 5 to 8 exchange width and height: a 3 by 2 source gives a 2 by 3 result.
    const bool swapsSides = value >= 5;
    auto result = std::make_shared<PixelTexture>(swapsSides ? h : w, swapsSides ? w : h);
    const int W = result->GetWidth();
    const int H = result->GetHeight();
    const PixelTexture& src = *source;

    // Coordinates from the bottom-left corner, as everywhere on textures.
    switch (orientation) {
        case ExifOrientation::ORIENTATION_FLIP_HORIZONTAL:
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) result->SetPixel(W - 1 - x, y, src.GetPixel(x, y));
            break;
        case ExifOrientation::ORIENTATION_ROTATE_180:
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) result->SetPixel(W - 1 - x, H - 1 - y, src.GetPixel(x, y));
            break;
        case ExifOrientation::ORIENTATION_FLIP_VERTICAL:
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) result->SetPixel(x, H - 1 - y, src.GetPixel(x, y));
            break;
        // From here on the loops walk the result, whose W equals h and H equals w, so H - 1 - y
        // stays within the source's columns and W - 1 - x within its rows.
        case ExifOrientation::ORIENTATION_TRANSPOSE:
            for (int y = 0; y < H; ++y)
                for (int x = 0; x < W; ++x) result->SetPixel(x, y, src.GetPixel(H - 1 - y, W - 1 - x));
            break;
        // For a 3 by 2 source, the result's (0, 2) reads source (0, 0): the bottom-left corner
        // moves to the top-left, a clockwise quarter turn.
        case ExifOrientation::ORIENTATION_ROTATE_90:
            for (int y = 0; y < H; ++y)
                for (int x = 0; x < W; ++x) result->SetPixel(x, y, src.GetPixel(H - 1 - y, x));
            break;
        case ExifOrientation::ORIENTATION_TRANSVERSE:
            for (int y = 0; y < H; ++y)
                for (int x = 0; x < W; ++x) result->SetPixel(W - 1 - x, y, src.GetPixel(y, W - 1 - x));
            break;
        // For a 3 by 2 source, source (0, 0) is written to (1, 0): the bottom-left corner moves to
        // the bottom-right, a counter-clockwise quarter turn.
        case ExifOrientation::ORIENTATION_ROTATE_270:
            for (int y = 0; y < H; ++y)
                for (int x = 0; x < W; ++x) result->SetPixel(W - 1 - x, y, src.GetPixel(y, x));
            break;
        default:
            return source;
    }
    result->SetWrapMode(source->GetWrapMode());
    result->Apply();
    return result;
}

std::shared_ptr<PixelTexture> QuorvelTextureTools::CreateTexture(int width, int height,
                                                                 const std::shared_ptr<PixelTexture>& source,
                                                                 PixelColor background, float uMin,
                                                                 float uMax, float vMin, float vMax) {
    if (!source || width < 1 || height < 1) return nullptr;
    auto result = std::make_shared<PixelTexture>(width, height);
    // The ends of the range map onto the first and last pixel; a single
    // pixel has no ends, so it takes the middle.
    auto along = [](float min, float max, int i, int count) {
        // Avoids a division by zero below; a range of 0.2 to 0.6 gives 0.4.
        if (count == 1) return (min + max) * 0.5f;
        // A range of -0.5 to 1.5 over five pixels gives -0.5, 0, 0.5, 1 and 1.5, so the first and
        // last become background. A min above max runs backwards and mirrors the picture.
        return min + (max - min) * static_cast<float>(i) / static_cast<float>(count - 1);
    };
    for (int y = 0; y < height; ++y) {
        const float v = along(vMin, vMax, y, height);
        for (int x = 0; x < width; ++x) {
            const float u = along(uMin, uMax, x, width);
            const bool inside = v >= 0.0f && v <= 1.0f && u >= 0.0f && u <= 1.0f;
            result->SetPixel(x, y, inside ? source->GetPixelBilinear(u, v) : background);
        }
    }
    result->Apply();
    return result;
}

bool QuorvelTextureTools::SaveTextureAsPng(const std::shared_ptr<PixelTexture>& source,
                                           const std::string& filePath) {
    if (!source) return false;
    return SaveSurfaceReplacing(*source, filePath, [](SDL_Surface* s, const std::string& path) {
        return IMG_SavePNG(s, path.c_str());
    });
}

bool QuorvelTextureTools::SaveTextureAsJpg(const std::shared_ptr<PixelTexture>& source,
                                           const std::string& filePath, int quality) {
    if (!source) return false;
    return SaveSurfaceReplacing(*source, filePath, [quality](SDL_Surface* s, const std::string& path) {
        // A quality of 150 is written as 100, and -5 as 0.
        return IMG_SaveJPG(s, path.c_str(), std::clamp(quality, 0, 100));
    });
}

std::unique_ptr<PixelSprite> QuorvelTextureTools::TextureToSprite(
    const std::shared_ptr<PixelTexture>& texture, float pivotX, float pivotY) {
    if (!texture || texture->GetWidth() < 1 || texture->GetHeight() < 1) return nullptr;
    auto sprite = std::make_unique<PixelSprite>();
    sprite->texture = texture;
    sprite->width = texture->GetWidth();
    sprite->height = texture->GetHeight();
    sprite->pivotX = pivotX;
    sprite->pivotY = pivotY;
    return sprite;
}

}  // namespace zelvi
