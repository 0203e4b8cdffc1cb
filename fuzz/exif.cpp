// The EXIF block of a camera picture, for its orientation.

#include "fuzz/FuzzSupport.h"
#include "game/device/ExifOrientation.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const zelvi::ExifOrientation orientation = zelvi::ReadExifOrientation({data, size});
    const int value = static_cast<int>(orientation);
    fuzz::Require(value >= 0 && value <= 8, "an orientation outside the tag's values");
    return 0;
}
