#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/render/FontCollection.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextLayout.h"

namespace engine {
namespace {

// The collection is shared by every test of the program: leave it on the
// default language.
class CjkFaceTest : public ::testing::Test {
protected:
    void TearDown() override { FontCollection::Get().SetLanguage(""); }

    static std::string FamilyFor(const char* tag, uint32_t codepoint, FontStyle style = FontStyle::Regular) {
        FontCollection& fonts = FontCollection::Get();
        fonts.SetLanguage(tag);
        return fonts.GetFamilyName(style, fonts.FindFaceFor(style, codepoint));
    }

    // The grey levels of the text drawn black on white in a fixed box.
    static std::vector<uint8_t> Pixels(const char* tag, const char* text) {
        FontCollection::Get().SetLanguage(tag);
        constexpr int W = 360, H = 120;
        auto renderer = Renderer::CreateForSurface(W, H);
        EXPECT_NE(renderer, nullptr);
        if (renderer == nullptr) return {};
        renderer->BeginFrame(Color::White());
        TextStyle style;
        style.size = 72;
        style.color = Color::Black();
        TextLayout layout;
        layout.Build(text, style);
        layout.Draw(*renderer, 10, 10, Color::White());
        std::vector<uint8_t> grey;
        grey.reserve(W * H);
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) grey.push_back(renderer->ReadPixel(x, y).r);
        }
        return grey;
    }

    static int CountDifferent(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
        EXPECT_EQ(a.size(), b.size());
        int different = 0;
        for (size_t i = 0; i < a.size() && i < b.size(); ++i)
            different += (a[i] > b[i] ? a[i] - b[i] : b[i] - a[i]) > 64;
        return different;
    }

    static int CountInk(const std::vector<uint8_t>& pixels) {
        int ink = 0;
        for (uint8_t p : pixels) ink += p < 128;
        return ink;
    }
};

TEST_F(CjkFaceTest, TheLanguageTagPicksTheCjkFamily) {
    struct Case {
        const char* tag;
        const char* family;
    };
    const Case cases[] = {
        {"ja", "Noto Sans CJK JP"},         {"ja-JP", "Noto Sans CJK JP"},
        {"ko", "Noto Sans CJK KR"},         {"KO_kr", "Noto Sans CJK KR"},
        {"zh-Hant", "Noto Sans CJK TC"},    {"zh_TW", "Noto Sans CJK TC"},
        {"zh-HK", "Noto Sans CJK TC"},      {"zh-Hans", "Noto Sans CJK SC"},
        {"zh-Hans-HK", "Noto Sans CJK SC"}, {"zh-Hant-CN", "Noto Sans CJK TC"},
        {"zh", "Noto Sans CJK SC"},         {"zh-CN", "Noto Sans CJK SC"},
        {"en", "Noto Sans CJK SC"},         {"", "Noto Sans CJK SC"},
        {"jav", "Noto Sans CJK SC"},        {"kok", "Noto Sans CJK SC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        EXPECT_STREQ(FontCollection::CjkFamilyFor(c.tag), c.family);
    }
}

// The start of a run looks the chains up on another thread. Whatever the
// main thread asks meanwhile waits for that lookup or makes its own, and the
// chains are those the platform gives: the same faces in the same order, and
// the CJK face of the language set, not of the one looked up ahead.
TEST_F(CjkFaceTest, ChainsLookedUpAheadOnAnotherThreadAreTheChainsOfTheLanguage) {
    std::thread ahead([] { FontCollection::FindChainsAhead("en"); });
    EXPECT_EQ(FamilyFor("en", U'今', FontStyle::Bold), "Noto Sans CJK SC");
    EXPECT_EQ(FamilyFor("ja", U'直', FontStyle::Regular), "Noto Sans CJK JP");
    EXPECT_EQ(FamilyFor("en", 'A', FontStyle::Regular), "Roboto");
    ahead.join();
    FontCollection& fonts = FontCollection::Get();
    fonts.SetLanguage("en");
    for (FontStyle style : {FontStyle::Regular, FontStyle::Bold, FontStyle::Display}) {
        SCOPED_TRACE("style " + std::to_string(static_cast<int>(style)));
        const std::vector<FoundFace> listed = fontdiscovery::FindChain(style, "Noto Sans CJK SC");
        ASSERT_FALSE(listed.empty());
        ASSERT_GE(fonts.GetChainLength(style), static_cast<int>(listed.size()));
        for (size_t i = 0; i < listed.size(); ++i)
            EXPECT_EQ(fonts.GetFamilyName(style, static_cast<int>(i)), listed[i].family) << "face " << i;
    }
}

TEST_F(CjkFaceTest, HanKanaAndHangulComeFromTheFaceOfTheLanguageInEveryStyle) {
    struct Case {
        const char* tag;
        uint32_t codepoint;
        const char* family;
    };
    const Case cases[] = {
        {"ja", U'直', "Noto Sans CJK JP"},      {"ja", U'の', "Noto Sans CJK JP"},
        {"ko", U'直', "Noto Sans CJK KR"},      {"ko", U'한', "Noto Sans CJK KR"},
        {"zh-Hant", U'骨', "Noto Sans CJK TC"}, {"zh-Hans", U'骨', "Noto Sans CJK SC"},
        {"en", U'今', "Noto Sans CJK SC"},
    };
    for (FontStyle style : {FontStyle::Regular, FontStyle::Bold, FontStyle::Display}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.tag) + " style " + std::to_string(static_cast<int>(style)));
            EXPECT_EQ(FamilyFor(c.tag, c.codepoint, style), c.family);
        }
    }
    // Latin text still comes from the first face, whatever the language.
    EXPECT_EQ(FamilyFor("ja", 'A'), "Roboto");
    EXPECT_EQ(FamilyFor("ko", 'A'), "Roboto");
}

TEST_F(CjkFaceTest, HanCharactersTakeJapaneseShapesInJapaneseAndSimplifiedShapesInSimplifiedChinese) {
    for (const char* han : {"直", "角", "骨", "今"}) {
        SCOPED_TRACE(han);
        const std::vector<uint8_t> japanese = Pixels("ja", han);
        const std::vector<uint8_t> simplified = Pixels("zh-Hans", han);
        ASSERT_GT(CountInk(japanese), 300);
        ASSERT_GT(CountInk(simplified), 300);
        // Drawing is repeatable, so any difference is the shape's.
        EXPECT_EQ(CountDifferent(japanese, Pixels("ja", han)), 0);
        EXPECT_GT(CountDifferent(japanese, simplified), 40);
    }
    // Traditional Chinese has its own shape of 骨 too.
    EXPECT_GT(CountDifferent(Pixels("zh-Hant", "骨"), Pixels("zh-Hans", "骨")), 40);
    // Latin letters do not change with the language.
    EXPECT_EQ(CountDifferent(Pixels("ja", "Zelvi"), Pixels("zh-Hans", "Zelvi")), 0);
}

TEST_F(CjkFaceTest, ALayoutIsRebuiltWhenTheLanguageChangesAndKeepsWorkingFacesUntilThen) {
    FontCollection& fonts = FontCollection::Get();
    TextStyle style;
    style.size = 48;
    fonts.SetLanguage("ja");
    TextLayout layout;
    EXPECT_TRUE(layout.Update("直角", style));
    EXPECT_FALSE(layout.Update("直角", style));
    ASSERT_FALSE(layout.GetGlyphs().empty());
    SizedFace* japanese = layout.GetGlyphs()[0].face;
    // Same CJK family: nothing to rebuild.
    fonts.SetLanguage("ja-JP");
    EXPECT_FALSE(layout.Update("直角", style));
    fonts.SetLanguage("zh-Hans");
    // The faces of the Japanese chains are still open for this layout.
    EXPECT_GT(fonts.GetGlyph(*japanese, layout.GetGlyphs()[0].glyphIndex).alpha.size(), 0u);
    EXPECT_TRUE(layout.Update("直角", style));
    EXPECT_NE(layout.GetGlyphs()[0].face, japanese);
    // Back to Japanese: the chains made before are used again.
    fonts.SetLanguage("ja");
    EXPECT_TRUE(layout.Update("直角", style));
    EXPECT_EQ(layout.GetGlyphs()[0].face, japanese);
}

}  // namespace
}  // namespace engine
