/*
 * Runs DumpTexts against string streams and checks its three results together: the return code,
 * the dump in out and the message in err. A successful dump returns 0 and leaves err empty, while
 * a refused code returns 2 and leaves out empty.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "game/text/CatalogueKeys.h"
#include "game/text/TextDump.h"

namespace zelvi {
namespace {

// A final newline adds no empty last element: "a\n" gives one line, so the size compares directly
// with the key count.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(TextDumpTest, ListsEveryKeySortedWithItsTextOnOneLine) {
    std::ostringstream out, err;
    ASSERT_EQ(DumpTexts("en", out, err), 0);
    EXPECT_EQ(err.str(), "");
    std::vector<std::string> lines = Lines(out.str());
    ASSERT_EQ(lines.size(), GetCatalogueKeys().size());
    std::string previousKey;
    for (const std::string& line : lines) {
        size_t tab = line.find('\t');
        ASSERT_NE(tab, std::string::npos) << line;
        std::string key = line.substr(0, tab);
        // Strict less-than rejects duplicates as well as disorder. previousKey starts empty, so an
        // empty first key fails too.
        EXPECT_LT(previousKey, key);
        previousKey = key;
    }
    const std::string text = out.str();
    // The leading newline anchors the key at a line start, so these patterns cannot match the
    // dump's first line.
    EXPECT_NE(text.find("\nAboutThanks\t\n"), std::string::npos);
    EXPECT_NE(text.find("\nStartPlay\tPLAY\n"), std::string::npos);
    EXPECT_NE(text.find("\nYes\tYes\n"), std::string::npos);
    EXPECT_NE(text.find("he/she selected.\\n\\nWhen every player"), std::string::npos);
    EXPECT_NE(text.find("\nEditCardErrorQuestionTooLong\tThe question is too long (max 180 characters)\n"),
              std::string::npos);
}

TEST(TextDumpTest, DumpsTheGivenLanguage) {
    std::ostringstream out, err;
    ASSERT_EQ(DumpTexts("es", out, err), 0);
    EXPECT_NE(out.str().find("\nTurnOfPre\tTurno de \n"), std::string::npos);
    EXPECT_NE(out.str().find("\nAppName\tZelvi\n"), std::string::npos);
}

TEST(TextDumpTest, UnknownLanguageCodesAreRefused) {
    // "EN" is refused although "en" is accepted: codes are case-sensitive.
    for (const char* code : {"xx", "EN", "", "lv", "zh-Hans"}) {
        SCOPED_TRACE(code);
        std::ostringstream out, err;
        EXPECT_EQ(DumpTexts(code, out, err), 2);
        EXPECT_EQ(out.str(), "");
        EXPECT_NE(err.str().find("unknown language code"), std::string::npos) << err.str();
    }
}

}  // namespace
}  // namespace zelvi
