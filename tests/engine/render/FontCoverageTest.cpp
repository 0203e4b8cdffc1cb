#include <ft2build.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>
#include FT_FREETYPE_H

#include "engine/platform/Log.h"
#include "engine/render/FontCollection.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextLayout.h"

namespace engine {
namespace {

// The native name of every interface language, as the language chooser and
// the settings screen show them.
const char* const NATIVE_NAMES[] = {
    "বাংলা",   "Български",  "Català",           "中文（简体）", "中文（正體）", "Hrvatski",
    "Čeština", "Nederlands", "English",          "Français",     "Deutsch",      "Ελληνική",
    "हिन्दी",   "Magyar",     "Bahasa Indonesia", "Italiano",     "日本語",       "한국어",
    "English", "Norsk",      "Polski",           "Português",    "Română",       "Русский",
    "Srpski",  "Slovenčina", "Español",          "ไทย",          "Türkçe",       "Українська",
    "English", "Tiếng Việt",
};

std::string Hex(uint32_t cp) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "U+%04X", cp);
    return buffer;
}

TEST(FontCoverageTest, EveryLanguageNameHasAGlyphForEachCharacterInEveryStyle) {
    static_assert(std::size(NATIVE_NAMES) == 32);
    for (FontStyle style : {FontStyle::Regular, FontStyle::Bold, FontStyle::Display}) {
        for (const char* name : NATIVE_NAMES) {
            std::string missing;
            for (uint32_t cp : FontCollection::Get().FindMissingCharacters(name, style))
                missing += Hex(cp) + " ";
            EXPECT_EQ(missing, "") << name << " in style " << static_cast<int>(style);
        }
    }
}

TEST(FontCoverageTest, EveryLanguageNameShapesToRealGlyphsAndDraws) {
    auto renderer = Renderer::CreateForSurface(1080, 1920);
    ASSERT_NE(renderer, nullptr);
    renderer->BeginFrame(Color::White());
    TextStyle style;
    style.size = 44;
    float y = 10;
    for (const char* name : NATIVE_NAMES) {
        TextLayout layout;
        layout.Build(name, style);
        ASSERT_FALSE(layout.GetGlyphs().empty()) << name;
        // Glyph index 0 is the missing-glyph box of a font: shaping found
        // no real glyph for some character.
        for (const TextLayout::Glyph& g : layout.GetGlyphs()) EXPECT_NE(g.glyphIndex, 0u) << name;
        EXPECT_GT(layout.GetWidth(), 20.0f) << name;
        layout.Draw(*renderer, 20, y, Color::White());
        y += 58;
    }
    // Something dark was drawn on the white background.
    int dark = 0;
    for (int py = 0; py < 1900; py += 3) {
        for (int px = 0; px < 600; px += 3) dark += renderer->ReadPixel(px, py).r < 128;
    }
    EXPECT_GT(dark, 500);
    renderer->SaveScreenshot("/tmp/zelvi-render-languages.png");
}

TEST(FontCoverageTest, BoldAndDisplayStylesAreHeavierFaces) {
    FontCollection& fonts = FontCollection::Get();
    for (FontStyle style : {FontStyle::Regular, FontStyle::Bold, FontStyle::Display}) {
        EXPECT_GT(fonts.GetChainLength(style), 5);
        // Latin text comes from the face the style asks for first.
        EXPECT_EQ(fonts.FindFaceFor(style, 'A'), 0);
    }
    EXPECT_EQ(fonts.GetFamilyName(FontStyle::Regular, 0), "Roboto");
    EXPECT_EQ(fonts.GetFamilyName(FontStyle::Display, 0), "Comfortaa");
    // Ink per letter grows with the weight: count covered pixels.
    const auto ink = [](FontStyle style) {
        TextLayout layout;
        TextStyle s;
        s.font = style;
        s.size = 60;
        layout.Build("PLAY", s);
        long sum = 0;
        for (const auto& g : layout.GetGlyphs()) {
            for (uint8_t a : FontCollection::Get().GetGlyph(*g.face, g.glyphIndex).alpha) sum += a;
        }
        return sum;
    };
    const long regular = ink(FontStyle::Regular), bold = ink(FontStyle::Bold),
               display = ink(FontStyle::Display);
    EXPECT_GT(bold, regular * 1.2);
    // The rounded display face is drawn in its bold weight: heavier than
    // body text, though its thin-stroked design stays lighter than Roboto's
    // bold.
    EXPECT_GT(display, regular) << "regular " << regular << ", display " << display;
}

// Each size of a face is a face of its own, but they all read one mapping
// of the file: sizes cost their glyphs, not another copy of the font.
TEST(FontCoverageTest, EverySizeOfAFaceReadsOneMappingOfItsFile) {
    FontCollection& fonts = FontCollection::Get();
    ASSERT_NE(fonts.GetFace(FontStyle::Regular, 0, 20), nullptr);
    const size_t mapped = fonts.GetMappedFileCount();
    float lastHeight = 0;
    for (int size : {21, 37, 64, 120}) {
        SCOPED_TRACE(size);
        SizedFace* face = fonts.GetFace(FontStyle::Regular, 0, size);
        ASSERT_NE(face, nullptr);
        EXPECT_GT(face->lineHeight, lastHeight);
        lastHeight = face->lineHeight;
        const GlyphBitmap& g = fonts.GetGlyph(*face, FT_Get_Char_Index(face->face, 'W'));
        EXPECT_GT(g.width, size / 3);
        EXPECT_EQ(fonts.GetMappedFileCount(), mapped);
    }
}

TEST(FontCoverageTest, PlayerNamesInRightToLeftScriptsAndWithEmojiShapeToRealGlyphs) {
    std::vector<std::string> names = {"שרה", "ليلى", "Sam ليلى", "مُحَمَّد", "יִצְחָק", "فاطمة 2"};
    const bool emoji = FontCollection::Get().GetColorEmojiIndex(FontStyle::Regular) >= 0;
    if (emoji) {
        names.insert(names.end(), {"🎉", "Dan 😀", "שרה 🎉", "🇮🇹 Gio"});
    } else {
        std::printf(
            "Emoji names not checked: the colour emoji font (fonts-noto-color-emoji) is not installed\n");
    }
    for (FontStyle style : {FontStyle::Regular, FontStyle::Bold, FontStyle::Display}) {
        for (const std::string& name : names) {
            std::string missing;
            for (uint32_t cp : FontCollection::Get().FindMissingCharacters(name, style))
                missing += Hex(cp) + " ";
            EXPECT_EQ(missing, "") << name;
            TextLayout layout;
            TextStyle s;
            s.font = style;
            layout.Build(name, s);
            ASSERT_FALSE(layout.GetGlyphs().empty()) << name;
            for (const auto& g : layout.GetGlyphs()) EXPECT_NE(g.glyphIndex, 0u) << name;
        }
    }
}

TEST(FontCoverageTest, MarksStayInTheFaceOfTheirBaseSoClustersShapeWhole) {
    for (const char* text : {"e\u0301", "हिन्दी", "বাংলা", "ไทย", "Tiếng Việt"}) {
        TextLayout layout;
        layout.Build(text, TextStyle{});
        ASSERT_FALSE(layout.GetGlyphs().empty()) << text;
        for (const auto& g : layout.GetGlyphs()) EXPECT_NE(g.glyphIndex, 0u) << text;
        // Text of one word in one script comes from one face.
        const SizedFace* face = layout.GetGlyphs()[0].face;
        if (std::string(text).find(' ') == std::string::npos) {
            for (const auto& g : layout.GetGlyphs()) EXPECT_EQ(g.face, face) << text;
        }
    }
}

TEST(FontCoverageTest, ACharacterNoFontHasShowsTheMissingGlyphAndIsLoggedOnce) {
    std::vector<std::string> lines;
    auto previous = SetLogCallback([&](LogLevel, const std::string& line) { lines.push_back(line); });
    SetLogToStderr(false);
    // A private-use character of the last plane: no installed font has it.
    const std::string text = "a\U0010FFFDb\U0010FFFD";
    EXPECT_EQ(FontCollection::Get().FindMissingCharacters(text), (std::vector<uint32_t>{0x10FFFD}));
    TextLayout layout;
    layout.Build(text, TextStyle{});
    ASSERT_EQ(layout.GetGlyphs().size(), 4u);  // still one glyph each: nothing vanishes
    EXPECT_EQ(layout.GetGlyphs()[1].glyphIndex, 0u);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "No installed font has a glyph for U+10FFFD"), 1);
    SetLogToStderr(true);
    SetLogCallback(previous);
}

}  // namespace
}  // namespace engine
