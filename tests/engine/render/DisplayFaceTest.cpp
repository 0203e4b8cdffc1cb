// The display style draws titles and big numbers with the rounded display
// face where it has the letters (Latin, Greek, Cyrillic), and falls back to
// the Noto faces for every other script without leaving a character out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/FontCollection.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextLayout.h"
#include "engine/render/Utf8.h"

namespace engine {
namespace {

constexpr const char* DISPLAY_FAMILY = "Comfortaa";

std::string FamilyOf(uint32_t codepoint) {
    FontCollection& fonts = FontCollection::Get();
    const int index = fonts.FindFaceFor(FontStyle::Display, codepoint);
    return index < 0 ? std::string("(none)") : fonts.GetFamilyName(FontStyle::Display, index);
}

bool IsLetterOrDigit(uint32_t c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 0xC0;
}

// Titles of the interface in languages written in Latin, Greek and Cyrillic
// letters, with the letters that stretch a face most (Vietnamese stacked
// marks, Romanian commas below, Ukrainian and Serbian letters, Greek tonos).
TEST(DisplayFaceTest, LatinGreekAndCyrillicTitlesUseTheDisplayFace) {
    const char* titles[] = {
        "Match settings 12/20",
        "Настройки матча",
        "Ρυθμίσεις αγώνα",
        "Ґанок, їжак, єнот",
        "Ђурђевак, љубав, њива, ћирилица, џеп",
        "Cài đặt trận đấu",
        "Setări: țară, șah",
        "Oyun ayarları: ğışçöü",
        "Ustawienia: zażółć gęślą",
        "Nastavení: příliš žluťoučký kůň",
    };
    FontCollection::Get().SetLanguage("");
    for (const char* title : titles) {
        SCOPED_TRACE(title);
        for (const DecodedChar& decoded : DecodeUtf8(title)) {
            const uint32_t c = decoded.codepoint;
            if (!IsLetterOrDigit(c)) continue;
            EXPECT_EQ(FamilyOf(c), DISPLAY_FAMILY) << "U+" << std::hex << c;
        }
        EXPECT_TRUE(FontCollection::Get().FindMissingCharacters(title, FontStyle::Display).empty());
    }
}

// Scripts the display face does not have come from the fall-back chain, in
// the interface language's faces, and every character is found.
TEST(DisplayFaceTest, OtherScriptsFallBackWithNoMissingCharacter) {
    struct Case {
        const char* language;
        const char* title;
    };
    const Case cases[] = {
        {"ja", "試合の設定 スコア"}, {"zh-Hant", "比賽設定"}, {"ko", "경기 설정"},
        {"hi", "मैच सेटिंग्स"},          {"bn", "ম্যাচ সেটিংস"},   {"th", "ตั้งค่าการแข่งขัน"},
        {"ar", "إعدادات المباراة"},  {"he", "הגדרות המשחק"},
    };
    FontCollection& fonts = FontCollection::Get();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        fonts.SetLanguage(c.language);
        EXPECT_TRUE(fonts.FindMissingCharacters(c.title, FontStyle::Display).empty());
        for (const DecodedChar& decoded : DecodeUtf8(c.title)) {
            const uint32_t codepoint = decoded.codepoint;
            if (codepoint == ' ') continue;
            const std::string family = FamilyOf(codepoint);
            EXPECT_NE(family, DISPLAY_FAMILY) << "U+" << std::hex << codepoint;
            EXPECT_NE(family, "(none)") << "U+" << std::hex << codepoint;
        }
    }
    fonts.SetLanguage("");
}

// The face is really the one drawn: the same title in the display style and
// in the bold body style leaves clearly different pixels, and a display
// title drawn twice leaves the same ones.
TEST(DisplayFaceTest, TheDisplayStyleDrawsWithItsOwnFace) {
    auto draw = [](FontStyle font) {
        constexpr int W = 480, H = 120;
        auto renderer = Renderer::CreateForSurface(W, H);
        EXPECT_NE(renderer, nullptr);
        std::vector<uint8_t> grey;
        if (renderer == nullptr) return grey;
        renderer->BeginFrame(Color::White());
        TextStyle style;
        style.size = 72;
        style.font = font;
        style.color = Color::Black();
        TextLayout layout;
        layout.Build("Zelvi 12", style);
        layout.Draw(*renderer, 10, 10, Color::White());
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) grey.push_back(renderer->ReadPixel(x, y).r);
        }
        return grey;
    };
    auto different = [](const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
        int count = 0;
        for (size_t i = 0; i < a.size() && i < b.size(); ++i)
            count += (a[i] > b[i] ? a[i] - b[i] : b[i] - a[i]) > 64;
        return count;
    };
    FontCollection::Get().SetLanguage("");
    const auto display = draw(FontStyle::Display);
    const auto bold = draw(FontStyle::Bold);
    ASSERT_FALSE(display.empty());
    EXPECT_EQ(different(display, draw(FontStyle::Display)), 0);
    EXPECT_GT(different(display, bold), 500);
}

}  // namespace
}  // namespace engine
