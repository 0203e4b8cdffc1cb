/*
 * Checks that ReadableColor moves a colour just far enough from its surface to reach
 * MIN_READABLE_CONTRAST, and returns it untouched when it is already there. Test colours come from
 * hex strings, ContrastRatio judges the result, and the hue helpers show that the tint survived.
 * Contrast and hue are mostly measured after AsDrawn, because rounding to bytes can shift a colour
 * that just passes as floats. The last test takes the same rule through PlayerScoreController. The
 * tests share only constants, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/Color.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/match/OverlayScoreController.h"
#include "game/match/ReadableColor.h"
#include "game/model/Colors.h"
#include "game/tools/QuorvelToolsColor.h"
#include "tests/support/DrawnColor.h"

namespace zelvi {
namespace {

// StringToColor answers malformed text with transparent black instead of failing, so a typing
// error in a literal would quietly test black.
engine::Color Hex(const std::string& hex) {
    return QuorvelColorTools::StringToColor(hex);
}

// The hue in degrees, 0..360 (HSV); -1 for a grey.
float Hue(const engine::Color& c) {
    const float max = std::max({c.r, c.g, c.b}), min = std::min({c.r, c.g, c.b});
    const float d = max - min;
    // A grey has no hue, and the divisions by d below would divide by nearly zero.
    if (d < 1e-6f) return -1;
    float h;
    // The largest channel picks the sector, and red wins a tie. For ECD900 red leads with 236, so
    // (217 - 0) / 236 = 0.92, which is about 55 degrees.
    if (max == c.r)
        h = std::fmod((c.g - c.b) / d, 6.0f);
    else if (max == c.g)
        h = (c.b - c.r) / d + 2;
    else
        h = (c.r - c.g) / d + 4;
    h *= 60;
    // The result is negative when red leads and blue exceeds green: FF55D1 gives (85 - 209) / 170
    // * 60 = -44, which becomes 316.
    return h < 0 ? h + 360 : h;
}

// Takes the shorter way round the circle: 359 and 2 differ by 357 but lie only 3 apart. Two greys
// both carry -1 and so have distance 0.
float HueDistance(float a, float b) {
    const float d = std::fabs(a - b);
    return std::min(d, 360 - d);
}

// What the renderer draws: the colour rounded to bytes.
using test_colors::AsDrawn;

const engine::Color WHITE = engine::Color::White();
const engine::Color ROW = Hex("F7F4F5");  // the light rows of the score list

TEST(ReadableColorTest, KnownContrastRatios) {
    // The end points pin the formula down: luminance 1 against 0 gives (1 + 0.05) / (0 + 0.05) =
    // 21, and equal colours give 1.
    EXPECT_NEAR(ContrastRatio(engine::Color::Black(), WHITE), 21.0f, 0.01f);
    EXPECT_NEAR(ContrastRatio(WHITE, WHITE), 1.0f, 1e-5f);
    EXPECT_NEAR(ContrastRatio(Hex("777777"), WHITE), 4.48f, 0.02f);
    // Symmetric: which one is the text does not matter.
    EXPECT_FLOAT_EQ(ContrastRatio(Hex("ECD900"), WHITE), ContrastRatio(WHITE, Hex("ECD900")));
}

TEST(ReadableColorTest, DarkColorsStayExactlyAsTheyAre) {
    for (const char* hex : {"0F4FA7", "894B9D", "006711", "000AD3", "514240", "CB0073", "8D2020", "666666",
                            "BF263C", "5A32C0", "323232"}) {
        SCOPED_TRACE(hex);
        const engine::Color c = Hex(hex);
        // Checks the sample itself, so a badly chosen colour stops here and is not mistaken for an
        // error in ReadableColor.
        ASSERT_GE(ContrastRatio(c, WHITE), MIN_READABLE_CONTRAST);
        EXPECT_EQ(ReadableColor(c, WHITE), c);
        // ROW is slightly darker than white, so a dark colour has less contrast on it. A colour in
        // this list therefore needs some margin above the minimum to come back unchanged here too.
        EXPECT_EQ(ReadableColor(c, ROW), c);
    }
}

TEST(ReadableColorTest, LightColorsReachTheMinimumAndKeepTheirHue) {
    struct Case {
        const char* hex;
        const char* surface;
    };
    const Case cases[] = {
        {"ECD900", "FFFFFF"}, {"00E9B5", "FFFFFF"}, {"ACB06A", "FFFFFF"}, {"2DD600", "FFFFFF"},
        {"A0BC00", "FFFFFF"}, {"00B050", "FFFFFF"}, {"FD8900", "FFFFFF"}, {"FF55D1", "FFFFFF"},
        {"ECD900", "F7F4F5"}, {"00E9B5", "F7F4F5"}, {"ACB06A", "F7F4F5"}, {"2DD600", "F7F4F5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.hex) + " on " + c.surface);
        const engine::Color color = Hex(c.hex), surface = Hex(c.surface);
        ASSERT_LT(ContrastRatio(color, surface), MIN_READABLE_CONTRAST) << "not a light colour";
        const engine::Color readable = ReadableColor(color, surface);
        EXPECT_GE(ContrastRatio(AsDrawn(readable), surface), MIN_READABLE_CONTRAST);
        // Just enough: not pushed far past the minimum.
        EXPECT_LT(ContrastRatio(readable, surface), MIN_READABLE_CONTRAST + 0.1f);
        // Rounding moves the hue a little: one byte step in the middle channel turns it by 60 /
        // spread degrees, so 0.6 when the largest and smallest channels are 100 apart.
        EXPECT_LT(HueDistance(Hue(AsDrawn(readable)), Hue(color)), 3.0f);
        // Darker than before in every channel.
        EXPECT_LE(readable.r, color.r);
        EXPECT_LE(readable.g, color.g);
        // Less or equal, because a channel already at 0 cannot fall further, such as the blue of
        // ECD900.
        EXPECT_LE(readable.b, color.b);
        EXPECT_EQ(readable.a, color.a);
    }
}

TEST(ReadableColorTest, EveryPaletteColorIsReadableOnWhiteAndOnTheRows) {
    for (const engine::Color& color : Colors::GetPlayerColors()) {
        for (const engine::Color& surface : {WHITE, ROW}) {
            SCOPED_TRACE(QuorvelColorTools::ColorToString(color) + " on " +
                         QuorvelColorTools::ColorToString(surface));
            const engine::Color readable = ReadableColor(color, surface);
            EXPECT_GE(ContrastRatio(AsDrawn(readable), surface), MIN_READABLE_CONTRAST);
            EXPECT_LT(HueDistance(Hue(AsDrawn(readable)), Hue(color)), 3.0f);
            // Decided for each surface separately: a colour may pass on white and still need
            // darkening on the rows.
            if (ContrastRatio(color, surface) >= MIN_READABLE_CONTRAST) {
                EXPECT_EQ(readable, color);
            }
        }
    }
}

TEST(ReadableColorTest, GreysStayGreyAndAlphaIsKept) {
    const engine::Color light{0.8f, 0.8f, 0.8f, 0.5f};
    const engine::Color readable = ReadableColor(light, WHITE);
    EXPECT_FLOAT_EQ(readable.r, readable.g);
    EXPECT_FLOAT_EQ(readable.g, readable.b);
    // Strictly darker, since this grey starts at only about 1.6 to 1 on white.
    EXPECT_LT(readable.r, light.r);
    EXPECT_EQ(readable.a, 0.5f);
    EXPECT_GE(ContrastRatio(readable, WHITE), MIN_READABLE_CONTRAST);
}

TEST(ReadableColorTest, OnADarkSurfaceColorsAreLightened) {
    const engine::Color surface = Hex("202020");
    const engine::Color navy = Hex("000AD3");
    // Navy has about 1.5 to 1 here. Even black would reach only about 1.3, so darkening cannot
    // work and the colour has to move towards white.
    ASSERT_LT(ContrastRatio(navy, surface), MIN_READABLE_CONTRAST);
    const engine::Color readable = ReadableColor(navy, surface);
    EXPECT_GE(ContrastRatio(AsDrawn(readable), surface), MIN_READABLE_CONTRAST);
    EXPECT_GT(RelativeLuminance(readable), RelativeLuminance(navy));
    EXPECT_LT(HueDistance(Hue(AsDrawn(readable)), Hue(navy)), 3.0f);
}

TEST(ReadableColorTest, AHigherMinimumDarkensFurther) {
    const engine::Color yellow = Hex("ECD900");
    // The third argument replaces the default minimum, which the other tests rely on by leaving it
    // out.
    const engine::Color three = ReadableColor(yellow, WHITE, 3.0f);
    const engine::Color four = ReadableColor(yellow, WHITE, 4.5f);
    EXPECT_GE(ContrastRatio(four, WHITE), 4.5f);
    EXPECT_LT(RelativeLuminance(four), RelativeLuminance(three));
}

// A line of the score list: the name reads on the line's light fill, the dot
// beside it keeps the player's exact colour.
TEST(ReadableColorTest, ScoreLinesDarkenLightNamesButNotTheirDots) {
    engine::SceneManager scenes;
    engine::Element* line = scenes.GetActiveScene().GetRoot()->AddChild("ScoreLine");
    auto* controller = line->AddComponent<PlayerScoreController>();
    controller->textName = line->AddChild("PlayerName")->AddComponent<engine::Text>();
    controller->imagePlayer = line->AddChild("PlayerColour")->AddComponent<engine::Image>();
    // The name's colour is worked out against this fill, so it is set before the first
    // InitializePlayerScore.
    controller->lineColor = ROW;
    // One controller takes all three colours in turn. The dark one comes last, to show that
    // nothing of the earlier darkening sticks.
    for (const char* hex : {"ECD900", "00E9B5", "0F4FA7"}) {
        SCOPED_TRACE(hex);
        const engine::Color color = Hex(hex);
        controller->InitializePlayerScore(Player("Sam", color), 3);
        EXPECT_EQ(controller->textName->GetText(), "Sam");
        EXPECT_EQ(controller->textName->GetColor(), ReadableColor(color, ROW));
        EXPECT_GE(ContrastRatio(controller->textName->GetColor(), ROW), MIN_READABLE_CONTRAST);
        EXPECT_EQ(controller->imagePlayer->GetColor(), color);
    }
}

}  // namespace
}  // namespace zelvi
