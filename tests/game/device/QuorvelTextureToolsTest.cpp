/*
 * Checks the texture tools on small pictures built in memory and on files in a temporary folder.
 * The orientation tests compare turned pixels with a second, independent description of each turn,
 * and the CreateTexture tests work out by hand where the samples fall. The file tests save a
 * picture, load it back and look at size, pixels and wrap mode, or expect none when loading fails.
 * GetPixel counts y from the bottom, while Seen counts from the top, so it matters which of the
 * two an expectation uses.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/device/QuorvelTextureTools.h"
#include "tests/support/CaseRow.h"
#include "tests/support/TempFolder.h"

namespace zelvi {
namespace {

namespace fs = std::filesystem;

// A picture where every pixel is different, so any wrong mapping shows.
std::shared_ptr<PixelTexture> Asymmetric(int width, int height) {
    // Red encodes x and green encodes y, so a misplaced pixel tells where it came from. The bytes
    // wrap beyond 7 columns or 5 rows (10 + 7 * 40 = 290), so larger pictures need smaller steps.
    auto texture = std::make_shared<PixelTexture>(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            texture->SetPixel(x, y,
                              {static_cast<std::uint8_t>(10 + x * 40), static_cast<std::uint8_t>(20 + y * 50),
                               static_cast<std::uint8_t>(x * 7 + y * 13), 255});
    return texture;
}

// Pixel as seen on screen: X from the left, Y from the top.
PixelColor Seen(const PixelTexture& t, int X, int Y) {
    // In a picture two rows high, the top screen row Y 0 is texture row 1.
    return t.GetPixel(X, t.GetHeight() - 1 - Y);
}

class TempDir : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return folder.File(name); }
    // Must stay declared before dir, because members are initialised in declaration order and dir
    // refers to the path inside this one.
    testsupport::TempFolder folder{"zelvi-texture"};
    const fs::path& dir = folder.path;
};

// The expected picture is described the way a person reads the orientation
// names: on screen, from the top-left corner. The tool works from the
// bottom-left corner, so the two descriptions check each other.
TEST(QuorvelTextureToolsTest, AllEightOrientationsTurnTheAsymmetricPicture) {
    // Unequal sides make a forgotten swap of width and height show in the size of the result.
    const int w = 3, h = 2;
    const auto source = Asymmetric(w, h);
    struct Case {
        ExifOrientation orientation;
        bool swaps;
        // Source pixel (on screen) shown at result (X, Y) on screen.
        std::pair<int, int> (*from)(int X, int Y, int sw, int sh);
    };
    const std::vector<Case> cases = {
        {ExifOrientation::ORIENTATION_NORMAL, false,
         [](int X, int Y, int, int) {
             return std::pair{X, Y};
         }},
        {ExifOrientation::ORIENTATION_FLIP_HORIZONTAL, false,
         [](int X, int Y, int sw, int) {
             return std::pair{sw - 1 - X, Y};
         }},
        {ExifOrientation::ORIENTATION_ROTATE_180, false,
         [](int X, int Y, int sw, int sh) {
             // The top-left of the result shows source (2, 1), the bottom-right corner of the 3 by
             // 2 picture.
             return std::pair{sw - 1 - X, sh - 1 - Y};
         }},
        {ExifOrientation::ORIENTATION_FLIP_VERTICAL, false,
         [](int X, int Y, int, int sh) {
             return std::pair{X, sh - 1 - Y};
         }},
        {ExifOrientation::ORIENTATION_TRANSPOSE, true,
         [](int X, int Y, int, int) {
             // Mirrors across the diagonal from top-left to bottom-right: result (1, 2) shows
             // source (2, 1), and the top-left corner stays where it is.
             return std::pair{Y, X};
         }},
        {ExifOrientation::ORIENTATION_ROTATE_90, true,
         [](int X, int Y, int, int sh) {
             // A clockwise quarter turn brings the bottom-left corner to the top-left: result (0,
             // 0) shows source (0, 1).
             return std::pair{Y, sh - 1 - X};
         }},
        {ExifOrientation::ORIENTATION_TRANSVERSE, true,
         [](int X, int Y, int sw, int sh) {
             // Mirrors across the other diagonal, so result (0, 0) shows the bottom-right source
             // pixel (2, 1).
             return std::pair{sw - 1 - Y, sh - 1 - X};
         }},
        {ExifOrientation::ORIENTATION_ROTATE_270, true,
         [](int X, int Y, int sw, int) {
             // Three clockwise quarter turns equal one counterclockwise, which brings the
             // top-right corner (2, 0) to the top-left.
             return std::pair{sw - 1 - Y, X};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::zelvi::testing::CaseRow(cases, c));
        const auto result = QuorvelTextureTools::ApplyExifOrientation(source, c.orientation);
        ASSERT_NE(result, nullptr);
        // A wrong size ends the test here, because the mapping below would otherwise ask for
        // pixels outside the source.
        ASSERT_EQ(result->GetWidth(), c.swaps ? h : w) << static_cast<int>(c.orientation);
        ASSERT_EQ(result->GetHeight(), c.swaps ? w : h) << static_cast<int>(c.orientation);
        for (int Y = 0; Y < result->GetHeight(); ++Y) {
            for (int X = 0; X < result->GetWidth(); ++X) {
                const auto [sx, sy] = c.from(X, Y, w, h);
                EXPECT_EQ(Seen(*result, X, Y), Seen(*source, sx, sy))
                    << "orientation " << static_cast<int>(c.orientation) << " at " << X << "," << Y;
            }
        }
    }
}

TEST(QuorvelTextureToolsTest, NothingToDoReturnsTheSameObject) {
    const auto source = Asymmetric(3, 2);
    // Covers undefined, normal and values outside the range 1 to 8. Comparing shared pointers
    // checks for the same object, so an equal copy would fail.
    for (int value : {0, 1, 9, -1, 100}) {
        EXPECT_EQ(QuorvelTextureTools::ApplyExifOrientation(source, static_cast<ExifOrientation>(value)),
                  source)
            << value;
    }
    EXPECT_EQ(QuorvelTextureTools::ApplyExifOrientation(nullptr, ExifOrientation::ORIENTATION_ROTATE_90),
              nullptr);
}

TEST(QuorvelTextureToolsTest, TurningMakesANewTextureAndLeavesTheSourceAlone) {
    const auto source = Asymmetric(4, 2);
    // This is a copy of the rows taken before the turn, so a change made in place would show in
    // the comparison.
    const std::vector<PixelColor> before = source->GetRowsTopDown();
    const auto result =
        QuorvelTextureTools::ApplyExifOrientation(source, ExifOrientation::ORIENTATION_ROTATE_90);
    ASSERT_NE(result, source);
    EXPECT_EQ(source->GetRowsTopDown(), before);
    ASSERT_EQ(result->GetWidth(), 2);
    ASSERT_EQ(result->GetHeight(), 4);
    // Bottom-left of the result from the source's bottom-right; top-left
    // from the source's bottom-left.
    EXPECT_EQ(result->GetPixel(0, 0), source->GetPixel(3, 0));
    EXPECT_EQ(result->GetPixel(0, 3), source->GetPixel(0, 0));
    EXPECT_GT(result->GetAppliedVersion(), 0);

    const auto half =
        QuorvelTextureTools::ApplyExifOrientation(source, ExifOrientation::ORIENTATION_ROTATE_180);
    // A half turn keeps the 4 by 2 size and could be done in place, so the new object is checked
    // here as well.
    ASSERT_NE(half, source);
    EXPECT_EQ(half->GetPixel(0, 0), source->GetPixel(3, 1));
    EXPECT_EQ(half->GetPixel(3, 1), source->GetPixel(0, 0));
}

TEST(QuorvelTextureToolsTest, CreateTextureLetterboxesOutsideTheSource) {
    auto source = std::make_shared<PixelTexture>(2, 2);
    // One flat colour keeps filtering out of this test: red blended with red is red, so only the
    // choice between source and background shows.
    const PixelColor red{255, 0, 0, 255};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) source->SetPixel(x, y, red);
    const PixelColor background{0, 0, 255, 255};
    // u from -0.25 to 1.25 over 7 columns: -0.25, 0, 0.25, ..., 1.25.
    const auto result =
        QuorvelTextureTools::CreateTexture(7, 3, source, background, -0.25f, 1.25f, 0.0f, 1.0f);
    ASSERT_NE(result, nullptr);
    ASSERT_EQ(result->GetWidth(), 7);
    for (int y = 0; y < 3; ++y) {
        EXPECT_EQ(result->GetPixel(0, y), background);
        EXPECT_EQ(result->GetPixel(6, y), background);
        // Columns 1 and 5 sample u at exactly 0 and 1, so both ends of the range count as inside
        // the source.
        for (int x = 1; x <= 5; ++x) EXPECT_EQ(result->GetPixel(x, y), red) << x << "," << y;
    }
}

TEST(QuorvelTextureToolsTest, CreateTextureSamplesBilinearly) {
    auto source = std::make_shared<PixelTexture>(2, 2);
    source->SetPixel(0, 0, {0, 0, 0, 255});
    source->SetPixel(1, 0, {200, 0, 0, 255});
    source->SetPixel(0, 1, {0, 100, 0, 255});
    source->SetPixel(1, 1, {200, 100, 40, 255});
    const auto result = QuorvelTextureTools::CreateTexture(3, 3, source, {}, 0.0f, 1.0f, 0.0f, 1.0f);
    ASSERT_NE(result, nullptr);
    // Corners land on the corner pixels, the middle blends all four.
    EXPECT_EQ(result->GetPixel(0, 0), source->GetPixel(0, 0));
    EXPECT_EQ(result->GetPixel(2, 0), source->GetPixel(1, 0));
    EXPECT_EQ(result->GetPixel(0, 2), source->GetPixel(0, 1));
    EXPECT_EQ(result->GetPixel(2, 2), source->GetPixel(1, 1));
    // Each channel is the mean of the four source pixels: red 400 / 4, green 200 / 4 and blue 40 /
    // 4.
    EXPECT_EQ(result->GetPixel(1, 1), (PixelColor{100, 50, 10, 255}));
    // At v 0 the sample is clamped to the bottom row, so only 0 and 200 are blended and no green
    // comes in from above.
    EXPECT_EQ(result->GetPixel(1, 0), (PixelColor{100, 0, 0, 255}));

    // A crop of the right half: both columns come from the source's right column.
    const auto crop = QuorvelTextureTools::CreateTexture(2, 2, source, {}, 0.75f, 1.0f, 0.0f, 1.0f);
    // u 0.75 is the centre of the right column (0.75 * 2 - 0.5 = 1) and u 1 is clamped to it, so
    // neither sample picks up anything from the left column.
    EXPECT_EQ(crop->GetPixel(0, 0), source->GetPixel(1, 0));
    EXPECT_EQ(crop->GetPixel(1, 1), source->GetPixel(1, 1));
}

TEST(QuorvelTextureToolsTest, CreateTextureEdgeSizes) {
    const auto source = Asymmetric(3, 3);
    // A missing source, a zero width and a negative height each give none instead of an empty
    // texture.
    EXPECT_EQ(QuorvelTextureTools::CreateTexture(4, 4, nullptr, {}, 0, 1, 0, 1), nullptr);
    EXPECT_EQ(QuorvelTextureTools::CreateTexture(0, 4, source, {}, 0, 1, 0, 1), nullptr);
    EXPECT_EQ(QuorvelTextureTools::CreateTexture(4, -1, source, {}, 0, 1, 0, 1), nullptr);
    // One pixel takes the middle of the region: the source's centre pixel.
    const auto single = QuorvelTextureTools::CreateTexture(1, 1, source, {}, 0, 1, 0, 1);
    // Spacing samples by the region over width - 1 has no meaning for a single pixel, so this size
    // is a case of its own. At u 0.5 the sample is 0.5 * 3 - 0.5 = 1, exactly on the centre pixel.
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(single->GetPixel(0, 0), source->GetPixel(1, 1));
}

TEST_F(TempDir, PngSavesAndLoadsBackExactly) {
    const auto source = Asymmetric(5, 3);
    // Small colour values under half alpha would also expose a premultiplied round trip, since 1 *
    // 128 / 255 is about 0.5 and does not fit a byte.
    source->SetPixel(4, 2, {1, 2, 3, 128});  // alpha survives PNG
    const std::string path = Path("picture.png");
    ASSERT_TRUE(QuorvelTextureTools::SaveTextureAsPng(source, path));
    const auto loaded = QuorvelTextureTools::LoadTexture(path, ExifOrientation::ORIENTATION_NORMAL);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetWidth(), 5);
    EXPECT_EQ(loaded->GetHeight(), 3);
    EXPECT_EQ(loaded->GetRowsTopDown(), source->GetRowsTopDown());
    EXPECT_EQ(loaded->GetWrapMode(), TextureWrapMode::Clamp);

    const auto turned = QuorvelTextureTools::LoadTexture(path, ExifOrientation::ORIENTATION_ROTATE_270);
    ASSERT_NE(turned, nullptr);
    EXPECT_EQ(turned->GetWidth(), 3);
    EXPECT_EQ(turned->GetHeight(), 5);
    // Turning makes a new texture, so the clamp mode has to hold for that one too and not just for
    // the decoded picture.
    EXPECT_EQ(turned->GetWrapMode(), TextureWrapMode::Clamp);
}

TEST_F(TempDir, SaveReplacesAnExistingFileAndFailsCleanly) {
    const std::string path = Path("out.png");
    { std::ofstream(path) << "old contents"; }
    ASSERT_TRUE(QuorvelTextureTools::SaveTextureAsPng(Asymmetric(2, 2), path));
    const auto loaded = QuorvelTextureTools::LoadTexture(path, ExifOrientation::ORIENTATION_UNDEFINED);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetWidth(), 2);
    // A successful save must not leave a file of this name beside the target.
    EXPECT_FALSE(fs::exists(path + ".partial"));

    EXPECT_FALSE(QuorvelTextureTools::SaveTextureAsPng(nullptr, path));
    EXPECT_FALSE(
        QuorvelTextureTools::SaveTextureAsPng(std::make_shared<PixelTexture>(0, 0), Path("empty.png")));
    // A picture without pixels must fail without leaving an empty file behind.
    EXPECT_FALSE(fs::exists(Path("empty.png")));
    EXPECT_FALSE(QuorvelTextureTools::SaveTextureAsPng(Asymmetric(2, 2), Path("no/such/folder/x.png")));
}

TEST_F(TempDir, LoadFailuresGiveNone) {
    EXPECT_EQ(QuorvelTextureTools::LoadTexture(Path("missing.png"), ExifOrientation::ORIENTATION_NORMAL),
              nullptr);
    EXPECT_EQ(QuorvelTextureTools::LoadTextureUpright(Path("missing.jpg")), nullptr);
    // On Linux a folder can be opened like a file and fails only when it is read, so checking the
    // open alone is not enough.
    EXPECT_EQ(QuorvelTextureTools::LoadTexture(dir.string(), ExifOrientation::ORIENTATION_NORMAL), nullptr);
    const std::string junk = Path("junk.png");
    { std::ofstream(junk) << "this is not a picture at all"; }
    // A turn is requested as well, so a failed decode has to come through that step as none.
    EXPECT_EQ(QuorvelTextureTools::LoadTexture(junk, ExifOrientation::ORIENTATION_ROTATE_90), nullptr);
    const std::string empty = Path("empty.jpg");
    { std::ofstream{empty}; }
    EXPECT_EQ(QuorvelTextureTools::LoadTexture(empty, ExifOrientation::ORIENTATION_NORMAL), nullptr);
}

// A camera picture: a JPEG whose EXIF block says "turn a quarter clockwise".
TEST_F(TempDir, JpegWithExifBlockLoadsUpright) {
    // Two halves, dark left and bright right, wide enough to survive JPEG.
    auto source = std::make_shared<PixelTexture>(32, 16);
    // The edge at x 16 falls on a JPEG block border, so a block holds either black or white and
    // the edge does not smear.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x)
            source->SetPixel(x, y, x < 16 ? PixelColor{0, 0, 0, 255} : PixelColor{255, 255, 255, 255});
    const std::string plain = Path("plain.jpg");
    ASSERT_TRUE(QuorvelTextureTools::SaveTextureAsJpg(source, plain, 95));

    std::ifstream in(plain, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The block is inserted at offset 2 below, which needs the start marker to be there.
    ASSERT_GE(bytes.size(), 4u);
    ASSERT_EQ(bytes[0], 0xFF);
    ASSERT_EQ(bytes[1], 0xD8);
    // The saved file has no orientation of its own, so the one read after the insertion can only
    // come from the added block.
    EXPECT_EQ(ReadExifOrientation(bytes), ExifOrientation::ORIENTATION_UNDEFINED);

    // APP1 "Exif" with a big-endian IFD holding orientation 6, right after SOI.
    const std::vector<std::uint8_t> app1 = {0xFF, 0xE1, 0x00, 0x22, 'E', 'x', 'i', 'f', 0,    0,    'M', 'M',
                                            0,    42,   0,    0,    0,   8,   0,   1,   0x01, 0x12, 0,   3,
                                            0,    0,    0,    1,    0,   6,   0,   0,   0,    0,    0,   0};
    // The declared length 0x22 is 34: two length bytes, six for the signature and 26 for the TIFF
    // block. It goes in ahead of the segments the encoder wrote.
    bytes.insert(bytes.begin() + 2, app1.begin(), app1.end());
    ASSERT_EQ(ReadExifOrientation(bytes), ExifOrientation::ORIENTATION_ROTATE_90);
    const std::string camera = Path("camera.jpg");
    {
        // The stream is a temporary, closed at the end of this statement, so the bytes are in the
        // file before it is loaded.
        std::ofstream(camera, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }

    const auto upright = QuorvelTextureTools::LoadTextureUpright(camera);
    ASSERT_NE(upright, nullptr);
    ASSERT_EQ(upright->GetWidth(), 16);
    ASSERT_EQ(upright->GetHeight(), 32);
    // Turned clockwise, the dark left half is now on top.
    EXPECT_LT(Seen(*upright, 8, 4).r, 40);
    // Rows 4 and 28 lie well inside the two halves of 16 rows, and the limits 40 and 215 leave
    // room for JPEG loss. A turn the other way would fail both checks.
    EXPECT_GT(Seen(*upright, 8, 28).r, 215);

    const auto asStored = QuorvelTextureTools::LoadTextureUpright(plain);
    ASSERT_NE(asStored, nullptr);
    // With no EXIF block the same call must keep the stored 32 columns, so the turn above came
    // from the metadata.
    EXPECT_EQ(asStored->GetWidth(), 32);
}

TEST(QuorvelTextureToolsTest, TextureToSpriteCoversTheWholeTexture) {
    EXPECT_EQ(QuorvelTextureTools::TextureToSprite(nullptr, 0.5f, 0.5f), nullptr);
    EXPECT_EQ(QuorvelTextureTools::TextureToSprite(std::make_shared<PixelTexture>(0, 3), 0.5f, 0.5f),
              nullptr);
    const auto texture = Asymmetric(6, 4);
    const auto sprite = QuorvelTextureTools::TextureToSprite(texture, 0.25f, 1.0f);
    ASSERT_NE(sprite, nullptr);
    // The sprite refers to the same texture object, not to a copy of its pixels.
    EXPECT_EQ(sprite->texture, texture);
    EXPECT_EQ(sprite->x, 0);
    EXPECT_EQ(sprite->y, 0);
    EXPECT_EQ(sprite->width, 6);
    EXPECT_EQ(sprite->height, 4);
    // The pivot is kept as the fraction passed in and not turned into pixels, which would give
    // 0.25 * 6 = 1.5.
    EXPECT_FLOAT_EQ(sprite->pivotX, 0.25f);
    EXPECT_FLOAT_EQ(sprite->pivotY, 1.0f);
}

}  // namespace
}  // namespace zelvi
