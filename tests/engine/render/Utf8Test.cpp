#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Utf8.h"

namespace engine {
namespace {

std::vector<uint32_t> DecodedCodepoints(std::string_view text) {
    std::vector<uint32_t> out;
    for (const DecodedChar& c : DecodeUtf8(text)) out.push_back(c.codepoint);
    return out;
}

constexpr uint32_t R = REPLACEMENT_CHARACTER;

TEST(Utf8Test, DecodesValidAndReplacesEachMaximalInvalidSequenceOnce) {
    struct Case {
        const char* bytes;
        std::vector<uint32_t> expected;
    };
    const Case cases[] = {
        {"A\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80", {'A', 0xE9, 0x4E2D, 0x1F600}},
        {"\xFF", {R}},
        {"\xC0\xAF", {R, R}},                // overlong '/': neither byte can start anything
        {"\xE0\x80\xAF", {R, R, R}},         // overlong three-byte form
        {"\xED\xA0\x80", {R, R, R}},         // a UTF-16 surrogate
        {"\xF4\x90\x80\x80", {R, R, R, R}},  // beyond U+10FFFF
        {"\xE2\x82", {R}},                   // truncated at the end: one replacement
        {"\xE2\x82"
         "A",
         {R, 'A'}},  // truncated before a valid character
        {"\xF0\x9F\x98", {R}},
        {"a\xE2\x82"
         "z",
         {'a', R, 'z'}},  // a truncated sequence inside a word: one replacement, the word goes on
        {"a\x80"
         "b",
         {'a', R, 'b'}},  // a stray continuation byte
    };
    for (const Case& c : cases) EXPECT_EQ(DecodedCodepoints(c.bytes), c.expected) << c.bytes;
}

TEST(Utf8Test, SanitizeKeepsValidTextAndRoundTripsEncoding) {
    EXPECT_EQ(SanitizeUtf8("Zoë 中 😀"), "Zoë 中 😀");
    EXPECT_EQ(SanitizeUtf8("a\xFF"
                           "b"),
              "a\xEF\xBF\xBD"
              "b");
    std::string encoded;
    for (uint32_t cp : {0x41u, 0x7FFu, 0x800u, 0xFFFFu, 0x10000u, 0x10FFFFu}) AppendUtf8(encoded, cp);
    EXPECT_EQ(DecodedCodepoints(encoded),
              (std::vector<uint32_t>{0x41, 0x7FF, 0x800, 0xFFFF, 0x10000, 0x10FFFF}));
    std::string surrogate;
    AppendUtf8(surrogate, 0xD800);
    EXPECT_EQ(surrogate, "\xEF\xBF\xBD");
}

TEST(Utf8Test, BoundariesStepOverWholeCharactersAndBrokenBytes) {
    const std::string text =
        "a\xC3\xA9\xF0\x9F\x98\x80\xFF"
        "b";  // a é 😀 <FF> b
    std::vector<size_t> forward{0};
    for (size_t p = 0; p < text.size();) forward.push_back(p = NextCharBoundary(text, p));
    EXPECT_EQ(forward, (std::vector<size_t>{0, 1, 3, 7, 8, 9}));
    std::vector<size_t> backward{text.size()};
    for (size_t p = text.size(); p > 0;) backward.push_back(p = PrevCharBoundary(text, p));
    EXPECT_EQ(backward, (std::vector<size_t>{9, 8, 7, 3, 1, 0}));
}

TEST(Utf8Test, Utf16LengthAndTruncation) {
    EXPECT_EQ(Utf16Length(""), 0u);
    EXPECT_EQ(Utf16Length("abc"), 3u);
    EXPECT_EQ(Utf16Length("é中"), 2u);
    EXPECT_EQ(Utf16Length("😀"), 2u);          // a surrogate pair
    EXPECT_EQ(TruncateUtf16("a😀b", 2), "a");  // never half a pair
    EXPECT_EQ(TruncateUtf16("a😀b", 3), "a😀");
    EXPECT_EQ(TruncateUtf16("abc", 10), "abc");
}

}  // namespace
}  // namespace engine
