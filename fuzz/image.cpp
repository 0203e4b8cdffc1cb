// The picture loader: PNG and JPEG files the user picks.

#include "fuzz/FuzzSupport.h"
#include "game/device/ImageDecoder.h"
#include "game/device/QuorvelTextureTools.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    // Read apart from the decoding, so that the declared size can be held against the decoded one.
    const std::optional<zelvi::ImageHeader> header = zelvi::ReadImageHeader(bytes);
    const std::shared_ptr<zelvi::PixelTexture> texture = zelvi::DecodeImage(bytes);
    // Refusing the input is a valid outcome; the promises below concern decoded pictures only.
    if (texture == nullptr) return 0;
    fuzz::Require(header.has_value(), "decoded what the header reader refuses");
    fuzz::Require(texture->GetWidth() == header->width && texture->GetHeight() == header->height,
                  "decoded to another size than declared");
    fuzz::Require(zelvi::IsDecodableSize(texture->GetWidth(), texture->GetHeight()), "decoded a refused size");
    // Both sides are widened before multiplying, so the product is not formed in int.
    fuzz::Require(texture->GetRowsTopDown().size() ==
                      static_cast<std::size_t>(texture->GetWidth()) * static_cast<std::size_t>(texture->GetHeight()),
                  "pixels of another count");
    // Turned upright the way a camera's tag asks.
    const auto turned = zelvi::QuorvelTextureTools::ApplyExifOrientation(
        texture, static_cast<zelvi::ExifOrientation>(size % 9));
    // Only the pixel count is compared, since a quarter turn swaps the sides: 3 x 2 becomes 2 x 3,
    // still six pixels. The remainder of size by 9 covers the tag values 0 to 8.
    fuzz::Require(turned != nullptr && turned->GetRowsTopDown().size() == texture->GetRowsTopDown().size(),
                  "turning lost pixels");
    return 0;
}
