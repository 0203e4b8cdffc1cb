/*
 * Checks the rules a user-made card must pass and the text helpers behind them. The main table
 * hands a question and its answer slots to `ValidateCardKey` and compares the returned key, where
 * an empty string means the card passes. Rows that break two rules at once fix the order in which
 * the rules are judged. Further tests pin the unit of length, show that `ValidateCard` returns
 * catalogue text in place of the key, and try trimming and counting directly on awkward Unicode.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/text/TextProvider.h"
#include "game/tools/QuorvelTools.h"
#include "game/usercards/UserCardInfo.h"

namespace zelvi {
namespace {

using Strings = std::vector<std::string>;

// Joins `times` copies of a whole piece, so the count is in pieces and not bytes: `Repeat("é",
// 180)` is 360 bytes long. Zero or less gives an empty string.
std::string Repeat(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

TEST(UserCardValidationTest, RulesInOrder) {
    // Both strings sit exactly on their limit, 180 for a question and 120 for an answer, so one
    // more character breaks the rule.
    const std::string q180 = Repeat("q", 180);
    const std::string a120 = Repeat("a", 120);
    struct Case {
        const char* name;
        std::string question;
        Strings answers;
        std::string key;
    };
    // Question rules come before answer rules. Overlong text in the fifth slot beats a placeholder
    // in the first, so answer lengths are checked in a pass of their own. After that the earlier
    // slot decides: A, A, placeholder reports the repeat, while A, placeholder, A reports the
    // placeholder. Two bare @@ answers are also repeats, yet the wildcard rule is the one
    // reported.
    const std::vector<Case> cases = {
        {"valid", "Beach or mountain?", {"Beach", "Mountain", "", "", ""}, ""},
        {"empty question", "", {"a", "b", "", "", ""}, "EditCardErrorEmptyQuestion"},
        {"question of white space",
         " \t\n\u00A0\u3000 ",
         {"a", "b", "", "", ""},
         "EditCardErrorEmptyQuestion"},
        {"empty question wins over every later rule",
         "",
         {"{{CURRENT_PLAYER}}", "", "", "", ""},
         "EditCardErrorEmptyQuestion"},
        {"player in question", "Is @@ late?", {"a", "b", "", "", ""}, "EditCardErrorQuestionPlayer"},
        {"player before current player",
         "@@ {{CURRENT_PLAYER}}",
         {"a", "b", "", "", ""},
         "EditCardErrorQuestionPlayer"},
        {"current player in question",
         "Is {{CURRENT_PLAYER}} late?",
         {"a", "b", "", "", ""},
         "EditCardErrorQuestionCurrentPlayer"},
        {"question of 181", q180 + "q", {"a", "b", "", "", ""}, "EditCardErrorQuestionTooLong"},
        {"question of 180 plus outer spaces", "  " + q180 + "  ", {"a", "b", "", "", ""}, ""},
        {"long question before long answer",
         q180 + "q",
         {a120 + "a", "b", "", "", ""},
         "EditCardErrorQuestionTooLong"},
        {"answer of 121 in the last slot",
         "Q?",
         {"a", "b", "", "", a120 + "a"},
         "EditCardErrorAnswerTooLong"},
        {"long answer before placeholder",
         "Q?",
         {"{{CURRENT_PLAYER}}", "b", "", "", a120 + "a"},
         "EditCardErrorAnswerTooLong"},
        {"limits exactly", q180, {a120, Repeat("b", 120), "", "", ""}, ""},
        {"current player in answer",
         "Q?",
         {"a", "{{CURRENT_PLAYER}}'s", "", "", ""},
         "EditCardErrorAnswerCurrentPlayer"},
        {"two player answers", "Q?", {"@@", "Me", "Not @@", "", ""}, "EditCardErrorAnswerTooManyWildcards"},
        {"one player answer", "Q?", {"@@", "Nobody", "", "", ""}, ""},
        {"repeat before second wildcard",
         "Q?",
         {"@@", "@@", "", "", ""},
         "EditCardErrorAnswerTooManyWildcards"},
        {"repeated answer", "Q?", {"A", "A", "", "", ""}, "EditCardErrorRepeatedAnswer"},
        {"repeated after trimming", "Q?", {"A", "b", " A ", "", ""}, "EditCardErrorRepeatedAnswer"},
        {"repeat is case-sensitive", "Q?", {"A", "a", "", "", ""}, ""},
        {"empty slots are no repeats", "Q?", {"", "A", "", "B", ""}, ""},
        {"repeat found before a later placeholder",
         "Q?",
         {"A", "A", "{{CURRENT_PLAYER}}", "", ""},
         "EditCardErrorRepeatedAnswer"},
        {"placeholder found before a later repeat",
         "Q?",
         {"A", "{{CURRENT_PLAYER}}", "A", "", ""},
         "EditCardErrorAnswerCurrentPlayer"},
        {"one answer", "Q?", {"", "", "Only", "", ""}, "EditCardErrorTooFewAnswers"},
        {"no answers", "Q?", {"", "", "", "", ""}, "EditCardErrorTooFewAnswers"},
        {"answers of white space", "Q?", {"a", "   ", "\t", "", ""}, "EditCardErrorTooFewAnswers"},
        {"fewer than five slots given", "Q?", {"a", "b"}, ""},
        {"five answers", "Q?", {"a", "b", "c", "d", "e"}, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UserCardInfo::ValidateCardKey(c.question, c.answers), c.key) << c.name;
    }
}

// The limits hold for UTF-16 units. 180 accents are 360 bytes but pass, while 90 emoji already
// fill the 180 units, so a single x makes 181.
TEST(UserCardValidationTest, LengthsCountUtf16Units) {
    // "é" is one unit (two bytes); "🎉" is two units (four bytes).
    const std::string accents180 = Repeat("é", 180);
    EXPECT_EQ(UserCardInfo::ValidateCardKey(accents180, {"a", "b", "", "", ""}), "");
    EXPECT_EQ(UserCardInfo::ValidateCardKey(accents180 + "é", {"a", "b", "", "", ""}),
              "EditCardErrorQuestionTooLong");
    EXPECT_EQ(UserCardInfo::ValidateCardKey(Repeat("🎉", 90), {"a", "b", "", "", ""}), "");
    EXPECT_EQ(UserCardInfo::ValidateCardKey(Repeat("🎉", 90) + "x", {"a", "b", "", "", ""}),
              "EditCardErrorQuestionTooLong");
    // Answers are counted the same way: 60 emoji make the 120 units allowed, and the exclamation
    // mark makes 121.
    EXPECT_EQ(UserCardInfo::ValidateCardKey("Q?", {Repeat("🎉", 60), "b", "", "", ""}), "");
    EXPECT_EQ(UserCardInfo::ValidateCardKey("Q?", {Repeat("🎉", 60) + "!", "b", "", "", ""}),
              "EditCardErrorAnswerTooLong");
}

TEST(UserCardValidationTest, AnswersWithTheCatalogueText) {
    EXPECT_EQ(UserCardInfo::ValidateCard("Q?", {"a", "b", "", "", ""}), "");
    // The texts must not be empty, or the comparisons below could hold for a wrongly accepted
    // card, since acceptance also returns an empty string.
    for (const char* key : {"EditCardErrorEmptyQuestion", "EditCardErrorRepeatedAnswer"}) {
        EXPECT_FALSE(TextProvider::GetText(key).empty()) << key;
    }
    EXPECT_EQ(UserCardInfo::ValidateCard("   ", {"a", "b", "", "", ""}),
              TextProvider::GetText("EditCardErrorEmptyQuestion"));
    EXPECT_EQ(UserCardInfo::ValidateCard("Q?", {"A", "A", "", "", ""}),
              TextProvider::GetText("EditCardErrorRepeatedAnswer"));
}

// The trimming and counting the validation relies on.
TEST(UserCardTextTest, TrimAndLength) {
    // `units` is the length of `text` as given, before trimming: "  a b  " trims to three
    // characters but counts 7.
    struct Case {
        std::string text;
        std::string trimmed;
        int units;
    };
    // No-break, ideographic and em spaces and the line separator are trimmed, but the zero width
    // space stays, as Unicode does not class it as white space. Bytes that are not valid UTF-8
    // survive trimming, and FF and FE count one unit each, giving 4 with the space and the x.
    const std::vector<Case> cases = {
        {"", "", 0},
        {"abc", "abc", 3},
        {"  a b  ", "a b", 7},
        {"\t\r\n\v\f x \u00A0", "x", 9},
        {"\u3000全角\u3000", "全角", 4},
        {"\u2003em\u2028", "em", 4},
        {"\u200Bzero width stays\u200B", "\u200Bzero width stays\u200B", 18},
        {"🎉 party", "🎉 party", 8},
        {"Zoë", "Zoë", 3},
        {std::string("\xFF\xFE x"), std::string("\xFF\xFE x"), 4},
        // A truncated sequence counts as the one U+FFFD it is shown as.
        {std::string("a\xE2\x82"), std::string("a\xE2\x82"), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(QuorvelTools::TrimWhiteSpace(c.text), c.trimmed);
        EXPECT_EQ(QuorvelTools::GetUtf16Length(c.text), c.units);
    }
}

}  // namespace
}  // namespace zelvi
