#include "game/device/ImageDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <limits>

namespace zelvi {

namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

std::uint32_t BigEndian32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
           (std::uint32_t{bytes[at + 2]} << 8) | std::uint32_t{bytes[at + 3]};
}

std::uint16_t BigEndian16(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint16_t>((bytes[at] << 8) | bytes[at + 1]);
}

constexpr std::uint8_t PNG_SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

bool HasPngSignature(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= sizeof PNG_SIGNATURE &&
           std::equal(std::begin(PNG_SIGNATURE), std::end(PNG_SIGNATURE), bytes.begin());
}

bool HasJpegSignature(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

// IHDR first, then chunks that each fit in the file, up to IEND. Checking the
// whole chain first means the decoder never reads past the end: the one
// under us ignores short reads, and a chunk header read from a stale buffer
// again and again is how a cut-off file makes it loop.
std::optional<ImageHeader> ReadPngHeader(std::span<const std::uint8_t> bytes) {
    std::size_t at = sizeof PNG_SIGNATURE;
    std::optional<ImageHeader> header;
    while (true) {
        if (bytes.size() - at < 12) return std::nullopt;
        const std::uint32_t length = BigEndian32(bytes, at);
        if (length > 0x7FFFFFFFu || length > bytes.size() - at - 12) return std::nullopt;
        const auto type = bytes.subspan(at + 4, 4);
        const bool ihdr = std::memcmp(type.data(), "IHDR", 4) == 0;
        if (!header) {
            if (!ihdr || length != 13) return std::nullopt;
            const std::uint32_t width = BigEndian32(bytes, at + 8);
            const std::uint32_t height = BigEndian32(bytes, at + 12);
            if (width > 0x7FFFFFFFu || height > 0x7FFFFFFFu) return std::nullopt;
            header = ImageHeader{ImageFormat::Png, static_cast<int>(width), static_cast<int>(height)};
        } else if (ihdr) {
            return std::nullopt;
        }
        if (std::memcmp(type.data(), "IEND", 4) == 0) return header;
        at += 12 + length;
    }
}

bool IsJpegFrameMarker(std::uint8_t marker) {
    // SOF0..SOF15 without DHT (C4), JPG (C8) and DAC (CC).
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Segments from SOI up to the first frame header, which holds the size.
std::optional<ImageHeader> ReadJpegHeader(std::span<const std::uint8_t> bytes) {
    std::size_t at = 2;
    while (at < bytes.size()) {
        if (bytes[at] != 0xFF) return std::nullopt;
        // Any number of 0xFF may pad before a marker.
        while (at < bytes.size() && bytes[at] == 0xFF) ++at;
        if (at >= bytes.size()) return std::nullopt;
        const std::uint8_t marker = bytes[at++];
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length
        // A second image start, the end, or the scan before any frame.
        if (marker == 0x00 || marker == 0xD8 || marker == 0xD9 || marker == 0xDA) return std::nullopt;
        if (bytes.size() - at < 2) return std::nullopt;
        const std::uint16_t length = BigEndian16(bytes, at);
        if (length < 2 || length > bytes.size() - at) return std::nullopt;
        if (IsJpegFrameMarker(marker)) {
            if (length < 8) return std::nullopt;
            const int height = BigEndian16(bytes, at + 3);
            const int width = BigEndian16(bytes, at + 5);
            return ImageHeader{ImageFormat::Jpeg, width, height};
        }
        at += length;
    }
    return std::nullopt;
}

// A read-only stream over memory that answers zeros past the end. The PNG
// reader under SDL_image does not look at how much a read returned; zeros
// make a cut-off file fail at once (no chunk type is four zero bytes)
// instead of repeating what the buffer held before. The JPEG reader does
// look, and sees the true count.
struct MemoryStream {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t position = 0;
};

MemoryStream& StreamOf(SDL_RWops* context) {
    return *static_cast<MemoryStream*>(context->hidden.unknown.data1);
}

Sint64 SDLCALL StreamSize(SDL_RWops* context) {
    return static_cast<Sint64>(StreamOf(context).size);
}

Sint64 SDLCALL StreamSeek(SDL_RWops* context, Sint64 offset, int whence) {
    MemoryStream& s = StreamOf(context);
    Sint64 base = 0;
    if (whence == RW_SEEK_CUR) base = static_cast<Sint64>(s.position);
    if (whence == RW_SEEK_END) base = static_cast<Sint64>(s.size);
    const Sint64 target = base + offset;
    if (target < 0) return SDL_SetError("seek before the start");
    s.position = std::min(static_cast<std::size_t>(target), s.size);
    return static_cast<Sint64>(s.position);
}

size_t SDLCALL StreamRead(SDL_RWops* context, void* out, size_t size, size_t count) {
    MemoryStream& s = StreamOf(context);
    if (size == 0 || count == 0) return 0;
    if (count > std::numeric_limits<size_t>::max() / size) return 0;
    const size_t wanted = size * count;
    const size_t available = std::min(wanted, s.size - s.position);
    std::memcpy(out, s.data + s.position, available);
    std::memset(static_cast<std::uint8_t*>(out) + available, 0, wanted - available);
    s.position += available;
    return available / size;
}

size_t SDLCALL StreamWrite(SDL_RWops*, const void*, size_t, size_t) {
    return 0;
}

int SDLCALL StreamClose(SDL_RWops* context) {
    SDL_FreeRW(context);
    return 0;
}

}  // namespace

bool IsDecodableSize(std::int64_t width, std::int64_t height) {
    return width >= 1 && height >= 1 && width <= MAX_IMAGE_SIDE && height <= MAX_IMAGE_SIDE &&
           width * height * 4 <= MAX_IMAGE_BYTES;
}

std::optional<ImageHeader> ReadImageHeader(std::span<const std::uint8_t> bytes) {
    if (HasPngSignature(bytes)) return ReadPngHeader(bytes);
    if (HasJpegSignature(bytes)) return ReadJpegHeader(bytes);
    return std::nullopt;
}

std::shared_ptr<PixelTexture> DecodeImage(std::span<const std::uint8_t> bytes) {
    const std::optional<ImageHeader> header = ReadImageHeader(bytes);
    if (!header || !IsDecodableSize(header->width, header->height)) return nullptr;

    MemoryStream memory{bytes.data(), bytes.size()};
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream) return nullptr;
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->size = StreamSize;
    stream->seek = StreamSeek;
    stream->read = StreamRead;
    stream->write = StreamWrite;
    stream->close = StreamClose;
    stream->hidden.unknown.data1 = &memory;
    // The format's own loader, never SDL_image's guess from the contents:
    // only the two formats checked above reach a decoder.
    SurfacePtr decoded(header->format == ImageFormat::Png ? IMG_LoadPNG_RW(stream) : IMG_LoadJPG_RW(stream));
    SDL_RWclose(stream);
    if (!decoded || decoded->w != header->width || decoded->h != header->height) return nullptr;

    SurfacePtr rgba(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    decoded.reset();
    if (!rgba || rgba->w < 1 || rgba->h < 1 || rgba->pixels == nullptr) return nullptr;
    if (SDL_LockSurface(rgba.get()) != 0) return nullptr;
    auto texture = std::make_shared<PixelTexture>(rgba->w, rgba->h);
    auto& rows = texture->GetRowsTopDown();
    const auto* base = static_cast<const std::uint8_t*>(rgba->pixels);
    const std::size_t rowBytes = static_cast<std::size_t>(rgba->w) * sizeof(PixelColor);
    for (int row = 0; row < rgba->h; ++row) {
        std::memcpy(&rows[static_cast<std::size_t>(row) * rgba->w],
                    base + static_cast<std::size_t>(row) * rgba->pitch, rowBytes);
    }
    SDL_UnlockSurface(rgba.get());
    return texture;
}

}  // namespace zelvi
