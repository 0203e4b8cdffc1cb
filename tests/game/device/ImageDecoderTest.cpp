#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/device/ImageDecoder.h"
#include "game/device/QuorvelTextureTools.h"

namespace zelvi {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

Bytes FromText(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

void PutBig32(Bytes& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// CRC-32 as PNG chunks carry it (reflected, polynomial 0xEDB88320), so the
// hostile files below fail where they mean to, not on a checksum.
std::uint32_t Crc32(const Bytes& bytes, std::size_t from) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = from; i < bytes.size(); ++i) {
        crc ^= bytes[i];
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xFFFFFFFFu;
}

void PutChunk(Bytes& png, const char* type, const Bytes& data) {
    PutBig32(png, static_cast<std::uint32_t>(data.size()));
    const std::size_t typeAt = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    const Bytes typed(png.begin() + static_cast<std::ptrdiff_t>(typeAt), png.end());
    PutBig32(png, Crc32(typed, 0));
}

// Signature and an IHDR for an 8-bit RGBA picture of the given size.
Bytes PngStart(std::uint32_t width, std::uint32_t height) {
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes ihdr;
    PutBig32(ihdr, width);
    PutBig32(ihdr, height);
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});
    PutChunk(png, "IHDR", ihdr);
    return png;
}

// A bitmap file (BITMAPINFOHEADER, 32 bits a pixel) of the given size with
// its pixels: a format SDL_image reads, which the loader must not take.
Bytes Bmp(std::int32_t width, std::int32_t height) {
    const std::uint32_t pixelBytes = static_cast<std::uint32_t>(std::max(width, 0) * std::max(height, 0) * 4);
    Bytes bmp = {'B', 'M'};
    auto put32le = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) bmp.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto put16le = [&](std::uint16_t v) {
        bmp.push_back(static_cast<std::uint8_t>(v));
        bmp.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    put32le(54 + pixelBytes);
    put32le(0);
    put32le(54);
    put32le(40);
    put32le(static_cast<std::uint32_t>(width));
    put32le(static_cast<std::uint32_t>(height));
    put16le(1);
    put16le(32);
    put32le(0);
    put32le(pixelBytes);
    put32le(2835);
    put32le(2835);
    put32le(0);
    put32le(0);
    bmp.insert(bmp.end(), pixelBytes, 0x7F);
    return bmp;
}

// A PCX header whose last column comes before its first: SDL_image makes a
// picture zero pixels wide, with no pixel memory at all.
Bytes ZeroWidePcx() {
    Bytes pcx(128 + 64, 0);
    pcx[0] = 10;    // maker
    pcx[1] = 5;     // version
    pcx[2] = 1;     // run-length encoded
    pcx[3] = 8;     // bits a pixel
    pcx[8] = 0xFF;  // last column 0xFFFF: the width wraps to zero
    pcx[9] = 0xFF;
    pcx[10] = 3;  // last row 3: four rows
    pcx[65] = 1;  // planes
    pcx[66] = 4;  // bytes a line
    return pcx;
}

class ImageDecoderTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("zelvi_decoder_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // The bytes of a real picture of the given size, written by the tools.
    Bytes Saved(int width, int height, bool jpeg) {
        auto texture = std::make_shared<PixelTexture>(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                texture->SetPixel(
                    x, y, {static_cast<std::uint8_t>(x * 9), static_cast<std::uint8_t>(y * 5), 90, 255});
        const std::string path = (dir / (jpeg ? "saved.jpg" : "saved.png")).string();
        const bool saved = jpeg ? QuorvelTextureTools::SaveTextureAsJpg(texture, path)
                                : QuorvelTextureTools::SaveTextureAsPng(texture, path);
        EXPECT_TRUE(saved);
        std::ifstream in(path, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::string Write(const std::string& name, const Bytes& bytes) {
        const std::string path = (dir / name).string();
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    fs::path dir;
};

// Offset of the first SOF0 frame header's height in a JPEG.
std::size_t JpegFrameSizeAt(const Bytes& jpeg) {
    for (std::size_t i = 2; i + 9 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) return i + 5;
    return 0;
}

TEST(ImageDecoderLimitsTest, DeclaredSizesWithinBothLimitsOnly) {
    struct Case {
        std::int64_t width, height;
        bool decodable;
    };
    const Case cases[] = {
        {1, 1, true},
        {8192, 2048, true},  // 64 MB exactly
        {2048, 8192, true},
        {4096, 4096, true},
        {0, 10, false},
        {10, 0, false},
        {-1, 10, false},
        {8193, 1, false},
        {1, 8193, false},
        {4096, 4097, false},
        {8192, 8192, false},
        {30311, 15475, false},
        {0x7FFFFFFF, 0x7FFFFFFF, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        EXPECT_EQ(IsDecodableSize(c.width, c.height), c.decodable);
    }
}

TEST_F(ImageDecoderTest, HeadersOfRealPicturesAreRead) {
    const Bytes png = Saved(7, 3, false);
    const auto pngHeader = ReadImageHeader(png);
    ASSERT_TRUE(pngHeader);
    EXPECT_EQ(pngHeader->format, ImageFormat::Png);
    EXPECT_EQ(pngHeader->width, 7);
    EXPECT_EQ(pngHeader->height, 3);

    const Bytes jpeg = Saved(20, 12, true);
    const auto jpegHeader = ReadImageHeader(jpeg);
    ASSERT_TRUE(jpegHeader);
    EXPECT_EQ(jpegHeader->format, ImageFormat::Jpeg);
    EXPECT_EQ(jpegHeader->width, 20);
    EXPECT_EQ(jpegHeader->height, 12);

    const auto decoded = DecodeImage(png);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->GetWidth(), 7);
    EXPECT_EQ(decoded->GetHeight(), 3);
    EXPECT_EQ(decoded->GetPixel(6, 2), (PixelColor{54, 10, 90, 255}));
}

// Everything but a whole PNG or JPEG of a decodable size answers none, by
// the loader's own test and through the file-loading tool.
TEST_F(ImageDecoderTest, HostileFilesLoadAsNone) {
    Bytes cutPng = Saved(4, 4, false);
    cutPng.resize(cutPng.size() - 12);  // IEND gone
    Bytes chunkPastEnd = PngStart(2, 2);
    PutBig32(chunkPastEnd, 1000);
    chunkPastEnd.insert(chunkPastEnd.end(), {'I', 'D', 'A', 'T', 1, 2, 3});
    Bytes twoHeaders = PngStart(2, 2);
    {
        const Bytes again = PngStart(2, 2);
        twoHeaders.insert(twoHeaders.end(), again.begin() + 8, again.end());
        PutChunk(twoHeaders, "IEND", {});
    }
    Bytes zeroWidthPng = PngStart(0, 5);
    PutChunk(zeroWidthPng, "IEND", {});
    Bytes tooWidePng = PngStart(MAX_IMAGE_SIDE + 1, 1);
    PutChunk(tooWidePng, "IEND", {});

    // A camera-sized JPEG of a few hundred bytes claiming 30311 x 15475.
    Bytes hugeJpeg = Saved(16, 16, true);
    const std::size_t sizeAt = JpegFrameSizeAt(hugeJpeg);
    ASSERT_NE(sizeAt, 0u);
    hugeJpeg[sizeAt] = 15475 >> 8;
    hugeJpeg[sizeAt + 1] = 15475 & 0xFF;
    hugeJpeg[sizeAt + 2] = 30311 >> 8;
    hugeJpeg[sizeAt + 3] = 30311 & 0xFF;
    const auto declared = ReadImageHeader(hugeJpeg);
    ASSERT_TRUE(declared) << "the size is refused, not the file";
    EXPECT_EQ(declared->width, 30311);
    EXPECT_EQ(declared->height, 15475);
    Bytes zeroHeightJpeg = Saved(16, 16, true);
    zeroHeightJpeg[sizeAt] = 0;
    zeroHeightJpeg[sizeAt + 1] = 0;
    Bytes scanBeforeFrame = {0xFF, 0xD8, 0xFF, 0xDA, 0x00, 0x08, 1, 1, 0, 0, 63, 0};
    Bytes segmentPastEnd = {0xFF, 0xD8, 0xFF, 0xE0, 0x40, 0x00, 'J', 'F', 'I', 'F'};

    struct Case {
        const char* name;
        Bytes bytes;
    };
    const std::vector<Case> cases = {
        {"empty", {}},
        {"one byte", {0x89}},
        {"png signature only", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}},
        {"jpeg start only", {0xFF, 0xD8, 0xFF}},
        {"svg, four bytes", FromText("<svg")},
        {"svg, huge",
         FromText("<svg xmlns='http://www.w3.org/2000/svg' width='30000' height='30000'></svg>")},
        {"svg after an xml line", FromText("<?xml version='1.0'?>\n<svg width='4' height='4'/>")},
        {"gif", {'G',  'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0,    0, 0, 0xFF, 0xFF,
                 0xFF, ',', 0,   0,   0,   0,   1, 0, 1, 0, 0,    2, 2, 0x44, 1, 0, ';'}},
        {"bmp", Bmp(2, 2)},
        {"pcx zero wide", ZeroWidePcx()},
        {"png without IEND", cutPng},
        {"png chunk past the end", chunkPastEnd},
        {"png with two IHDR", twoHeaders},
        {"png zero wide", zeroWidthPng},
        {"png too wide", tooWidePng},
        {"jpeg declaring 30311 x 15475", hugeJpeg},
        {"jpeg zero high", zeroHeightJpeg},
        {"jpeg scan before frame", scanBeforeFrame},
        {"jpeg segment past the end", segmentPastEnd},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DecodeImage(c.bytes), nullptr);
        const std::string path = Write("hostile.bin", c.bytes);
        EXPECT_EQ(QuorvelTextureTools::LoadTexture(path, ExifOrientation::ORIENTATION_NORMAL), nullptr);
        EXPECT_EQ(QuorvelTextureTools::LoadTextureUpright(path), nullptr);
    }
}

// A PNG cut off after a complete ancillary chunk: a reader that ignores
// short reads sees that chunk again and again. Run in a child with a
// watchdog so that a loop fails the test instead of hanging it.
TEST_F(ImageDecoderTest, CutOffPngEndsInsteadOfLooping) {
    Bytes png = PngStart(1, 1);
    PutChunk(png, "tIME", {0x07, 0xE6, 1, 2, 3, 4, 5});
    PutChunk(png, "tEXt", FromText(std::string_view("Comment\0cut here", 16)));
    const std::string path = Write("cut.png", png);
    EXPECT_EXIT(
        {
            ::alarm(20);
            const bool none =
                QuorvelTextureTools::LoadTexture(path, ExifOrientation::ORIENTATION_NORMAL) == nullptr;
            std::_Exit(none ? 0 : 3);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace zelvi
