#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/render/FontCollection.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextLayout.h"
#include "engine/render/Utf8.h"

namespace engine {
namespace {

TextStyle RtlStyle(int size = 40) {
    TextStyle s;
    s.size = size;
    return s;
}

// The characters of a laid-out line as they show from left to right, one
// per glyph cluster (texts here have no ligatures of several characters).
std::string VisualText(const TextLayout& layout, int line = 0) {
    std::vector<const TextLayout::Glyph*> onLine;
    for (const auto& g : layout.GetGlyphs()) {
        if (g.line == line) onLine.push_back(&g);
    }
    std::stable_sort(onLine.begin(), onLine.end(), [](const auto* a, const auto* b) {
        return a->x + a->advance / 2 < b->x + b->advance / 2;
    });
    std::string out;
    uint32_t last = UINT32_MAX;
    for (const auto* g : onLine) {
        if (g->cluster == last) continue;
        last = g->cluster;
        const std::string& plain = layout.GetPlainText();
        out += plain.substr(g->cluster, DecodeUtf8At(plain, g->cluster).length);
    }
    return out;
}

TEST(RightToLeftTextTest, RunsShowInVisualOrder) {
    struct Case {
        const char* text;
        const char* visual;
    };
    const Case cases[] = {
        {"Sam", "Sam"},
        {"שרה", "הרש"},
        {"Sam שרה", "Sam הרש"},
        {"שרה Sam", "Sam הרש"},
        {"Sam and שרה דוד", "Sam and דוד הרש"},
        {"אב 123 גד", "דג 123 בא"},
        {"דוד 2024!", "!2024 דוד"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TextLayout layout;
        layout.Build(c.text, RtlStyle());
        EXPECT_EQ(VisualText(layout), c.visual) << c.text;
        // Glyphs follow one another without overlapping or gaps.
        std::vector<TextLayout::Glyph> gs = layout.GetGlyphs();
        std::sort(gs.begin(), gs.end(), [](const auto& a, const auto& b) { return a.x < b.x; });
        float pen = 0;
        for (const auto& g : gs) {
            EXPECT_NEAR(g.x, pen, 2.0f) << c.text;  // marks may carry a small offset
            pen = std::max(pen, g.x + g.advance);
        }
        EXPECT_NEAR(pen, layout.GetWidth(), 0.5f) << c.text;
    }
}

TEST(RightToLeftTextTest, ArabicLettersJoinAndComeFromAnArabicFace) {
    FontCollection& fonts = FontCollection::Get();
    // Lam followed by alef is one ligature glyph: fewer glyphs than letters.
    TextLayout salaam;
    salaam.Build("سلام", RtlStyle());
    EXPECT_LT(salaam.GetGlyphs().size(), 4u);
    for (const auto& g : salaam.GetGlyphs()) EXPECT_NE(g.glyphIndex, 0u);
    // A joined letter takes another form than the same letter alone.
    TextLayout alone, joined;
    alone.Build("ل", RtlStyle());
    joined.Build("ليلى", RtlStyle());
    ASSERT_EQ(alone.GetGlyphs().size(), 1u);
    ASSERT_FALSE(joined.GetGlyphs().empty());
    // The first letter is the rightmost glyph.
    const auto first = std::max_element(joined.GetGlyphs().begin(), joined.GetGlyphs().end(),
                                        [](const auto& a, const auto& b) { return a.x < b.x; });
    EXPECT_EQ(first->cluster, 0u);
    EXPECT_TRUE(first->rightToLeft);
    EXPECT_NE(first->glyphIndex, alone.GetGlyphs()[0].glyphIndex);
    // Mixed with Latin: the Latin name is left, the Arabic one right.
    TextLayout mixed;
    mixed.Build("Sam ليلى", RtlStyle());
    float latinRight = 0, arabicLeft = 1e9f;
    for (const auto& g : mixed.GetGlyphs()) {
        if (g.cluster < 3) latinRight = std::max(latinRight, g.x + g.advance);
        if (g.cluster >= 4) arabicLeft = std::min(arabicLeft, g.x);
        EXPECT_EQ(g.rightToLeft, g.cluster >= 4) << g.cluster;
    }
    EXPECT_LT(latinRight, arabicLeft);
    for (FontStyle style : {FontStyle::Regular, FontStyle::Bold, FontStyle::Display}) {
        const int arabic = fonts.FindFaceFor(style, 0x0644), hebrew = fonts.FindFaceFor(style, 0x05E9);
        ASSERT_GE(arabic, 0);
        ASSERT_GE(hebrew, 0);
        EXPECT_NE(fonts.GetFamilyName(style, arabic).find("Sans Arabic"), std::string::npos)
            << fonts.GetFamilyName(style, arabic);
        EXPECT_NE(fonts.GetFamilyName(style, hebrew).find("Sans Hebrew"), std::string::npos)
            << fonts.GetFamilyName(style, hebrew);
        EXPECT_EQ(fonts.FindMissingCharacters("ليلى שרה سلام שָׁלוֹם", style), std::vector<uint32_t>{});
    }
}

TEST(RightToLeftTextTest, CaretStandsAtTheLeadingEdgeOfEachCharacter) {
    TextLayout layout;
    layout.Build("שרה", RtlStyle());  // three letters of two bytes
    const float w = layout.GetWidth();
    ASSERT_GT(w, 20.0f);
    EXPECT_NEAR(layout.GetCaretX(0), w, 0.5f);  // before the first letter: its right edge
    EXPECT_GT(layout.GetCaretX(0), layout.GetCaretX(2));
    EXPECT_GT(layout.GetCaretX(2), layout.GetCaretX(4));
    EXPECT_GT(layout.GetCaretX(4), layout.GetCaretX(6));
    EXPECT_NEAR(layout.GetCaretX(6), 0, 0.5f);  // after the last: the left end
    EXPECT_EQ(layout.HitTest(w + 50), 0u);
    EXPECT_EQ(layout.HitTest(-50), 6u);
    EXPECT_EQ(layout.HitTest(layout.GetCaretX(2) + 0.5f), 2u);

    // Mixed text: every boundary has a caret inside the text, and a hit
    // always lands on a character boundary.
    layout.Build("Sam שרה 12", RtlStyle());
    const std::string& plain = layout.GetPlainText();
    for (size_t b = 0; b <= plain.size(); b = NextCharBoundary(plain, b)) {
        const float x = layout.GetCaretX(b);
        EXPECT_GE(x, -0.5f) << b;
        EXPECT_LE(x, layout.GetWidth() + 0.5f) << b;
        if (b == plain.size()) break;
    }
    for (float x = -20; x < layout.GetWidth() + 20; x += 7) {
        const size_t hit = layout.HitTest(x);
        EXPECT_LE(hit, plain.size());
        // A character boundary: stepping over the next character and back returns to it.
        if (hit < plain.size()) {
            EXPECT_EQ(PrevCharBoundary(plain, NextCharBoundary(plain, hit)), hit) << x;
        }
    }
}

TEST(RightToLeftTextTest, TrailingSpacesOfARightToLeftNameStayOutOfItsWidth) {
    TextLayout name, spaced;
    name.Build("שרה", RtlStyle());
    spaced.Build("שרה  ", RtlStyle());
    EXPECT_NEAR(spaced.GetWidth(), name.GetWidth(), 0.5f);
    // The letters sit where they sat without the spaces; the caret after
    // the spaces is left of them.
    EXPECT_EQ(VisualText(spaced).substr(2), "הרש");
    EXPECT_LT(spaced.GetCaretX(spaced.GetPlainText().size()), 0.0f);
}

TEST(RightToLeftTextTest, LongRightToLeftTextWrapsWithinTheBox) {
    std::string text;
    for (int i = 0; i < 12; ++i) text += i % 2 ? "שלום עולם " : "مرحبا بالعالم ";
    for (const float width : {300.0f, 120.0f, 20.0f}) {
        TextLayout layout;
        layout.Build(text, RtlStyle(), width);
        EXPECT_GE(layout.GetLineCount(), 3) << width;
        EXPECT_LE(layout.GetWidth(), std::max(width, 60.0f)) << width;
        for (const auto& line : layout.GetLines()) EXPECT_NE(layout.GetPlainText()[line.start], ' ');
        // On every line the first word (logically) is the rightmost.
        for (int li = 0; li < layout.GetLineCount(); ++li) {
            const TextLayout::Glyph* first = nullptr;
            float right = -1e9f;
            for (const auto& g : layout.GetGlyphs()) {
                if (g.line != li) continue;
                if (first == nullptr || g.cluster < first->cluster) first = &g;
                right = std::max(right, g.x + g.advance);
            }
            ASSERT_NE(first, nullptr);
            EXPECT_NEAR(first->x + first->advance, right, 1.0f) << "line " << li << " width " << width;
        }
    }
}

TEST(RightToLeftTextTest, BrokenAndOddInputLaysOutAndDraws) {
    const char* const texts[] = {
        "\xD7",                   // half a Hebrew letter
        "\xD7\xA9\xFF\xD7\xA8",   // an invalid byte between letters
        "\u05B8\u05B8",           // marks without a base
        "\u202E\u202Dabc\u202C",  // embedding controls (ignored)
        "\u200F",                 // a lone direction mark
        "\u200F \u200E ",         // marks and spaces only
        "ل\u200D\u200Dا",         // joiners inside a ligature
        "(שרה) [1-2] {a}",        // brackets in right-to-left text
        "\n\nשרה\n",              // empty paragraphs around a name
        "1\u0661\u06F1",          // three kinds of digit
    };
    auto renderer = Renderer::CreateForSurface(400, 200);
    ASSERT_NE(renderer, nullptr);
    for (const char* text : texts) {
        TextLayout layout;
        layout.Build(text, RtlStyle(), 150);
        const std::string& plain = layout.GetPlainText();
        for (size_t b = 0; b <= plain.size(); b = NextCharBoundary(plain, b)) {
            EXPECT_TRUE(std::isfinite(layout.GetCaretX(b))) << text;
            if (b == plain.size()) break;
        }
        EXPECT_LE(layout.HitTest(75), plain.size()) << text;
        EXPECT_GE(layout.GetLineCount(), 1) << text;
        renderer->BeginFrame(Color::White());
        layout.Draw(*renderer, 10, 10, Color::White());
    }
}

TEST(RightToLeftTextTest, HebrewAndArabicNamesDrawInk) {
    auto renderer = Renderer::CreateForSurface(600, 200);
    ASSERT_NE(renderer, nullptr);
    for (const char* name : {"שרה", "ليلى", "Sam ليلى"}) {
        renderer->BeginFrame(Color::White());
        TextLayout layout;
        layout.Build(name, RtlStyle(60));
        layout.Draw(*renderer, 20, 20, Color::White());
        int dark = 0;
        for (int y = 0; y < 200; y += 2)
            for (int x = 0; x < 600; x += 2) dark += renderer->ReadPixel(x, y).r < 128;
        EXPECT_GT(dark, 30) << name;
    }
    // A picture of mixed names to look at.
    renderer->BeginFrame(Color::White());
    float y = 5;
    for (const char* name : {"Sam ليلى", "שרה and Dan", "دوري 12 🎉", "(שרה) 3/12"}) {
        TextLayout layout;
        layout.Build(name, RtlStyle(40));
        layout.Draw(*renderer, 20, y, Color::White());
        y += 48;
    }
    renderer->SaveScreenshot("/tmp/zelvi-render-rtl.png");
}

}  // namespace
}  // namespace engine
