#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace zelvi {

// The values of the EXIF orientation tag: how a stored picture must be turned
// or mirrored to be shown upright.
enum class ExifOrientation {
    ORIENTATION_UNDEFINED = 0,
    ORIENTATION_NORMAL = 1,
    ORIENTATION_FLIP_HORIZONTAL = 2,  // mirror left-right
    ORIENTATION_ROTATE_180 = 3,
    ORIENTATION_FLIP_VERTICAL = 4,  // mirror top-bottom
    ORIENTATION_TRANSPOSE = 5,      // mirror across the top-left to bottom-right diagonal
    ORIENTATION_ROTATE_90 = 6,      // a quarter turn clockwise
    ORIENTATION_TRANSVERSE = 7,     // mirror across the top-right to bottom-left diagonal
    ORIENTATION_ROTATE_270 = 8,     // a quarter turn counter-clockwise
};

// The orientation stored in the EXIF block of a JPEG file's bytes, or
// ORIENTATION_UNDEFINED when the bytes are not a JPEG, carry no EXIF block,
// or the block is damaged. Camera files come from outside, so every offset
// and count is checked against the bytes actually present and nothing past
// the end is ever read.
ExifOrientation ReadExifOrientation(std::span<const std::uint8_t> jpegBytes);

}  // namespace zelvi
