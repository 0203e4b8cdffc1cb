/*
 * Compares the text that DumpStockCards writes with one built here from a Repository set to the
 * same language, and checks the return codes and the error stream. A known code gives 0 and no
 * error text, an unknown one gives 2 and a message.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "game/model/Repository.h"
#include "game/model/StockCardDump.h"
#include "game/text/QuorvelLanguage.h"
#include "tests/game/model/TestGameState.h"

namespace zelvi {
namespace {

std::string Expected(QuorvelLanguage language) {
    Repository repository;
    repository.Initialize(language);
    std::string text;
    int position = 0;
    for (const Card& card : repository.GetStockCards()) {
        // Positions count from 0 in repository order, with a tab before the title and before each
        // choice.
        text += std::to_string(position++) + "\t" + card.GetTitle();
        for (const std::string& choice : card.GetChoices()) text += "\t" + choice;
        text += "\n";
    }
    return text;
}

TEST(StockCardDumpTest, PrintsTheSetTheLanguagePlaysWith) {
    testing::LogCapture quiet;
    struct Case {
        const char* code;
        QuorvelLanguage language;
    };
    // The codes "de" and "zhHans" are accepted but must print the English set.
    for (const Case& c : {Case{"en", QuorvelLanguage::English}, Case{"es", QuorvelLanguage::Spanish},
                          Case{"tr", QuorvelLanguage::Turkish}, Case{"de", QuorvelLanguage::English},
                          Case{"zhHans", QuorvelLanguage::English}}) {
        std::ostringstream out, err;
        EXPECT_EQ(DumpStockCards(c.code, out, err), 0) << c.code;
        EXPECT_EQ(out.str(), Expected(c.language)) << c.code;
        EXPECT_EQ(err.str(), "");
    }
}

TEST(StockCardDumpTest, EnglishLinesStartWithTheirPosition) {
    std::ostringstream out, err;
    ASSERT_EQ(DumpStockCards("en", out, err), 0);
    const std::string text = out.str();
    // Stops the test here on empty output, since calling back() on an empty string is undefined.
    ASSERT_FALSE(text.empty());
    EXPECT_TRUE(text.starts_with("0\tWhat would I take to a desert island?\tA book\t")) << text.substr(0, 80);
    EXPECT_EQ(text.back(), '\n');
}

TEST(StockCardDumpTest, UnknownCodeFails) {
    // Codes must match exactly: "EN" differs only in case and "es " only by its trailing space.
    for (const char* code : {"xx", "", "EN", "english", "es "}) {
        std::ostringstream out, err;
        EXPECT_EQ(DumpStockCards(code, out, err), 2) << code;
        EXPECT_EQ(out.str(), "");
        EXPECT_NE(err.str().find("unknown language code"), std::string::npos);
    }
}

}  // namespace
}  // namespace zelvi
