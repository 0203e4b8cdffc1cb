/*
 * Checks the Thai word breaker on its own and then through text layout. Strings are decoded to
 * code points and the breaker returns one flag for each, where a set flag at index k means a new
 * word starts there. The wrapping test turns those flags into byte offsets, because layout lines
 * report their start in bytes, and compares the two.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/render/TextLayout.h"
#include "engine/render/ThaiWordBreaks.h"
#include "engine/render/Utf8.h"

namespace engine {
namespace {

std::vector<uint32_t> ThaiCodepoints(const std::string& text) {
    std::vector<uint32_t> out;
    for (const DecodedChar& c : DecodeUtf8(text)) out.push_back(c.codepoint);
    return out;
}

// Byte offsets in `text` where a Thai word starts, by the breaker.
std::set<size_t> WordStartOffsets(const std::string& text) {
    const std::vector<DecodedChar> chars = DecodeUtf8(text);
    const std::vector<uint32_t> cps = ThaiCodepoints(text);
    const std::vector<bool> breaks = ThaiWordBreaks(cps.data(), cps.size());
    std::set<size_t> offsets;
    // Both vectors decode the same text, so index k names the same character in each. The first
    // character is not flagged, so offset 0 is absent from the set.
    for (size_t k = 0; k < breaks.size(); ++k)
        if (breaks[k]) offsets.insert(chars[k].offset);
    return offsets;
}

TEST(ThaiWordBreaksTest, BreaksOnlyBetweenWords) {
    // "สวัสดี" (hello) + "ครับ" (polite particle): one break, between them.
    const std::vector<uint32_t> hello = ThaiCodepoints("สวัสดีครับ");
    const std::vector<bool> breaks = ThaiWordBreaks(hello.data(), hello.size());
    ASSERT_EQ(breaks.size(), hello.size());
    std::vector<size_t> at;
    for (size_t k = 0; k < breaks.size(); ++k)
        if (breaks[k]) at.push_back(k);
    // The first word is six code points long, counting its vowel signs, so the second one starts
    // at index 6.
    EXPECT_EQ(at, std::vector<size_t>{6});
}

TEST(ThaiWordBreaksTest, PositionsOutsideThaiRunsAreLeftToTheGeneralRules) {
    const std::vector<uint32_t> mixed = ThaiCodepoints("Sam สวัสดีครับ 42");
    const std::vector<bool> breaks = ThaiWordBreaks(mixed.data(), mixed.size());
    for (size_t k = 0; k < mixed.size(); ++k) {
        const bool insideThai = k > 0 && IsThai(mixed[k - 1]) && IsThai(mixed[k]);
        if (!insideThai) {
            EXPECT_FALSE(breaks[k]) << k;
        }
    }
    // "Sam " fills indices 0 to 3, the Thai run starts at 4, and its second word follows six code
    // points later, at 10.
    EXPECT_TRUE(breaks[4 + 6]);
    EXPECT_TRUE(ThaiWordBreaks(nullptr, 0).empty());
    const std::vector<uint32_t> one = ThaiCodepoints("ก");
    EXPECT_EQ(ThaiWordBreaks(one.data(), one.size()), std::vector<bool>{false});
}

TEST(ThaiWordBreaksTest, WrappedThaiLinesStartAtWords) {
    // "Somchai the great of Bangkok", as a long player name would wrap.
    const std::string name = "สมชายผู้ยิ่งใหญ่แห่งกรุงเทพมหานคร";
    const std::set<size_t> wordStarts = WordStartOffsets(name);
    ASSERT_GE(wordStarts.size(), 3u);
    for (int width : {120, 200, 320}) {
        TextLayout layout;
        TextStyle style;
        style.size = 40;
        layout.Build(name, style, static_cast<float>(width));
        ASSERT_GE(layout.GetLineCount(), 2) << width;
        for (size_t i = 1; i < layout.GetLines().size(); ++i) {
            const size_t start = layout.GetLines()[i].start;
            // A word wider than the whole box may still be cut; any other
            // line starts where a word does.
            const size_t previous = layout.GetLines()[i - 1].start;
            // True when no word starts strictly between the two line starts, which means the
            // previous line held nothing but a piece of one word.
            const bool previousIsOneCutWord = std::none_of(
                wordStarts.begin(), wordStarts.end(), [&](size_t w) { return w > previous && w < start; });
            if (!previousIsOneCutWord) {
                EXPECT_TRUE(wordStarts.count(start)) << "width " << width << " line " << i;
            }
        }
    }
}

}  // namespace
}  // namespace engine
