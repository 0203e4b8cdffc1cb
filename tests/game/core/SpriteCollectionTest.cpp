/*
 * Registers small SVG sheets with their cut lists as embedded files and checks how a collection
 * slices them into sprites. The list is found under the sheet's path with ".cuts" added, and each
 * of its lines gives x, y, width and height. The tests read single pixels to tell which coloured
 * square a sprite came from. An unusable cut is left out, so the sprites after it move up and the
 * collection has no gaps.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "engine/platform/Log.h"
#include "engine/render/Sprite.h"
#include "engine/resources/EmbeddedFiles.h"
#include "game/core/SpriteCollection.h"

namespace zelvi {
namespace {

// A sheet of three 4 × 4 squares, red, green and blue, side by side.
constexpr std::string_view SHEET_SVG =
    "<svg xmlns='http://www.w3.org/2000/svg' width='12' height='4' viewBox='0 0 12 4'>"
    "<rect x='0' y='0' width='4' height='4' fill='#FF0000'/>"
    "<rect x='4' y='0' width='4' height='4' fill='#00FF00'/>"
    "<rect x='8' y='0' width='4' height='4' fill='#0000FF'/>"
    "</svg>";
const engine::EmbeddedFileRegistration sheet("tests/sheets/squares.svg", SHEET_SVG);
// Blue is listed before red, so the order of the list can be told from that of the sheet. The
// empty line and the \r\n ending must be tolerated.
const engine::EmbeddedFileRegistration cuts("tests/sheets/squares.svg.cuts", "8 0 4 4\n\n0 0 4 4\r\n");
// Has no cut list on purpose.
const engine::EmbeddedFileRegistration lonely("tests/sheets/lonely.svg", SHEET_SVG);
const engine::EmbeddedFileRegistration badCuts("tests/sheets/bad.svg", SHEET_SVG);
// Five bad lines, then a good one: three numbers only, a word for a number, a right edge at 10 + 4
// = 14 on a sheet 12 wide, a negative x, and a fifth number.
const engine::EmbeddedFileRegistration badCutsList(
    "tests/sheets/bad.svg.cuts", "4 0 4\nfour 0 4 4\n10 0 4 4\n-1 0 2 2\n4 0 4 4 9\n4 0 4 4\n");

struct Rgba {
    std::uint8_t r, g, b, a;
};

// The point must lie inside the sprite; nothing checks it here.
Rgba PixelAt(const engine::Sprite& sprite, int x, int y) {
    SDL_Surface* s = sprite.GetSurface();
    std::uint32_t value = 0;
    // Rows lie `pitch` bytes apart, which can be more than the pixels need. With 4 bytes a pixel
    // and a pitch of 16, the point (2, 2) is at byte 2 * 16 + 2 * 4 = 40.
    std::memcpy(&value,
                static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel,
                s->format->BytesPerPixel);
    Rgba c{};
    SDL_GetRGBA(value, s->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

class SpriteCollectionTest : public ::testing::Test {
protected:
    // Some tests cause errors on purpose, so stderr is kept quiet while they run.
    void SetUp() override { engine::SetLogToStderr(false); }
    void TearDown() override { engine::SetLogToStderr(true); }
};

TEST_F(SpriteCollectionTest, CutsTheSheetInListOrder) {
    SpriteCollection collection("tests/sheets/squares.svg");
    ASSERT_EQ(collection.GetCount(), 2);
    for (int i = 0; i < 2; ++i) {
        ASSERT_NE(collection.GetAt(i), nullptr);
        EXPECT_EQ(collection.GetAt(i)->GetWidth(), 4);
        EXPECT_EQ(collection.GetAt(i)->GetHeight(), 4);
    }
    // Index 0 is blue, the first line of the list, though red comes first on the sheet.
    const Rgba first = PixelAt(*collection.GetAt(0), 2, 2);
    EXPECT_EQ(first.b, 255);
    EXPECT_EQ(first.r, 0);
    const Rgba second = PixelAt(*collection.GetAt(1), 1, 3);
    EXPECT_EQ(second.r, 255);
    EXPECT_EQ(second.b, 0);
    // An index outside the collection gives null on either side.
    EXPECT_EQ(collection.GetAt(-1), nullptr);
    EXPECT_EQ(collection.GetAt(2), nullptr);
}

TEST_F(SpriteCollectionTest, NoSheetOrNoCutsGivesAnEmptyCollection) {
    EXPECT_EQ(SpriteCollection("tests/sheets/missing.svg").GetCount(), 0);
    SpriteCollection lonelySheet("tests/sheets/lonely.svg");
    EXPECT_EQ(lonelySheet.GetCount(), 0);
    EXPECT_EQ(lonelySheet.GetAt(0), nullptr);
}

TEST_F(SpriteCollectionTest, InvalidCutsAreSkippedAndLogged) {
    int errors = 0;
    // Counts through a reference to a local, so the previous callback is put back right after the
    // sheet is loaded.
    auto previous = engine::SetLogCallback([&](engine::LogLevel level, const std::string&) {
        if (level == engine::LogLevel::Error) ++errors;
    });
    SpriteCollection collection("tests/sheets/bad.svg");
    engine::SetLogCallback(previous);
    // Only the last line is a whole rectangle inside the sheet: the green square.
    ASSERT_EQ(collection.GetCount(), 1);
    EXPECT_EQ(PixelAt(*collection.GetAt(0), 0, 0).g, 255);
    // One error for each bad line.
    EXPECT_EQ(errors, 5);
}

TEST_F(SpriteCollectionTest, CutsASheetInMemory) {
    auto white = engine::Sprite::White(10, 6);
    // The second cut ends exactly on the lower edge, 1 + 5 = 6, and is kept; the third reaches 8 +
    // 3 = 11 on a sheet 10 wide and is dropped.
    SpriteCollection collection(white, {{0, 0, 10, 6}, {2, 1, 3, 5}, {8, 0, 3, 1}});
    ASSERT_EQ(collection.GetCount(), 2);
    EXPECT_EQ(collection.GetAt(1)->GetWidth(), 3);
    EXPECT_EQ(collection.GetAt(1)->GetHeight(), 5);
    // The last pixel of the 3 × 5 sprite, to show that the cut is filled up to its corner.
    EXPECT_EQ(PixelAt(*collection.GetAt(1), 2, 4).a, 255);
    // A null sheet gives an empty collection, whatever cuts come with it.
    EXPECT_EQ(SpriteCollection(nullptr, {{0, 0, 1, 1}}).GetCount(), 0);
}

}  // namespace
}  // namespace zelvi
