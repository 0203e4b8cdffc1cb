/*
 * Builds small JPEG files in memory, byte by byte, and checks the orientation that
 * ReadExifOrientation finds in them. Tiff makes the metadata block, ExifPayload puts the Exif
 * signature before it, Segment adds marker and length, and Jpeg frames the result between the
 * start of the image and a short scan. The tests read valid files in both byte orders, then
 * unusual layouts, damaged blocks and cut-off files. The damage is done by patching fixed byte
 * positions, so those cases depend on the exact layout the builders produce.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/device/ExifOrientation.h"

namespace zelvi {
namespace {

using Bytes = std::vector<std::uint8_t>;

void Put16(Bytes& out, std::uint16_t v, bool little) {
    if (little) {
        out.push_back(v & 0xFF);
        out.push_back(v >> 8);
    } else {
        out.push_back(v >> 8);
        out.push_back(v & 0xFF);
    }
}

void Put32(Bytes& out, std::uint32_t v, bool little) {
    for (int i = 0; i < 4; ++i) {
        // Little-endian shifts by 0, 8, 16, 24 and big-endian by 24, 16, 8, 0, so the value 8 is
        // written as 08 00 00 00 or 00 00 00 08.
        const int shift = little ? 8 * i : 8 * (3 - i);
        out.push_back(static_cast<std::uint8_t>(v >> shift));
    }
}

// One directory entry, twelve bytes once written. In TIFF, type 3 is a 16-bit SHORT and type 4 a
// 32-bit LONG.
struct Entry {
    std::uint16_t tag;
    std::uint16_t type;
    std::uint32_t count;
    std::uint16_t value;
};

// A TIFF block with one IFD holding the given entries.
Bytes Tiff(const std::vector<Entry>& entries, bool little) {
    Bytes out;
    out.push_back(little ? 'I' : 'M');
    out.push_back(little ? 'I' : 'M');
    Put16(out, 42, little);
    // The directory offset counts from the start of the TIFF block: 2 + 2 + 4 header bytes put the
    // entry count at 8 and the first entry at 10.
    Put32(out, 8, little);
    Put16(out, static_cast<std::uint16_t>(entries.size()), little);
    for (const Entry& e : entries) {
        Put16(out, e.tag, little);
        Put16(out, e.type, little);
        Put32(out, e.count, little);
        Put16(out, e.value, little);
        // A SHORT fills the first half of the four-byte value field in either byte order, so the
        // padding comes after it.
        Put16(out, 0, little);
    }
    Put32(out, 0, little);  // no next IFD
    return out;
}

Bytes Segment(std::uint8_t marker, const Bytes& payload) {
    Bytes out = {0xFF, marker};
    // JPEG lengths are big-endian whatever the TIFF block uses. They count their own two bytes but
    // not the marker, so a 44-byte payload gives 46.
    Put16(out, static_cast<std::uint16_t>(payload.size() + 2), false);
    out.insert(out.end(), payload.begin(), payload.end());
    return out;
}

Bytes ExifPayload(const Bytes& tiff) {
    Bytes out = {'E', 'x', 'i', 'f', 0, 0};
    out.insert(out.end(), tiff.begin(), tiff.end());
    return out;
}

// SOI, the given segments, a start of scan with a little data, EOI.
Bytes Jpeg(const std::vector<Bytes>& segments) {
    Bytes out = {0xFF, 0xD8};
    for (const Bytes& s : segments) out.insert(out.end(), s.begin(), s.end());
    // Eight bytes in total, a size the truncation test below relies on.
    const Bytes tail = {0xFF, 0xDA, 0x00, 0x02, 0x12, 0x34, 0xFF, 0xD9};
    out.insert(out.end(), tail.begin(), tail.end());
    return out;
}

Bytes OrientationJpeg(std::uint16_t value, bool little) {
    // The width entry comes first, so the reader has to step over a tag it does not want. The
    // finished file has 58 bytes: the segment length sits at 4 and 5, the TIFF block starts at 12
    // and the scan at 50.
    return Jpeg({Segment(0xE1, ExifPayload(Tiff({{0x0100, 3, 1, 640}, {0x0112, 3, 1, value}}, little)))});
}

TEST(ExifOrientationTest, ReadsEveryOrientationInBothByteOrders) {
    for (bool little : {true, false}) {
        for (std::uint16_t value = 1; value <= 8; ++value) {
            EXPECT_EQ(ReadExifOrientation(OrientationJpeg(value, little)),
                      static_cast<ExifOrientation>(value))
                << "value " << value << (little ? " little" : " big") << "-endian";
        }
    }
}

TEST(ExifOrientationTest, SkipsOtherSegmentsAndFillBytes) {
    const Bytes app0 = Segment(0xE0, {'J', 'F', 'I', 'F', 0, 1, 2});
    // XMP shares the APP1 marker with EXIF, so the reader has to compare the payload's signature
    // and go on searching when it differs.
    const Bytes xmp = Segment(0xE1, {'h', 't', 't', 'p', ':', '/', '/'});
    Bytes bytes = Jpeg({app0, xmp, Segment(0xE1, ExifPayload(Tiff({{0x0112, 3, 1, 6}}, true)))});
    EXPECT_EQ(ReadExifOrientation(bytes), ExifOrientation::ORIENTATION_ROTATE_90);

    // JPEG allows extra FF bytes before a marker; here three of them in a row precede E1.
    Bytes filled = {0xFF, 0xD8, 0xFF, 0xFF};
    const Bytes exif = Segment(0xE1, ExifPayload(Tiff({{0x0112, 3, 1, 8}}, false)));
    filled.insert(filled.end(), exif.begin(), exif.end());
    EXPECT_EQ(ReadExifOrientation(filled), ExifOrientation::ORIENTATION_ROTATE_270);
}

TEST(ExifOrientationTest, ExifAfterStartOfScanIsNotMetadata) {
    // The block appended below is valid in itself, so only its place after the scan marker can
    // make the answer undefined.
    Bytes bytes = {0xFF, 0xD8, 0xFF, 0xDA, 0x00, 0x02};
    const Bytes exif = Segment(0xE1, ExifPayload(Tiff({{0x0112, 3, 1, 3}}, true)));
    bytes.insert(bytes.end(), exif.begin(), exif.end());
    EXPECT_EQ(ReadExifOrientation(bytes), ExifOrientation::ORIENTATION_UNDEFINED);
}

// Hostile or damaged files: each must answer UNDEFINED without reading past
// the bytes it was given (the sanitizer build checks the second half).
TEST(ExifOrientationTest, DamagedOrHostileBlocksGiveUndefined) {
    struct Case {
        std::string name;
        Bytes bytes;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", {}});
    cases.push_back({"not a jpeg", {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}});
    cases.push_back({"only SOI", {0xFF, 0xD8}});
    cases.push_back(
        {"no orientation tag", Jpeg({Segment(0xE1, ExifPayload(Tiff({{0x0100, 3, 1, 6}}, true)))})});
    cases.push_back({"orientation 0", OrientationJpeg(0, true)});
    cases.push_back({"orientation 9", OrientationJpeg(9, false)});
    // The value 6 would be a valid orientation, so the wrong type alone has to cause the refusal.
    cases.push_back(
        {"orientation as LONG", Jpeg({Segment(0xE1, ExifPayload(Tiff({{0x0112, 4, 1, 6}}, true)))})});
    cases.push_back(
        {"orientation count 0", Jpeg({Segment(0xE1, ExifPayload(Tiff({{0x0112, 3, 0, 6}}, true)))})});

    {  // Bad byte-order mark.
        Bytes tiff = Tiff({{0x0112, 3, 1, 6}}, true);
        tiff[0] = 'X';
        cases.push_back({"bad byte order", Jpeg({Segment(0xE1, ExifPayload(tiff))})});
    }
    {  // Wrong TIFF magic number.
        Bytes tiff = Tiff({{0x0112, 3, 1, 6}}, true);
        tiff[2] = 43;
        cases.push_back({"bad magic", Jpeg({Segment(0xE1, ExifPayload(tiff))})});
    }
    // The offsets near the 32-bit limit catch a bounds check whose sum wraps: 0xFFFFFFFF + 2 is 1
    // in 32 bits. The offset 1000 is simply past the end of the 26-byte block.
    for (std::uint32_t offset : {0xFFFFFFFFu, 0xFFFFFFF8u, 0x7FFFFFFFu, 1000u}) {
        Bytes tiff = Tiff({{0x0112, 3, 1, 6}}, true);
        tiff[4] = offset & 0xFF;
        tiff[5] = (offset >> 8) & 0xFF;
        tiff[6] = (offset >> 16) & 0xFF;
        tiff[7] = offset >> 24;
        cases.push_back({"IFD offset " + std::to_string(offset), Jpeg({Segment(0xE1, ExifPayload(tiff))})});
    }
    {  // Entry count far larger than the block; the orientation entry is not reached.
        Bytes tiff = Tiff({{0x0100, 3, 1, 6}}, true);
        tiff[8] = 0xFF;
        tiff[9] = 0xFF;
        cases.push_back({"entry count 65535", Jpeg({Segment(0xE1, ExifPayload(tiff))})});
    }
    {  // The orientation entry is cut off by the end of the segment.
        Bytes tiff = Tiff({{0x0112, 3, 1, 6}}, true);
        // Keeps the header, the entry count and nine of the entry's twelve bytes, which ends
        // halfway through the value. Segment computes its length afterwards, so the segment itself
        // stays consistent.
        tiff.resize(8 + 2 + 9);
        cases.push_back({"entry cut short", Jpeg({Segment(0xE1, ExifPayload(tiff))})});
    }
    {  // The segment claims more bytes than the file has.
        Bytes bytes = OrientationJpeg(6, true);
        // Bytes 4 and 5 hold the segment length, now 0xFFF0 or 65520 in a file of 58 bytes.
        bytes[4] = 0xFF;
        bytes[5] = 0xF0;
        cases.push_back({"segment longer than file", bytes});
    }
    {  // Whole file cut in the middle of the EXIF block.
        Bytes bytes = OrientationJpeg(6, true);
        // Leaves the TIFF header as the last eight bytes, while the segment still declares a
        // length of 46.
        bytes.resize(20);
        cases.push_back({"truncated file", bytes});
    }
    {  // Segment length below its own two bytes.
        Bytes bytes = OrientationJpeg(6, true);
        // Taking the two length bytes off a length of 1 would give a negative payload size, or a
        // huge unsigned one.
        bytes[4] = 0x00;
        bytes[5] = 0x01;
        cases.push_back({"length 1", bytes});
    }
    cases.push_back({"signature only", Jpeg({Segment(0xE1, {'E', 'x', 'i', 'f', 0, 0})})});
    cases.push_back({"garbage after SOI", {0xFF, 0xD8, 0x12, 0x34, 0x56}});
    cases.push_back({"lone FF at end", {0xFF, 0xD8, 0xFF}});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Copy to an exactly sized heap buffer so an over-read is caught.
        const Bytes exact(c.bytes.begin(), c.bytes.end());
        EXPECT_EQ(ReadExifOrientation(exact), ExifOrientation::ORIENTATION_UNDEFINED) << c.name;
    }
}

TEST(ExifOrientationTest, EveryTruncationOfAValidFileIsSafe) {
    const Bytes full = OrientationJpeg(6, false);
    for (std::size_t length = 0; length < full.size(); ++length) {
        const Bytes prefix(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(length));
        const ExifOrientation found = ReadExifOrientation(prefix);
        // Only a prefix that still holds the whole EXIF segment may find it.
        if (found != ExifOrientation::ORIENTATION_UNDEFINED) {
            EXPECT_EQ(found, ExifOrientation::ORIENTATION_ROTATE_90);
            // The segment is complete from length 50 of 58 on. A longer prefix may still answer
            // undefined; what is ruled out is a wrong orientation or one taken from a cut segment.
            EXPECT_GE(length, full.size() - 8) << "found in a cut segment at " << length;
        }
    }
}

}  // namespace
}  // namespace zelvi
