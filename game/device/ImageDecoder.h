#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "game/device/PixelTexture.h"

namespace zelvi {

// The two picture formats the loader takes, told apart by their signatures.
enum class ImageFormat { Png, Jpeg };

// What a file says about itself before any pixel is decoded.
struct ImageHeader {
    ImageFormat format;
    int width;
    int height;
};

// Pictures larger than this are refused before decoding: a few hundred bytes
// can declare a picture of gigabytes.
inline constexpr int MAX_IMAGE_SIDE = 8192;
inline constexpr std::int64_t MAX_IMAGE_BYTES = 64ll * 1024 * 1024;  // decoded, 4 bytes a pixel

// Whether a declared size may be decoded: both sides from 1 to MAX_IMAGE_SIDE
// and the RGBA pixels within MAX_IMAGE_BYTES.
bool IsDecodableSize(std::int64_t width, std::int64_t height);

// The format and declared size of a PNG or JPEG held in bytes, read from the
// signature and the header (PNG: IHDR; JPEG: the first frame marker) without
// decoding. nullopt for anything else: another format, a text, a header cut
// short or a structure that does not hold together (a PNG chunk running past
// the end, no IEND; JPEG segments that run past the end, no frame).
std::optional<ImageHeader> ReadImageHeader(std::span<const std::uint8_t> bytes);

// Decodes a PNG or JPEG into an RGBA texture of exactly its declared size.
// nullptr for anything ReadImageHeader refuses, a size IsDecodableSize
// refuses, and every decoding failure.
std::shared_ptr<PixelTexture> DecodeImage(std::span<const std::uint8_t> bytes);

}  // namespace zelvi
