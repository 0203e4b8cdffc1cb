#include "game/device/ExifOrientation.h"

#include <cstring>

namespace zelvi {

namespace {

constexpr std::uint16_t TAG_ORIENTATION = 0x0112;
constexpr std::uint16_t TYPE_SHORT = 3;
constexpr std::size_t IFD_ENTRY_SIZE = 12;

// Reads the TIFF structure inside an APP1 "Exif" segment. `tiff` is exactly
// the segment's payload after the "Exif\0\0" signature.
ExifOrientation ReadTiffOrientation(std::span<const std::uint8_t> tiff) {
    if (tiff.size() < 8) return ExifOrientation::ORIENTATION_UNDEFINED;
    bool littleEndian;
    if (tiff[0] == 'I' && tiff[1] == 'I') {
        littleEndian = true;
    } else if (tiff[0] == 'M' && tiff[1] == 'M') {
        littleEndian = false;
    } else {
        return ExifOrientation::ORIENTATION_UNDEFINED;
    }
    // Callers check that [at, at + 2) or [at, at + 4) lies inside `tiff`.
    auto u16 = [&](std::size_t at) -> std::uint16_t {
        return littleEndian ? static_cast<std::uint16_t>(tiff[at] | (tiff[at + 1] << 8))
                            : static_cast<std::uint16_t>((tiff[at] << 8) | tiff[at + 1]);
    };
    auto u32 = [&](std::size_t at) -> std::uint32_t {
        const std::uint32_t b0 = tiff[at], b1 = tiff[at + 1], b2 = tiff[at + 2], b3 = tiff[at + 3];
        return littleEndian ? (b0 | (b1 << 8) | (b2 << 16) | (b3 << 24))
                            : ((b0 << 24) | (b1 << 16) | (b2 << 8) | b3);
    };
    if (u16(2) != 42) return ExifOrientation::ORIENTATION_UNDEFINED;

    // Offsets are 32-bit and untrusted; compare them in 64 bits so that a
    // huge offset cannot wrap around.
    const std::uint64_t size = tiff.size();
    const std::uint64_t ifdOffset = u32(4);
    if (ifdOffset + 2 > size) return ExifOrientation::ORIENTATION_UNDEFINED;
    const std::uint64_t entryCount = u16(static_cast<std::size_t>(ifdOffset));
    for (std::uint64_t i = 0; i < entryCount; ++i) {
        const std::uint64_t entry = ifdOffset + 2 + i * IFD_ENTRY_SIZE;
        if (entry + IFD_ENTRY_SIZE > size) break;
        const auto at = static_cast<std::size_t>(entry);
        if (u16(at) != TAG_ORIENTATION) continue;
        if (u16(at + 2) != TYPE_SHORT || u32(at + 4) < 1) return ExifOrientation::ORIENTATION_UNDEFINED;
        // A single SHORT sits in the first two bytes of the value field.
        const std::uint16_t value = u16(at + 8);
        if (value < 1 || value > 8) return ExifOrientation::ORIENTATION_UNDEFINED;
        return static_cast<ExifOrientation>(value);
    }
    return ExifOrientation::ORIENTATION_UNDEFINED;
}

}  // namespace

ExifOrientation ReadExifOrientation(std::span<const std::uint8_t> bytes) {
    const std::size_t size = bytes.size();
    if (size < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8) return ExifOrientation::ORIENTATION_UNDEFINED;

    std::size_t pos = 2;
    // Every pass moves forward by at least one byte, so the walk ends.
    while (pos + 1 < size) {
        if (bytes[pos] != 0xFF) return ExifOrientation::ORIENTATION_UNDEFINED;
        const std::uint8_t marker = bytes[pos + 1];
        if (marker == 0xFF) {  // fill byte before a marker
            ++pos;
            continue;
        }
        // Start of scan or end of image: the metadata segments are all before.
        if (marker == 0xDA || marker == 0xD9) break;
        // Markers without a length field.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            pos += 2;
            continue;
        }
        if (pos + 4 > size) break;
        const std::size_t length = (static_cast<std::size_t>(bytes[pos + 2]) << 8) | bytes[pos + 3];
        if (length < 2 || pos + 2 + length > size) break;
        const std::span<const std::uint8_t> payload = bytes.subspan(pos + 4, length - 2);
        static constexpr std::uint8_t EXIF_SIGNATURE[6] = {'E', 'x', 'i', 'f', 0, 0};
        if (marker == 0xE1 && payload.size() >= sizeof(EXIF_SIGNATURE) &&
            std::memcmp(payload.data(), EXIF_SIGNATURE, sizeof(EXIF_SIGNATURE)) == 0) {
            return ReadTiffOrientation(payload.subspan(sizeof(EXIF_SIGNATURE)));
        }
        pos += 2 + length;
    }
    return ExifOrientation::ORIENTATION_UNDEFINED;
}

}  // namespace zelvi
