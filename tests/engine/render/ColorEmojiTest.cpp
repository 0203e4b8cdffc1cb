/*
 * Checks emoji from face lookup through shaping to drawn pixels. FontCollection picks the face,
 * TextLayout turns text into glyphs, and a headless Renderer draws them so that single pixels can
 * be read back. The ColorEmojiTest cases need the colour emoji font and skip themselves without
 * it. The fall-back case needs the opposite, so it hides colour fonts in a process of its own,
 * because the FontCollection these tests share cannot be rebuilt.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/render/FontCollection.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextLayout.h"

namespace engine {
namespace {

// A macro and not a function, because GTEST_SKIP returns from the function it stands in: it must
// end the test body itself. The do-while makes it one statement that takes a semicolon.
#define REQUIRE_COLOR_EMOJI_FONT()                                                                      \
    do {                                                                                                \
        if (FontCollection::Get().GetColorEmojiIndex(FontStyle::Regular) < 0)                           \
            GTEST_SKIP()                                                                                \
                << "the colour emoji font (fonts-noto-color-emoji, Noto Color Emoji) is not installed"; \
    } while (false)

TextStyle EmojiStyle(int size, Color color = Color::Black()) {
    TextStyle s;
    s.size = size;
    s.color = color;
    return s;
}

// Measures the spread between the strongest and weakest channel. Any grey gives 0, so black or
// white text blended onto grey never counts, while a yellow such as 255, 200, 50 gives 205. Alpha
// is ignored.
bool IsColorful(Color32 c) {
    return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) > 60;
}

TEST(ColorEmojiTest, EmojiComeFromTheColorFaceInEveryStyle) {
    REQUIRE_COLOR_EMOJI_FONT();
    FontCollection& fonts = FontCollection::Get();
    for (FontStyle style : {FontStyle::Regular, FontStyle::Bold, FontStyle::Display}) {
        const int emoji = fonts.GetColorEmojiIndex(style);
        ASSERT_GE(emoji, 0);
        EXPECT_EQ(fonts.GetFamilyName(style, emoji), "Noto Color Emoji");
        // Bare code points, with no variation selector behind them, must already pick the colour
        // face.
        for (uint32_t cp : {0x1F389u, 0x1F600u, 0x2764u, 0x1F44Du, 0x1F1EBu, 0x2B50u})
            EXPECT_EQ(fonts.FindFaceFor(style, cp), emoji) << std::hex << cp;
        // Letters and digits stay with the text faces.
        EXPECT_EQ(fonts.FindFaceFor(style, 'A'), 0);
        // Emoji fonts usually carry digits for keycap sequences, so a digit could be drawn from
        // the colour face by mistake. Unlike the letter, it is not tied to face 0 here.
        EXPECT_NE(fonts.FindFaceFor(style, '1'), emoji);
        EXPECT_EQ(fonts.FindMissingCharacters("🎉😀", style), std::vector<uint32_t>{});
    }
}

TEST(ColorEmojiTest, EmojiScaleWithTheTextSize) {
    REQUIRE_COLOR_EMOJI_FONT();
    int previousWidth = 0;
    // Sizes double and the bitmap must grow at each step, so a glyph stuck at one bitmap size
    // fails. At size 40 the advance must lie between 32 and 64, and the bitmap must be wider than
    // 20 and narrower than 80 pixels.
    for (int size : {20, 40, 80, 160}) {
        TextLayout layout;
        layout.Build("🎉", EmojiStyle(size));
        ASSERT_EQ(layout.GetGlyphs().size(), 1u) << size;
        const auto& g = layout.GetGlyphs()[0];
        EXPECT_NE(g.glyphIndex, 0u);
        // About one em wide, whatever the size of the font's bitmaps.
        EXPECT_GT(g.advance, 0.8f * size) << size;
        EXPECT_LT(g.advance, 1.6f * size) << size;
        const GlyphBitmap& bm = FontCollection::Get().GetGlyph(*g.face, g.glyphIndex);
        EXPECT_TRUE(bm.IsColor());
        EXPECT_GT(bm.width, size / 2) << size;
        EXPECT_LT(bm.width, 2 * size) << size;
        EXPECT_GT(bm.width, previousWidth);
        previousWidth = bm.width;
    }
}

TEST(ColorEmojiTest, SequencesShapeToOneGlyph) {
    REQUIRE_COLOR_EMOJI_FONT();
    struct Case {
        const char* text;
        size_t glyphs;
    };
    // A sequence the shaper fails to join gives several glyphs: the family is three people and two
    // joiners, five code points for one glyph. The last row mixes faces: three letters, a space
    // and the emoji make 5.
    const Case cases[] = {
        {"🇫🇷", 1},                  // a flag from two regional indicators
        {"👍🏽", 1},            // a skin tone
        {"👨‍👩‍👧", 1},  // a family joined by zero-width joiners
        {"❤️", 1},              // a heart with the emoji variation selector
        {"🏴\U000E0067\U000E0062\U000E0065\U000E006E\U000E0067\U000E007F", 1},  // a tag sequence
        {"Sam 🎉", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TextLayout layout;
        layout.Build(c.text, EmojiStyle(40));
        EXPECT_EQ(layout.GetGlyphs().size(), c.glyphs) << c.text;
        // The count alone is not enough, since a missing-glyph box, index 0, also counts as one
        // glyph.
        for (const auto& g : layout.GetGlyphs()) EXPECT_NE(g.glyphIndex, 0u) << c.text;
    }
}

TEST(ColorEmojiTest, DrawnEmojiKeepTheirColorsWhateverTheTextColor) {
    REQUIRE_COLOR_EMOJI_FONT();
    auto renderer = Renderer::CreateForSurface(500, 160);
    ASSERT_NE(renderer, nullptr);
    for (const Color textColor : {Color::Black(), Color{1, 0, 0, 1}, Color::White()}) {
        renderer->BeginFrame(Color{0.5f, 0.5f, 0.5f, 1});
        TextLayout layout;
        layout.Build("Sam 😀", EmojiStyle(80, textColor));
        ASSERT_EQ(layout.GetGlyphs().size(), 5u);
        // Glyph 4 is the emoji, after S, a, m and the space. Its x is relative to the layout, so
        // the scan below adds the 10 passed to Draw to find the column that parts letters from
        // emoji.
        const float emojiX = layout.GetGlyphs()[4].x;
        layout.Draw(*renderer, 10, 20, Color::White());
        int colorful = 0, yellow = 0, colorfulLetters = 0;
        for (int y = 0; y < 160; ++y) {
            for (int x = 0; x < 500; ++x) {
                const Color32 c = renderer->ReadPixel(x, y);
                if (x >= 10 + emojiX) {
                    colorful += IsColorful(c);
                    // The smiley's face is yellow, even when the text is red.
                    yellow += c.r > 180 && c.g > 140 && c.b < 110;
                } else {
                    colorfulLetters += IsColorful(c);
                }
            }
        }
        EXPECT_GT(colorful, 400);
        EXPECT_GT(yellow, 200);
        // Black or white letters on grey stay grey; red ones are red.
        if (textColor.r == textColor.g) {
            EXPECT_EQ(colorfulLetters, 0);
        } else {
            EXPECT_GT(colorfulLetters, 100);
        }
    }
}

TEST(ColorEmojiTest, ATranslucentTextFadesItsEmojiToo) {
    REQUIRE_COLOR_EMOJI_FONT();
    auto renderer = Renderer::CreateForSurface(200, 160);
    ASSERT_NE(renderer, nullptr);
    // Sums how far the blue channel falls below white. Blue is used because a yellow face stays
    // bright in red and green. A frame left untouched sums to 0, which is what alpha 0 must give.
    const auto inkAt = [&](float alpha) {
        renderer->BeginFrame(Color::White());
        TextLayout layout;
        layout.Build("😀", EmojiStyle(100, Color{0, 0, 0, alpha}));
        layout.Draw(*renderer, 20, 10, Color::White());
        long ink = 0;
        for (int y = 0; y < 160; ++y)
            for (int x = 0; x < 200; ++x) ink += 255 - renderer->ReadPixel(x, y).b;
        return ink;
    };
    const long opaque = inkAt(1), half = inkAt(0.5f), none = inkAt(0);
    EXPECT_GT(opaque, 1000);
    // Half alpha must leave half the ink, give or take a tenth of the full amount: for 100000
    // opaque, between 40000 and 60000.
    EXPECT_NEAR(static_cast<double>(half), opaque / 2.0, opaque * 0.1);
    EXPECT_EQ(none, 0);
}

// Runs in a fresh process (the font chains are built once per process),
// with a fontconfig setup that hides every colour font.
int CheckFallBackWithoutColorEmoji(const char* path) {
    if (FILE* f = std::fopen(path, "w")) {
        std::fputs(
            "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
            "  <include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include>\n"
            "  <selectfont><rejectfont><pattern><patelt name=\"color\"><bool>true</bool></patelt></pattern>"
            "</rejectfont></selectfont>\n</fontconfig>\n",
            f);
        std::fclose(f);
    }
    // Must come before the first FontCollection::Get() of the process: once the chains are built,
    // a new configuration no longer changes them.
    setenv("FONTCONFIG_FILE", path, 1);
    int emojiLines = 0;
    SetLogToStderr(false);
    // Installed before the collection is first used, so that a line logged while the chains are
    // built is counted too.
    SetLogCallback([&](LogLevel, const std::string& line) {
        if (line.find("colour emoji") != std::string::npos) ++emojiLines;
    });
    FontCollection& fonts = FontCollection::Get();
    // Each failure has its own exit code, which tells the parent process what went wrong: 2 a
    // colour face is still found, 3 no renderer, 4 no glyphs, 5 a colour glyph, 6 Latin moved off
    // the first face, 7 a wrong number of log lines.
    if (fonts.GetColorEmojiIndex(FontStyle::Regular) != -1) return 2;
    if (fonts.GetColorEmojiIndex(FontStyle::Bold) != -1) return 2;
    auto renderer = Renderer::CreateForSurface(300, 100);
    if (renderer == nullptr) return 3;
    for (const char* text : {"Sam 🎉", "😀", "👨‍👩‍👧", "🇫🇷"}) {
        TextLayout layout;
        layout.Build(text, EmojiStyle(40));
        if (layout.GetGlyphs().empty()) return 4;
        for (const auto& g : layout.GetGlyphs()) {
            // Both the face and the bitmap are checked. Index 0 is accepted here, as the remaining
            // fonts may lack the emoji.
            if (g.face == nullptr || g.face->color) return 5;
            if (fonts.GetGlyph(*g.face, g.glyphIndex).IsColor()) return 5;
        }
        renderer->BeginFrame(Color::White());
        layout.Draw(*renderer, 10, 10, Color::White());
    }
    // Latin still comes from the first face.
    if (fonts.FindFaceFor(FontStyle::Regular, 'A') != 0) return 6;
    // Two style lookups and four texts came before, yet the notice must have been logged exactly
    // once.
    return emojiLines == 1 ? 0 : 7;
}

TEST(ColorEmojiDeathTest, WithoutTheColorFontEmojiFallBackAndOneLineIsLogged) {
    // The threadsafe style starts the test program again for the child, whereas a plain fork would
    // inherit chains already built by earlier tests.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // A file of this process's own: the same test may run at once in another build.
    auto check = [] {
        const std::string path = (std::filesystem::temp_directory_path() /
                                  ("zelvi-no-color-fonts-" + std::to_string(::getpid()) + ".conf"))
                                     .string();
        // The result is kept so that the file is removed before std::exit ends the child.
        const int result = CheckFallBackWithoutColorEmoji(path.c_str());
        std::remove(path.c_str());
        return result;
    };
    EXPECT_EXIT(std::exit(check()), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace engine
