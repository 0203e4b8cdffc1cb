#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/TextLayout.h"

namespace engine {
namespace {

TextStyle Style(int size = 40) {
    TextStyle s;
    s.size = size;
    return s;
}

TEST(TextMarkupTest, ColorTagsBecomeSpans) {
    std::vector<ColorSpan> spans;
    EXPECT_EQ(ParseColorMarkup("Touch <color=aqua>here</color> to copy", &spans), "Touch here to copy");
    ASSERT_EQ(spans.size(), 1u);
    EXPECT_EQ(spans[0].start, 6u);
    EXPECT_EQ(spans[0].end, 10u);
    EXPECT_EQ(spans[0].color.ToColor32(), (Color32{0, 255, 255, 255}));

    EXPECT_EQ(ParseColorMarkup("<color=#FF000080>a<color=#00FF00>b</color></color>", &spans), "ab");
    ASSERT_EQ(spans.size(), 2u);
    EXPECT_EQ(spans[0].color.ToColor32(), (Color32{0, 255, 0, 255}));  // inner, closed first
    EXPECT_EQ(spans[1].color.ToColor32(), (Color32{255, 0, 0, 128}));
}

TEST(TextMarkupTest, MalformedTagsStayAsTyped) {
    std::vector<ColorSpan> spans;
    for (const char* text : {"a < b", "<color=nocolour>x", "</color>", "<color=#12345>y", "<b>z</b>"}) {
        EXPECT_EQ(ParseColorMarkup(text, &spans), text);
        EXPECT_TRUE(spans.empty()) << text;
    }
    // An unclosed tag colours the rest.
    EXPECT_EQ(ParseColorMarkup("a<color=red>b", &spans), "ab");
    ASSERT_EQ(spans.size(), 1u);
    EXPECT_EQ(spans[0].end, 2u);
}

TEST(TextLayoutTest, GlyphsTakeTheColorOfTheirSpan) {
    TextLayout layout;
    TextStyle s = Style();
    s.color = Color::Black();
    layout.Build("ab<color=#FF0000>cd</color>e", s);
    std::string colors;
    for (const auto& g : layout.GetGlyphs()) colors += g.color.r == 255 ? 'R' : 'K';
    EXPECT_EQ(colors, "KKRRK");
    s.richText = false;
    layout.Build("<color=red>x</color>", s);
    EXPECT_EQ(layout.GetPlainText(), "<color=red>x</color>");
}

TEST(TextLayoutTest, WrapsAtSpacesWithinTheWidth) {
    TextLayout layout;
    layout.Build("one two three four five six seven eight nine ten", Style(), 300);
    EXPECT_GE(layout.GetLineCount(), 3);
    EXPECT_LE(layout.GetWidth(), 300.0f);
    for (const auto& line : layout.GetLines()) {
        // Lines start at a word, never at a space.
        EXPECT_NE(layout.GetPlainText()[line.start], ' ');
    }
    // Explicit line breaks always break; unwrapped text keeps one line each.
    TextStyle s = Style();
    s.wrap = false;
    layout.Build("first line that is long\nsecond", s, 100);
    EXPECT_EQ(layout.GetLineCount(), 2);
    EXPECT_GT(layout.GetWidth(), 100.0f);
    layout.Build("a\n\nb", Style());
    EXPECT_EQ(layout.GetLineCount(), 3);
}

TEST(TextLayoutTest, WordsWiderThanTheBoxAndCjkBreakBetweenCharacters) {
    TextLayout layout;
    layout.Build("Supercalifragilisticexpialidocious", Style(), 150);
    EXPECT_GE(layout.GetLineCount(), 3);
    EXPECT_LE(layout.GetWidth(), 150.0f);
    layout.Build("私は夜をどこで過ごしたいですか", Style(), 200);
    EXPECT_GE(layout.GetLineCount(), 3);
    EXPECT_LE(layout.GetWidth(), 200.0f);
}

TEST(TextLayoutTest, AlignmentPlacesLinesInTheBox) {
    TextLayout layout;
    TextStyle s = Style();
    struct Case {
        HorizontalAlign align;
        float expectedX;  // as a fraction of the free room
    };
    for (const Case c : {Case{HorizontalAlign::Left, 0}, Case{HorizontalAlign::Center, 0.5f},
                         Case{HorizontalAlign::Right, 1}}) {
        s.horizontal = c.align;
        layout.Build("PLAY", s, 600);
        const auto& line = layout.GetLines()[0];
        EXPECT_NEAR(line.x, (600 - line.width) * c.expectedX, 0.01f);
    }
}

TEST(TextLayoutTest, LineSpacingStretchesTheBlock) {
    TextLayout a, b;
    TextStyle s = Style();
    a.Build("x\ny\nz", s);
    s.lineSpacing = 2;
    b.Build("x\ny\nz", s);
    const float line = a.GetHeight() / 3;
    EXPECT_NEAR(b.GetHeight() - a.GetHeight(), 2 * line, 1.0f);
}

TEST(TextLayoutTest, BestFitShrinksUntilTheTextFits) {
    TextLayout layout;
    TextStyle s = Style(120);
    s.bestFit = true;
    s.minSize = 10;
    const std::string text = "The person that knows me best is somebody who has seen me at breakfast";
    layout.Build(text, s, 500, 300);
    EXPECT_LT(layout.GetUsedSize(), 120);
    EXPECT_LE(layout.GetHeight(), 300.5f);
    // One size larger would not have fitted.
    TextLayout bigger;
    bigger.Build(text, Style(layout.GetUsedSize() + 1), 500);
    EXPECT_GT(bigger.GetHeight(), 300.0f);
    // Short texts keep their size.
    layout.Build("OK", s, 500, 300);
    EXPECT_EQ(layout.GetUsedSize(), 120);
    // Impossible: the minimum size.
    layout.Build(std::string(3000, 'W'), s, 50, 20);
    EXPECT_EQ(layout.GetUsedSize(), 10);
}

TEST(TextLayoutTest, InvalidUtf8ShowsReplacementCharacters) {
    TextLayout layout;
    layout.Build("ok\xFF\xFEok", Style());
    EXPECT_EQ(layout.GetPlainText(), "ok\xEF\xBF\xBD\xEF\xBF\xBDok");
    EXPECT_EQ(layout.GetGlyphs().size(), 6u);
}

TEST(TextLayoutTest, TenThousandCharactersLayOutAndDrawTheVisiblePart) {
    std::string text;
    while (text.size() < 10000) text += "Lorem ipsum dolor sit amet, пример текста, 中文字符 ";
    auto renderer = Renderer::CreateForSurface(1080, 1920);
    ASSERT_NE(renderer, nullptr);
    TextLayout layout;
    layout.Build(text, Style(40), 1000);
    renderer->BeginFrame(Color::White());
    layout.Draw(*renderer, 40, 0, Color::White());
    EXPECT_GT(layout.GetLineCount(), 100);
    EXPECT_GT(layout.GetHeight(), 5000.0f);  // far taller than any texture
    EXPECT_LE(layout.GetWidth(), 1000.0f);
    // The first line is drawn; the speed is measured in bench_render.
    int dark = 0;
    for (int x = 40; x < 1040; ++x) dark += renderer->ReadPixel(x, 30).r < 128;
    EXPECT_GT(dark, 20);
}

TEST(TextLayoutTest, AVeryWideUnwrappedLineIsDrawnWhereverItShows) {
    // Wider than any one texture may be: drawn in tiles, those on screen.
    std::string text;
    for (int i = 0; i < 400; ++i) text += "wide ";
    TextStyle s = Style(60);
    s.wrap = false;
    TextLayout layout;
    layout.Build(text, s);
    ASSERT_GT(layout.GetWidth(), 20000.0f);
    auto renderer = Renderer::CreateForSurface(600, 100);
    ASSERT_NE(renderer, nullptr);
    // Moved so that a stretch from the middle of the line is on screen.
    renderer->BeginFrame(Color::White());
    layout.Draw(*renderer, -10000, 10, Color::White());
    int dark = 0;
    for (int x = 0; x < 600; ++x)
        for (int y = 10; y < 90; y += 2) dark += renderer->ReadPixel(x, y).r < 128;
    EXPECT_GT(dark, 100);
}

TEST(TextMarkupTest, ManyOpeningBracketsStillFindTheirTags) {
    std::vector<ColorSpan> spans;
    const std::string brackets(100000, '<');
    EXPECT_EQ(ParseColorMarkup(brackets + "<color=red>x</color>", &spans), brackets + "x");
    ASSERT_EQ(spans.size(), 1u);
    EXPECT_EQ(spans[0].start, brackets.size());
    EXPECT_EQ(ParseColorMarkup("<<color=red>a</color><b<color=blue>c", &spans), "<a<bc");
    ASSERT_EQ(spans.size(), 2u);
    EXPECT_EQ(ParseColorMarkup(brackets, &spans), brackets);
    EXPECT_TRUE(spans.empty());
}

// A label handed megabytes lays out only what a box could ever show: the
// first MAX_TEXT_BYTES, cut between characters, in every mode.
TEST(TextLayoutTest, AHugeTextIsCutBeforeAnyWork) {
    std::string huge;
    while (huge.size() < 1'000'000) huge += "Anna 中文 <color=red>Bella</color> ";
    struct Case {
        const char* name;
        bool wrap, bestFit, richText;
        float width, height;
    };
    const Case cases[] = {
        {"one line", false, false, false, std::numeric_limits<float>::infinity(),
         std::numeric_limits<float>::infinity()},
        {"one line in a box", false, false, false, 500, 60},
        {"wrapped", true, false, true, 800, std::numeric_limits<float>::infinity()},
        {"best fit", true, true, true, 800, 400},
    };
    constexpr size_t bound = TextLayout::MAX_TEXT_BYTES;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextStyle s = Style(40);
        s.wrap = c.wrap;
        s.bestFit = c.bestFit;
        s.richText = c.richText;
        TextLayout layout;
        layout.Build(huge, s, c.width, c.height);
        EXPECT_LE(layout.GetPlainText().size(), bound);
        EXPECT_GT(layout.GetPlainText().size(), bound / 4);  // markup taken out
        EXPECT_LE(layout.GetGlyphs().size(), bound);
        // Best fit tries a size per halving of the range, plus the first and last.
        EXPECT_LE(layout.GetShapedGlyphCount(), (c.bestFit ? 8 : 1) * bound);
        if (!c.richText) {
            EXPECT_TRUE(huge.starts_with(layout.GetPlainText()));
        }
        // A change beyond what is shown changes nothing shown.
        EXPECT_FALSE(layout.Update(huge + "more", s, c.width, c.height));
    }
    // The cut never splits a character: three-byte characters up to the limit.
    std::string wide;
    while (wide.size() < 2 * bound) wide += "中";
    TextLayout layout;
    layout.Build(wide, Style(20));
    EXPECT_EQ(layout.GetPlainText().size(), bound - bound % 3);
    EXPECT_EQ(layout.GetGlyphs().size(), bound / 3);
}

TEST(TextLayoutTest, MarksAboveLargeCapitalsAreNotCutOff) {
    TextLayout layout;
    layout.Build("Ế", Style(200));
    ASSERT_EQ(layout.GetGlyphs().size(), 1u);
    const auto& g = layout.GetGlyphs()[0];
    const GlyphBitmap& bm = FontCollection::Get().GetGlyph(*g.face, g.glyphIndex);
    ASSERT_LT(bm.top, -layout.GetGlyphs()[0].baseline);  // the mark rises above the line box
    auto renderer = Renderer::CreateForSurface(300, 400);
    ASSERT_NE(renderer, nullptr);
    renderer->BeginFrame(Color::White());
    layout.Draw(*renderer, 50, 150, Color::White());
    int top = -1;
    for (int y = 0; y < 400 && top < 0; ++y)
        for (int x = 0; x < 300; ++x)
            if (renderer->ReadPixel(x, y).r < 128) {
                top = y;
                break;
            }
    const int expected = 150 + static_cast<int>(std::lround(g.baseline)) + bm.top;
    EXPECT_LE(top, expected + 2);
}

TEST(TextLayoutTest, UpdateRebuildsOnlyOnChange) {
    TextLayout layout;
    EXPECT_TRUE(layout.Update("a", Style(), 100));
    EXPECT_FALSE(layout.Update("a", Style(), 100));
    EXPECT_TRUE(layout.Update("a", Style(41), 100));
    EXPECT_TRUE(layout.Update("b", Style(41), 100));
    EXPECT_TRUE(layout.Update("b", Style(41), 120));
}

TEST(TextLayoutTest, CaretPositionsFollowTheGlyphs) {
    TextLayout layout;
    layout.Build("aé中b", Style());
    const float x0 = layout.GetCaretX(0), x1 = layout.GetCaretX(1), x3 = layout.GetCaretX(3),
                x6 = layout.GetCaretX(6), end = layout.GetCaretX(7);
    EXPECT_FLOAT_EQ(x0, 0);
    EXPECT_LT(x0, x1);
    EXPECT_LT(x1, x3);
    EXPECT_LT(x3, x6);
    EXPECT_LT(x6, end);
    EXPECT_NEAR(end, layout.GetWidth(), 0.5f);
    EXPECT_EQ(layout.HitTest(x3 + 1), 3u);
    EXPECT_EQ(layout.HitTest(-50), 0u);
    EXPECT_EQ(layout.HitTest(end + 50), 7u);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(TextLayoutBestFitTest, ShrinksBeforeCuttingALongWord) {
    // A long name and a short word, in a box two lines high: at the largest
    // size the name would be cut in the middle; best fit must shrink until
    // it stands whole on its line.
    const std::string text = "MaximilianaMaximiliana's turn";
    TextStyle style;
    style.size = 60;
    style.bestFit = true;
    style.minSize = 10;
    TextLayout plain;
    TextStyle noFit = style;
    noFit.bestFit = false;
    plain.Build(text, noFit, 400, 200);
    ASSERT_GE(plain.GetLineCount(), 2);
    ASSERT_NE(plain.GetPlainText()[plain.GetLines()[1].start], 't') << "the case must cut the name at 60 px";

    TextLayout fitted;
    fitted.Build(text, style, 400, 200);
    EXPECT_LT(fitted.GetUsedSize(), 60);
    for (const auto& line : fitted.GetLines()) {
        const size_t start = line.start;
        EXPECT_TRUE(start == 0 || fitted.GetPlainText()[start] == 't') << "a line starts inside the name";
    }
    // A word that fits nowhere is still cut at the smallest size allowed.
    TextStyle tiny = style;
    tiny.minSize = 50;
    TextLayout cut;
    cut.Build(std::string(60, 'W'), tiny, 200, 400);
    EXPECT_EQ(cut.GetUsedSize(), 50);
    EXPECT_GE(cut.GetLineCount(), 2);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Every pixel of the frame, as 32-bit values read one by one.
std::vector<Color32> Pixels(Renderer& renderer) {
    std::vector<Color32> out;
    for (int y = 0; y < renderer.GetOutputHeight(); ++y)
        for (int x = 0; x < renderer.GetOutputWidth(); ++x) out.push_back(renderer.ReadPixel(x, y));
    return out;
}

TEST(TextLayoutTest, EachGlyphLandsWhereItsBitmapIsPlaced) {
    // Baked textures are cut down to the pixels glyphs touch: what is drawn
    // must still sit exactly where each glyph's bitmap goes, marks, descenders
    // and right-to-left text included.
    const char* texts[] = {"Ếgjpqy", "Hi", "  spaced  out  ", "שלום Sam", "A\nsecond line"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        TextLayout layout;
        layout.Build(text, Style(72), 560);
        auto renderer = Renderer::CreateForSurface(600, 400);
        ASSERT_NE(renderer, nullptr);
        renderer->BeginFrame(Color::White());
        const int ox = 17, oy = 90;
        layout.Draw(*renderer, ox, oy, Color::White());
        std::vector<uint8_t> inked(600 * 400, 0), strong(600 * 400, 0);
        for (const auto& g : layout.GetGlyphs()) {
            const GlyphBitmap& bm = FontCollection::Get().GetGlyph(*g.face, g.glyphIndex);
            const int gx = ox + static_cast<int>(std::lround(g.x)) + bm.left;
            const int gy = oy + static_cast<int>(std::lround(g.baseline)) + bm.top;
            for (int y = 0; y < bm.height; ++y)
                for (int x = 0; x < bm.width; ++x) {
                    const int px = gx + x, py = gy + y;
                    if (px < 0 || py < 0 || px >= 600 || py >= 400) continue;
                    const uint8_t a = bm.IsColor() ? bm.rgba[(static_cast<size_t>(y) * bm.width + x) * 4 + 3]
                                                   : bm.alpha[static_cast<size_t>(y) * bm.width + x];
                    if (a > 0) inked[static_cast<size_t>(py) * 600 + px] = 1;
                    if (a == 255) strong[static_cast<size_t>(py) * 600 + px] = 1;
                }
        }
        int strayPixels = 0, missingPixels = 0, strongPixels = 0;
        for (int y = 0; y < 400; ++y)
            for (int x = 0; x < 600; ++x) {
                const bool changed = !(renderer->ReadPixel(x, y) == Color32{255, 255, 255, 255});
                const size_t i = static_cast<size_t>(y) * 600 + x;
                if (changed && !inked[i]) ++strayPixels;
                if (strong[i]) {
                    ++strongPixels;
                    if (renderer->ReadPixel(x, y).r > 0x40) ++missingPixels;
                }
            }
        EXPECT_EQ(strayPixels, 0);
        EXPECT_EQ(missingPixels, 0);
        EXPECT_GT(strongPixels, 20);
    }
}

TEST(TextLayoutTest, ATextFirstDrawnUnderAClipIsWholeWhenTheClipGoes) {
    // The texture is made when the text first shows, here partly: later
    // frames without the clip must show all of it.
    const RectF clips[] = {{0, 0, 300, 60}, {0, 0, 120, 200}, {250, 0, 50, 200}, {0, 150, 300, 50}};
    TextLayout reference;
    reference.Build("Clipped at first, then whole", Style(44), 280);
    auto fresh = Renderer::CreateForSurface(300, 200);
    ASSERT_NE(fresh, nullptr);
    fresh->BeginFrame(Color::White());
    reference.Draw(*fresh, 10, 20, Color::White());
    const std::vector<Color32> whole = Pixels(*fresh);
    for (const RectF& clip : clips) {
        SCOPED_TRACE(::testing::Message() << clip.x << "," << clip.y << " " << clip.w << "x" << clip.h);
        auto renderer = Renderer::CreateForSurface(300, 200);
        ASSERT_NE(renderer, nullptr);
        TextLayout layout;
        layout.Build("Clipped at first, then whole", Style(44), 280);
        renderer->BeginFrame(Color::White());
        renderer->PushClip(clip);
        layout.Draw(*renderer, 10, 20, Color::White());
        renderer->PopClip();
        renderer->BeginFrame(Color::White());
        layout.Draw(*renderer, 10, 20, Color::White());
        EXPECT_TRUE(Pixels(*renderer) == whole);
    }
    // A text without ink (only spaces) bakes nothing and draws nothing.
    TextLayout spaces;
    spaces.Build("     ", Style(44), 280);
    ASSERT_FALSE(spaces.GetGlyphs().empty());
    auto renderer = Renderer::CreateForSurface(300, 200);
    ASSERT_NE(renderer, nullptr);
    for (int frame = 0; frame < 2; ++frame) {
        renderer->BeginFrame(Color::White());
        spaces.Draw(*renderer, 10, 20, Color::White());
        EXPECT_EQ(renderer->ReadPixel(20, 40), (Color32{255, 255, 255, 255}));
    }
}

TEST(TextLayoutTest, BakedTextsStayWithinTheirBudgetButTheFrameKeepsWhatItDraws) {
    const size_t before = TextLayout::GetBandCacheBytes();
    auto renderer = Renderer::CreateForSurface(900, 1200);
    ASSERT_NE(renderer, nullptr);
    // Eight large labels: together well over the budget, each well under.
    std::vector<std::unique_ptr<TextLayout>> labels;
    for (int i = 0; i < 8; ++i) {
        labels.push_back(std::make_unique<TextLayout>());
        labels.back()->Build("WMWMW " + std::to_string(i), Style(130));
    }
    const auto drawAll = [&] {
        renderer->BeginFrame(Color::White());
        for (size_t i = 0; i < labels.size(); ++i)
            labels[i]->Draw(*renderer, 10, 10 + 140.0f * static_cast<float>(i), Color::White());
        return Pixels(*renderer);
    };
    const std::vector<Color32> first = drawAll();
    const size_t oneFrame = TextLayout::GetBandCacheBytes() - before;
    ASSERT_GT(oneFrame, TextLayout::BAND_CACHE_BYTES);
    const uint64_t baked = TextLayout::GetBandsBaked();
    // The same screen again bakes nothing: all it draws is kept.
    EXPECT_TRUE(drawAll() == first);
    EXPECT_EQ(TextLayout::GetBandsBaked(), baked);
    // Frames that show only one of them let the others go once they are
    // two frames old, the longest undrawn first, down to the budget.
    renderer->BeginFrame(Color::White());
    labels[7]->Draw(*renderer, 10, 10, Color::White());
    EXPECT_TRUE(labels[0]->HoldsBakedText());
    renderer->BeginFrame(Color::White());
    labels[7]->Draw(*renderer, 10, 10, Color::White());
    EXPECT_LE(TextLayout::GetBandCacheBytes() - before, TextLayout::BAND_CACHE_BYTES);
    EXPECT_TRUE(labels[7]->HoldsBakedText());
    EXPECT_FALSE(labels[0]->HoldsBakedText());
    EXPECT_TRUE(labels[6]->HoldsBakedText());
    // Those let go bake again, the same pixels.
    EXPECT_TRUE(drawAll() == first);
    EXPECT_GT(TextLayout::GetBandsBaked(), baked);
    EXPECT_EQ(TextLayout::GetBandCacheBytes() - before, oneFrame);
    // A screen's texts covered for a while by texts that show for one frame
    // each (a number counting) are still baked when the cover goes.
    labels.resize(2);
    for (int frame = 0; frame < 2; ++frame) drawAll();
    const uint64_t screenBaked = TextLayout::GetBandsBaked();
    {
        std::vector<std::unique_ptr<TextLayout>> counters;
        for (int count = 0; count < 8; ++count) {
            counters.push_back(std::make_unique<TextLayout>());
            counters.back()->Build("MWMWM " + std::to_string(count), Style(90));
            renderer->BeginFrame(Color::White());
            counters.back()->Draw(*renderer, 10, 500, Color::White());
            EXPECT_LE(TextLayout::GetBandCacheBytes() - before, TextLayout::BAND_CACHE_BYTES);
        }
        EXPECT_FALSE(counters.front()->HoldsBakedText());
        for (const auto& label : labels) EXPECT_TRUE(label->HoldsBakedText());
        drawAll();
        EXPECT_EQ(TextLayout::GetBandsBaked(), screenBaked + 8);
    }
    // A layout rebuilt or gone gives its bytes back.
    labels[0]->Build("x", Style(130));
    EXPECT_FALSE(labels[0]->HoldsBakedText());
    labels.clear();
    EXPECT_EQ(TextLayout::GetBandCacheBytes(), before);
}

TEST(TextLayoutTest, TheGlyphCacheStaysWithinItsBudgetAndGlyphsComeBackTheSame) {
    // Large Latin and Cyrillic letters and digits: well over the glyph
    // cache's budget, so it starts afresh part way through the text.
    std::string text;
    for (char c = 'A'; c <= 'Z'; ++c) text += c;
    for (char c = 'a'; c <= 'z'; ++c) text += c;
    text += "0123456789 АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдежзийклмнопрстуфхцчшщъыьэюя";
    const auto draw = [&] {
        auto renderer = Renderer::CreateForSurface(1100, 1600);
        TextLayout layout;
        layout.Build(text, Style(170), 1080);
        renderer->BeginFrame(Color::White());
        layout.Draw(*renderer, 10, 0, Color::White());
        EXPECT_LE(FontCollection::Get().GetGlyphCacheBytes(),
                  FontCollection::GLYPH_CACHE_BYTES + 170 * 170 * 5);
        return Pixels(*renderer);
    };
    {
        // The text's glyphs together do not fit the budget.
        TextLayout layout;
        layout.Build(text, Style(170), 1080);
        size_t pixels = 0;
        for (const TextLayout::Glyph& g : layout.GetGlyphs()) {
            const GlyphBitmap& bm = FontCollection::Get().GetGlyph(*g.face, g.glyphIndex);
            pixels += static_cast<size_t>(bm.width) * bm.height;
        }
        ASSERT_GT(pixels, FontCollection::GLYPH_CACHE_BYTES);
    }
    FontCollection::Get().ClearGlyphCache();
    const std::vector<Color32> first = draw();
    // Drawn again from a cache in another state: the same pixels.
    EXPECT_TRUE(draw() == first);
    FontCollection::Get().ClearGlyphCache();
    EXPECT_TRUE(draw() == first);
}

}  // namespace
}  // namespace engine
