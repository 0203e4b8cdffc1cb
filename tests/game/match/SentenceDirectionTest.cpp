/*
 * Checks that LeftToRightSentence puts a left-to-right mark before a sentence whose first letter
 * is right-to-left and returns other sentences unchanged, first on fixed samples and then on the
 * real turn text.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/match/SentenceDirection.h"
#include "game/text/AppTextProvider.h"

namespace zelvi {
namespace {

const std::string LRM = "\u200E";

TEST(SentenceDirectionTest, OnlySentencesThatBeginRightToLeftGetTheMark) {
    struct Case {
        std::string sentence;
        bool marked;
    };
    const Case cases[] = {
        {"Sam's turn", false},
        {"שרה's turn", true},
        {"سارة's turn", true},
        // Neutral characters first: the first letter decides.
        {"  (שרה)'s turn", true},
        {"😀 Zoë's turn", false},
        {"12 שרה", true},
        {"What would שרה choose?", false},
        {"", false},
        {"123 !?", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sentence);
        const std::string result = LeftToRightSentence(c.sentence);
        // The mark is only put in front; the sentence itself must stay byte for byte the same.
        EXPECT_EQ(result, c.marked ? LRM + c.sentence : c.sentence);
        // Applying it twice changes nothing more: the mark is a left-to-right letter.
        EXPECT_EQ(LeftToRightSentence(result), result);
    }
}

TEST(SentenceDirectionTest, TheTurnSentenceOfAHebrewNameIsMarked) {
    const std::string turn = AppTextProvider::GetTurnText("שרה כהן");
    // With position 0, rfind can match only at the very start, so this is a prefix test. The mark
    // is needed only because the name comes first.
    ASSERT_EQ(turn.rfind("שרה כהן", 0), 0u) << "the English sentence begins with the name";
    EXPECT_EQ(LeftToRightSentence(turn), LRM + turn);
}

}  // namespace
}  // namespace zelvi
