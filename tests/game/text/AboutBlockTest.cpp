/*
 * Builds about-page blocks and licence texts and checks them word for word, with the interface
 * language fixed to English and without an application object. The fixture redirects the engine's
 * log into a list, so a test can show that a block was built silently or reported a problem. Some
 * tests build one block by hand; the list tests take the whole sequence from TextProvider and
 * compare it by position. Language and log callback are process-wide state, so they are set before
 * each test, and the log settings are put back after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "game/text/AboutBlock.h"
#include "game/text/TextProvider.h"

namespace zelvi {
namespace {

// English wording of the suffix, written out here instead of looked up, so the comparisons hold
// only while the language set in SetUp is in force.
const std::string VIEW_DETAILS = " - <color=aqua>(view details)</color>";

class AboutBlockTest : public ::testing::Test {
protected:
    // Runs before each test. The setter returns the callback it replaces, which is kept for
    // TearDown.
    void SetUp() override {
        TextProvider::SetLanguageWithoutApp(QuorvelLanguage::English);
        engine::SetLogToStderr(false);
        previous = engine::SetLogCallback(
            [this](engine::LogLevel level, const std::string& line) { logged.emplace_back(level, line); });
    }
    // The installed lambda holds a pointer to this fixture, so the old callback must be back
    // before the fixture and its list are destroyed.
    void TearDown() override {
        engine::SetLogCallback(previous);
        engine::SetLogToStderr(true);
    }

    engine::LogCallback previous;
    std::vector<std::pair<engine::LogLevel, std::string>> logged;
};

TEST_F(AboutBlockTest, DetailsAddTheViewDetailsLink) {
    AboutBlock block("· Font", "licence", "");
    EXPECT_EQ(block.Text, "· Font" + VIEW_DETAILS);
    EXPECT_EQ(block.DetailsText, "licence");
    EXPECT_TRUE(logged.empty());
}

TEST_F(AboutBlockTest, CopyLogMarkerAndPlainBlocksKeepTheirText) {
    EXPECT_EQ(AboutBlock("Copy", ABOUT_BLOCK_COPY_LOG, "").Text, "Copy");
    EXPECT_EQ(AboutBlock("Plain", "", "").Text, "Plain");
    EXPECT_EQ(AboutBlock("Link", "", "https://example.org").Url, "https://example.org");
    EXPECT_TRUE(logged.empty());
}

// The combination is reported but not refused: the block still carries both the suffix and the
// address, and exactly one error line appears.
TEST_F(AboutBlockTest, DetailsAndALinkTogetherAreLogged) {
    AboutBlock block("Both", "details", "https://example.org");
    EXPECT_EQ(block.Text, "Both" + VIEW_DETAILS);
    EXPECT_EQ(block.Url, "https://example.org");
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].first, engine::LogLevel::Error);
    EXPECT_EQ(logged[0].second, "AboutBlock. Error for Both");
}

TEST_F(AboutBlockTest, StandardListInOrder) {
    std::vector<AboutBlock> extra = {AboutBlock("· Extra one", "", ""), AboutBlock("· Extra two", "x", "")};
    // The extras come after the nine library blocks and before the warranty, and each has already
    // got its own suffix or none.
    std::vector<AboutBlock> blocks = TextProvider::GetAboutBlocks("Zelvi", "Thanks!", extra);
    std::vector<std::string> expected = {
        TextProvider::GetText("AboutCopyright"),
        "Thanks!",
        TextProvider::GetText("AboutHelpUs"),
        "This app uses:",
        "· SDL2 library" + VIEW_DETAILS,
        "· SDL2_image library" + VIEW_DETAILS,
        "· SQLite library" + VIEW_DETAILS,
        "· HarfBuzz library" + VIEW_DETAILS,
        "· FreeType library" + VIEW_DETAILS,
        "· Fontconfig library" + VIEW_DETAILS,
        "· LibThai library" + VIEW_DETAILS,
        "· OpenAL Soft library" + VIEW_DETAILS,
        "· libsndfile library" + VIEW_DETAILS,
        "· Extra one",
        "· Extra two" + VIEW_DETAILS,
        TextProvider::GetText("AboutWarranty"),
        "The privacy policies of our third party partners can be read at:",
        "",
    };
    // An assertion, not an expectation, because the loops below index both lists and would read
    // past the end of a shorter one.
    ASSERT_EQ(blocks.size(), expected.size());
    for (size_t i = 0; i < blocks.size(); ++i) EXPECT_EQ(blocks[i].Text, expected[i]) << i;
    // Each library's block shows its own licence.
    const std::vector<std::pair<int, std::string>> licences = {
        {4, "This software is provided 'as-is'"},   {6, "public domain"},
        {8, "The FreeType Project LICENSE"},        {10, "GNU LESSER GENERAL PUBLIC LICENSE"},
        {11, "GNU LIBRARY GENERAL PUBLIC LICENSE"}, {12, "GNU LESSER GENERAL PUBLIC LICENSE"},
    };
    // The numbers are positions in the expected list, so 4 is SDL2 and 12 is libsndfile; a block
    // inserted before them shifts all of these.
    for (const auto& [index, phrase] : licences)
        EXPECT_NE(blocks[index].DetailsText.find(phrase), std::string::npos) << expected[index];
    for (const AboutBlock& block : blocks) EXPECT_EQ(block.Url, "");
}

TEST_F(AboutBlockTest, EmptyThanksAndNoExtrasLeaveTheirBlocksOut) {
    std::vector<AboutBlock> blocks = TextProvider::GetAboutBlocks("Zelvi", "", {});
    // The full list above has 18 blocks; without the thanks and the two extras 15 remain, and the
    // help text moves up from position 2 to 1.
    ASSERT_EQ(blocks.size(), 15u);
    EXPECT_EQ(blocks[1].Text, TextProvider::GetText("AboutHelpUs"));
    // Without an application object the debug log is off: no copy block.
    for (const AboutBlock& block : blocks) EXPECT_NE(block.DetailsText, ABOUT_BLOCK_COPY_LOG);
}

TEST_F(AboutBlockTest, LicenceTexts) {
    std::string apache = TextProvider::GetApache20LicenseText("Copyright 2024 Someone");
    EXPECT_TRUE(apache.starts_with("Apache License\nVersion 2.0, January 2004\n")) << apache.substr(0, 80);
    // The blank line before the clause shows that paragraphs stay separated.
    EXPECT_NE(apache.find("\n\n9. Accepting Warranty or Additional Liability."), std::string::npos);
    EXPECT_NE(
        apache.find("END OF TERMS AND CONDITIONS\n\nCopyright 2024 Someone\n\nLicensed under the Apache "
                    "License, Version 2.0"),
        std::string::npos);
    EXPECT_NE(apache.find("http://www.apache.org/licenses/LICENSE-2.0"), std::string::npos);
    EXPECT_TRUE(apache.ends_with("limitations under the License."));

    std::string mit = TextProvider::GetMitLicenseText("Title", "Copyright (c) 2001 X");
    EXPECT_TRUE(
        mit.starts_with("Title\n\nCopyright (c) 2001 X\n\nPermission is hereby granted, free of charge"));
    EXPECT_NE(mit.find("\n\nThe above copyright notice"), std::string::npos);
    EXPECT_TRUE(mit.ends_with("DEALINGS IN THE SOFTWARE."));
    EXPECT_EQ(TextProvider::GetBSDLicenseText("Title", "Copyright (c) 2001 X"), mit);

    std::string ofl = TextProvider::GetOpenFontLicenseText();
    EXPECT_TRUE(ofl.starts_with("PREAMBLE\n\nThe goals of the Open Font License (OFL)")) << ofl.substr(0, 80);
    for (const char* part :
         {"DEFINITIONS", "PERMISSION & CONDITIONS", "5) The Font Software", "TERMINATION", "DISCLAIMER"}) {
        EXPECT_NE(ofl.find(std::string("\n\n") + part), std::string::npos) << part;
    }
    // Paragraphs only: no hard line wraps inside them.
    EXPECT_EQ(ofl.find(" \n"), std::string::npos);
}

}  // namespace
}  // namespace zelvi
