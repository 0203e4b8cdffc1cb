/*
 * Checks the conversions between colours and hexadecimal text, and between numbers or vectors and
 * plain text. A colour travels as six digits to a float colour or as eight digits to a byte
 * colour, and text that cannot be read gives transparent black. The text conversions take a
 * fallback from the caller instead and return it for input they cannot read completely. The
 * contrast colours are kept in a static cache that lives across tests, so its size is compared
 * with an earlier reading.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "game/tools/QuorvelToolsColor.h"
#include "game/tools/QuorvelToolsConversions.h"

namespace zelvi {
namespace {

// Compares with the few units of rounding that EXPECT_FLOAT_EQ allows, since values such as 191 /
// 255 have no exact float.
void ExpectColor(const engine::Color& c, float r, float g, float b, float a) {
    EXPECT_FLOAT_EQ(c.r, r);
    EXPECT_FLOAT_EQ(c.g, g);
    EXPECT_FLOAT_EQ(c.b, b);
    EXPECT_FLOAT_EQ(c.a, a);
}

TEST(QuorvelColorTools, StringToColorReadsSixDigitsInEitherCase) {
    // BF is 191, 26 is 38 and 3C is 60. Six digits carry no alpha, so the colour comes out opaque.
    ExpectColor(QuorvelColorTools::StringToColor("BF263C"), 191 / 255.0f, 38 / 255.0f, 60 / 255.0f, 1);
    EXPECT_EQ(QuorvelColorTools::ColorToString(QuorvelColorTools::StringToColor("BF263C")), "BF263C");
    EXPECT_EQ(QuorvelColorTools::ColorToString(QuorvelColorTools::StringToColor("5a32c0")), "5A32C0");
    // Characters after the sixth are ignored.
    EXPECT_EQ(QuorvelColorTools::ColorToString(QuorvelColorTools::StringToColor("102030zz")), "102030");
}

TEST(QuorvelColorTools, ShortOrNonHexadecimalStringsGiveTransparentBlack) {
    // Every one of the six characters must be a digit, so a space or a sign is refused even where
    // a usual number parser would accept it. The bytes FF are negative where char is signed, and
    // they must not pass as digits either.
    for (const char* bad : {"", "ABC", "12345", "GG0000", "12 456", "-10000", "\xff\xff\xff\xff\xff\xff"}) {
        ExpectColor(QuorvelColorTools::StringToColor(bad), 0, 0, 0, 0);
    }
    // The byte form needs eight digits: seven are too few, and an X in the eighth place spoils the
    // whole text.
    EXPECT_EQ(QuorvelColorTools::StringToColor32("1234567"), (engine::Color32{0, 0, 0, 0}));
    EXPECT_EQ(QuorvelColorTools::StringToColor32("1234567X"), (engine::Color32{0, 0, 0, 0}));
}

TEST(QuorvelColorTools, EveryByteSurvivesStringToColorAndBack) {
    const char* hex = "0123456789ABCDEF";
    // ColorToString truncates, so if b / 255 * 255 came out slightly below b, the result would be
    // b - 1. Trying all 256 values shows that this does not happen for any of them.
    for (int b = 0; b < 256; ++b) {
        std::string pair{hex[b >> 4], hex[b & 15]};
        std::string name = pair + pair + pair;
        ASSERT_EQ(QuorvelColorTools::ColorToString(QuorvelColorTools::StringToColor(name)), name);
        // Alpha comes from the second argument, here 7, and not from the colour, whose alpha is 1.
        engine::Color32 c32 = QuorvelColorTools::ColorToColor32(QuorvelColorTools::StringToColor(name), 7);
        ASSERT_EQ(c32, (engine::Color32{static_cast<std::uint8_t>(b), static_cast<std::uint8_t>(b),
                                        static_cast<std::uint8_t>(b), 7}));
    }
}

TEST(QuorvelColorTools, ColorToStringTruncatesAndWraps) {
    // 0.999 * 255 is 254.7, which is cut to 254 or FE, and 0.5 * 255 is 127.5, which is cut to 127
    // or 7F.
    EXPECT_EQ(QuorvelColorTools::ColorToString({0.999f, 0.5f, 0, 1}), "FE7F00");
    EXPECT_EQ(QuorvelColorTools::ColorToString({-0.5f / 255.0f, 0, 0, 1}), "000000");  // truncates to 0
    EXPECT_EQ(QuorvelColorTools::ColorToString({-1 / 255.0f, 0, 0, 1}), "FF0000");     // -1 wraps to 255
    EXPECT_EQ(QuorvelColorTools::ColorToString({-2 / 255.0f, 0, 0, 1}), "FE0000");
    // Only the low byte is kept: 257 - 256 leaves 1.
    EXPECT_EQ(QuorvelColorTools::ColorToString({257 / 255.0f, 0, 0, 1}), "010000");
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // In C++ the conversion of NaN or infinity to an integer is undefined, so these values need an
    // answer of their own, which is 0.
    EXPECT_EQ(QuorvelColorTools::ColorToString({nan, inf, -inf, 1}), "000000");
    // Only the length is fixed for so large a value: the text still has two digits for each
    // channel.
    EXPECT_EQ(QuorvelColorTools::ColorToString({1e30f, 0, 0, 1}).size(), 6u);
}

TEST(QuorvelColorTools, ByteColorsAndTheirStrings) {
    engine::Color32 c = QuorvelColorTools::StringToColor32("bf263c80");
    EXPECT_EQ(c, (engine::Color32{0xBF, 0x26, 0x3C, 0x80}));
    EXPECT_EQ(QuorvelColorTools::Color32ToString(c), "BF263C80");
    // The alpha byte 80 is not carried over, and the float colour is opaque.
    ExpectColor(QuorvelColorTools::Color32ToColor(c), 191 / 255.0f, 38 / 255.0f, 60 / 255.0f, 1);
    EXPECT_TRUE(QuorvelColorTools::Color32Is0000({0, 0, 0, 0}));
    EXPECT_FALSE(QuorvelColorTools::Color32Is0000({0, 0, 0, 1}));
}

TEST(QuorvelColorTools, IsSameColorComparesInUpperCase) {
    EXPECT_TRUE(QuorvelColorTools::IsSameColor(QuorvelColorTools::StringToColor("ff55d1"), "ff55d1"));
    EXPECT_FALSE(QuorvelColorTools::IsSameColor(QuorvelColorTools::StringToColor("ff55d1"), "ff55d2"));
    // The colour's own text is 01020304, so a difference in alpha alone makes the colours differ.
    EXPECT_FALSE(QuorvelColorTools::IsSameColor(engine::Color32{1, 2, 3, 4}, "01020305"));
    EXPECT_TRUE(QuorvelColorTools::IsSameColor(engine::Color32{0xAB, 2, 3, 4}, "ab020304"));
}

TEST(QuorvelColorTools, ContrastColorIsBlackOnLightAndWhiteOnDark) {
    struct Case {
        const char* background;
        bool white;
    };
    // "x" cannot be read and gives transparent black, so it gets white like any dark background.
    for (Case c : {Case{"ecd900", false}, Case{"000ad3", true}, Case{"FFFFFF", false}, Case{"000000", true},
                   Case{"BF263C", true}, Case{"x", true}}) {
        const engine::Color result = QuorvelColorTools::GetContrastColor(c.background);
        if (c.white) {
            ExpectColor(result, 1, 1, 1, 1);
        } else {
            ExpectColor(result, 0, 0, 0, 1);
        }
    }
}

TEST(QuorvelColorTools, ContrastColorIsCachedPerExactString) {
    // The cache is shared by all tests in the process, so only its growth can be checked, not its
    // absolute size.
    const std::size_t before = QuorvelColorTools::GetContrastCacheSize();
    QuorvelColorTools::GetContrastColor("12ab34");
    QuorvelColorTools::GetContrastColor("12ab34");
    EXPECT_EQ(QuorvelColorTools::GetContrastCacheSize(), before + 1);
    QuorvelColorTools::GetContrastColor("12AB34");  // another string, another entry
    EXPECT_EQ(QuorvelColorTools::GetContrastCacheSize(), before + 2);
}

TEST(QuorvelColorTools, ColorIndexFindsTheFirstNearColor) {
    // Green stands at index 1 and again at index 2, which shows that the search stops at the first
    // match.
    const std::vector<engine::Color> list{{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 1, 0, 1}};
    EXPECT_EQ(QuorvelColorTools::GetColorIndex({0, 1, 0, 1}, list), 1);
    // The comparison allows a tiny difference, but alpha counts too: half-transparent green in the
    // next line is not found.
    EXPECT_EQ(QuorvelColorTools::GetColorIndex({0, 1.000001f, 0, 1}, list), 1);
    EXPECT_EQ(QuorvelColorTools::GetColorIndex({0, 1, 0, 0.5f}, list), -1);
    EXPECT_EQ(QuorvelColorTools::GetColorIndex({0, 0, 1, 1}, {}), -1);
    // 51 / 255 is 0.2, and alpha is set to 1.
    ExpectColor(QuorvelColorTools::GetColor(255, 0, 51), 1, 0, 0.2f, 1);
}

TEST(Conversions, NumbersAndVectorsToAndFromText) {
    EXPECT_EQ(Conversions::StringToInt("42", 0), 42);
    // Spaces around the number are accepted, but any other leftover, as in "4x", gives the
    // fallback.
    EXPECT_EQ(Conversions::StringToInt(" -7 ", 0), -7);
    EXPECT_EQ(Conversions::StringToInt("4x", 9), 9);
    EXPECT_EQ(Conversions::StringToInt("", 9), 9);
    EXPECT_EQ(Conversions::IntToString(-12), "-12");

    EXPECT_EQ(Conversions::Vector2ToString({0.5f, -3}), "0.5 -3");
    // Floats are written in a short form, so 0.1f appears as 0.1 and not with the digits of its
    // exact binary value.
    EXPECT_EQ(Conversions::Vector3ToString({1, 2.25f, 0.1f}), "1 2.25 0.1");
    EXPECT_EQ(Conversions::QuaternionToString({0, 0, 0, 1}), "0 0 0 1");

    // The overload with a two-part fallback expects exactly two numbers and sets z to 0. Three
    // numbers are a mistake for it and give the fallback, again with z at 0.
    EXPECT_EQ(Conversions::StringToVector3("1.5 -2", engine::Vec2{9, 9}), (Vector3{1.5f, -2, 0}));
    EXPECT_EQ(Conversions::StringToVector3("1.5 -2 3", engine::Vec2{9, 8}), (Vector3{9, 8, 0}));
    EXPECT_EQ(Conversions::StringToVector3("1 2 3", Vector3{}), (Vector3{1, 2, 3}));
    EXPECT_EQ(Conversions::StringToQuaternion("0.1 0.2 0.3 0.4", Quaternion{}),
              (Quaternion{0.1f, 0.2f, 0.3f, 0.4f}));

    const Vector3 fallback{7, 7, 7};
    // The format is strict: exactly three finite numbers with one space between them and nothing
    // before or after. Anything else gives the whole fallback, not a vector read in part.
    for (const char* bad : {"", "1 2", "1 2 3 4", "1  2 3", " 1 2 3", "1 2 3 ", "1 2 x", "1 2 nan", "1 2 inf",
                            "1,2,3", "1 2 3\n"}) {
        EXPECT_EQ(Conversions::StringToVector3(bad, fallback), fallback) << '"' << bad << '"';
    }
    // A very small and a many-digit value show that the text keeps enough digits to give back
    // exactly the same floats.
    const Vector3 v{0.1f, -1e-7f, 12345.678f};
    EXPECT_EQ(Conversions::StringToVector3(Conversions::Vector3ToString(v), Vector3{}), v);
}

}  // namespace
}  // namespace zelvi
