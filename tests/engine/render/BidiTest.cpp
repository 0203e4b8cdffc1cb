/*
 * Checks bidirectional text layout stage by stage: character classes, resolved levels, the visual
 * order built from them, and the whitespace reset for a line. The helpers decode UTF-8 to
 * codepoints first, so levels and indices count codepoints, not bytes. Even levels run left to
 * right and odd ones right to left. Tests of the later stages pass handmade levels, so a failure
 * there does not depend on the resolver.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Bidi.h"
#include "engine/render/Utf8.h"
#include "tests/support/CaseRow.h"

namespace engine {
namespace {

std::vector<uint32_t> Codepoints(const std::string& text) {
    std::vector<uint32_t> cps;
    for (const DecodedChar& c : DecodeUtf8(text)) cps.push_back(c.codepoint);
    return cps;
}

// The text's characters in the order they show, left to right.
std::string Visual(const std::string& text, int* paragraphLevel = nullptr) {
    const std::vector<uint32_t> cps = Codepoints(text);
    const BidiParagraph p = ResolveBidi(cps);
    if (paragraphLevel != nullptr) *paragraphLevel = p.level;
    std::string out;
    // VisualOrder returns logical indices in display order, so each one picks its character from
    // the undisturbed codepoint list.
    for (size_t i : VisualOrder(p.levels)) AppendUtf8(out, cps[i]);
    return out;
}

std::string Levels(const std::string& text) {
    std::string out;
    // Writes one digit per codepoint, which stays readable as long as levels are below 10.
    for (uint8_t l : ResolveBidi(Codepoints(text)).levels) out += static_cast<char>('0' + l);
    return out;
}

TEST(BidiTest, CharacterClasses) {
    struct Case {
        uint32_t cp;
        BidiClass expected;
    };
    // Digits differ by script: U+06F5 counts as a European number like '5', while U+0663 is an
    // Arabic one. The override control U+202E is expected as BN, not as a class of its own.
    const Case cases[] = {
        {'a', BidiClass::L},      {0x4E2D, BidiClass::L},   {0x0416, BidiClass::L},  {0x05D0, BidiClass::R},
        {0x05EA, BidiClass::R},   {0x0644, BidiClass::AL},  {0xFEFB, BidiClass::AL}, {'5', BidiClass::EN},
        {0x06F5, BidiClass::EN},  {0x0663, BidiClass::AN},  {' ', BidiClass::WS},    {'!', BidiClass::ON},
        {0x05B8, BidiClass::NSM}, {0x064E, BidiClass::NSM}, {0x20AC, BidiClass::ET}, {'%', BidiClass::ET},
        {',', BidiClass::CS},     {'+', BidiClass::ES},     {0x200D, BidiClass::BN}, {0x1F600, BidiClass::ON},
        {0x200F, BidiClass::R},   {0x200E, BidiClass::L},   {'\t', BidiClass::S},    {'\n', BidiClass::B},
        {0x0966, BidiClass::L},   {0x202E, BidiClass::BN},  {0x060C, BidiClass::CS}, {0xFE0F, BidiClass::BN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::zelvi::testing::CaseRow(cases, c));
        // The casts let a failure print the two classes as plain numbers.
        EXPECT_EQ(static_cast<int>(GetBidiClass(c.cp)), static_cast<int>(c.expected)) << std::hex << c.cp;
    }
}

TEST(BidiTest, ParagraphDirectionAndVisualOrder) {
    struct Case {
        const char* text;
        int paragraphLevel;
        const char* visual;
    };
    // The expected strings are stored in display order, first character leftmost, so an editor
    // that applies bidi itself may show them differently. In "a אב 12" the levels are 0011122:
    // reversing the digits at level 2 and then everything from level 1 up restores the digits and
    // puts them left of the Hebrew letters.
    const Case cases[] = {
        // Pure left to right and pure right to left.
        {"Sam", 0, "Sam"},
        {"שרה", 1, "הרש"},
        {"ليلى", 1, "ىليل"},
        // Mixed: the first strong character decides the paragraph.
        {"Sam ליה", 0, "Sam היל"},
        {"Sam ليلى", 0, "Sam ىليل"},
        {"שרה Sam", 1, "Sam הרש"},
        {"שרה and Sam", 1, "and Sam הרש"},
        {"Sam and שרה דוד", 0, "Sam and דוד הרש"},
        // Digits keep their order inside right-to-left text.
        {"אב 123 גד", 1, "דג 123 בא"},
        {"ليلى 12", 1, "12 ىليل"},
        {"א 1.5%", 1, "1.5% א"},
        {"a אב 12", 0, "a 12 בא"},
        {"٣٤ ل", 1, "ل ٣٤"},
        // Neutrals between two directions take the paragraph's.
        {"שלום!", 1, "!םולש"},
        {"hi, שרה!", 0, "hi, הרש!"},
        // Nothing strong: left to right, in order.
        {"123 !?", 0, "123 !?"},
        {"", 0, ""},
        // Trailing spaces stay at the logical end of the paragraph.
        {"אב ", 1, " בא"},
        {"a אב ", 0, "a בא "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // No case expects -1, so a level that was never written fails the comparison.
        int level = -1;
        EXPECT_EQ(Visual(c.text, &level), c.visual) << c.text;
        EXPECT_EQ(level, c.paragraphLevel) << c.text;
    }
}

TEST(BidiTest, ResolvedLevels) {
    struct Case {
        const char* text;
        const char* levels;
    };
    // In "a א 1" the first space lies between opposite directions and takes paragraph level 0. The
    // second lies between a right-to-left letter and a number, which counts as right to left here,
    // so it gets 1, and the digit gets 2. In "1+2 א" the plus sign joins its two numbers and
    // shares their level 2.
    const Case cases[] = {
        {"ab", "00"},
        {"אב", "11"},
        {"a אב", "0011"},
        {"א ab", "1122"},
        {"א 12", "1122"},
        {"a א 1", "00112"},
        {"ل 12", "1122"},
        {"a 1 b", "00000"},
        {"1+2 א", "22211"},
        {"אב\u200F!", "1111"},
        {"\u200Fab", "122"},
        {"\u05B8a", "00"},
        // Marks take the level of their base letter.
        {"שָׁלוֹם", "1111111"},
        {"a\u05D0\u05B8b", "0110"},
    };
    for (const Case& c : cases) EXPECT_EQ(Levels(c.text), c.levels) << c.text;
}

TEST(BidiTest, VisualOrderReversesRunsFromTheHighestLevel) {
    struct Case {
        std::vector<uint8_t> levels;
        std::vector<size_t> order;
    };
    // For levels 1 1 2 2 1, reversing the level 2 run gives 0 1 3 2 4, and reversing everything at
    // level 1 or above then gives 4 2 3 1 0. A line wholly at level 2 is reversed twice and ends
    // in logical order.
    const Case cases[] = {
        {{}, {}},
        {{0, 0, 0}, {0, 1, 2}},
        {{1, 1, 1}, {2, 1, 0}},
        {{0, 0, 1, 1, 1, 0}, {0, 1, 4, 3, 2, 5}},
        {{1, 1, 2, 2, 1}, {4, 2, 3, 1, 0}},
        {{2, 2}, {0, 1}},
        {{0, 1, 0, 1}, {0, 1, 2, 3}},
        {{1, 2, 1, 2}, {3, 2, 1, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(VisualOrder(c.levels), c.order);
}

TEST(BidiTest, TrailingWhitespaceOfALineReturnsToTheParagraphLevel) {
    const std::vector<uint32_t> cps = Codepoints("ab  ");
    // The letters start at 2 and the paragraph level is 1, so the result shows which entries were
    // reset.
    std::vector<uint8_t> levels{2, 2, 2, 2};
    ResetTrailingWhitespace(cps, levels, 1);
    EXPECT_EQ(levels, (std::vector<uint8_t>{2, 2, 1, 1}));
    // Whitespace before a tab too, and the tab itself.
    const std::vector<uint32_t> tab = Codepoints("a \tb");
    // The letter after the tab keeps its 2: the reset before a tab does not need the whitespace to
    // end the line.
    std::vector<uint8_t> tabLevels{2, 2, 2, 2};
    ResetTrailingWhitespace(tab, tabLevels, 1);
    EXPECT_EQ(tabLevels, (std::vector<uint8_t>{2, 1, 1, 2}));
    // Mismatched lengths are cut to the shorter one, not overrun.
    std::vector<uint8_t> shorter{1};
    // With one level only the 'a' is considered, and as a letter it keeps 1 instead of taking
    // paragraph level 0.
    ResetTrailingWhitespace(cps, shorter, 0);
    EXPECT_EQ(shorter, (std::vector<uint8_t>{1}));
}

}  // namespace
}  // namespace engine
