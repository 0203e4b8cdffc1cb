// Lookups while a host (the application object, in the game) is registered:
// the language comes from it, and game-layer keys go through its GetAppText
// hook.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/text/AboutBlock.h"
#include "game/text/AppTextProvider.h"
#include "game/text/QuorvelLanguageTools.h"
#include "game/text/TextHost.h"
#include "game/text/TextProvider.h"

namespace zelvi {
namespace {

using L = QuorvelLanguage;

// Answers the game-layer hook with a marker, so a test sees which way a
// lookup went. The application object is such a host in the game.
class MarkingHost : public TextHost {
public:
    QuorvelLanguage GetLanguage() const override { return language; }
    void SetLanguage(QuorvelLanguage value) { language = value; }
    std::string GetAppText(const std::string& id) override {
        asked.push_back(id);
        return "app:" + id;
    }
    bool IsDebugLogEnabled() override { return debugLog; }

    QuorvelLanguage language = QuorvelLanguage::English;
    std::vector<std::string> asked;
    bool debugLog = false;
};

class TextProviderHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        TextProvider::SetLanguageWithoutApp(L::English);
        TextHost::SetCurrent(&host);
    }
    void TearDown() override { TextHost::SetCurrent(nullptr); }

    MarkingHost host;
};

TEST_F(TextProviderHostTest, TheLanguageIsReadFromTheHostOnEveryLookup) {
    host.SetLanguage(L::Spanish);
    EXPECT_EQ(TextProvider::GetCurrentLanguage(), L::Spanish);
    EXPECT_EQ(TextProvider::GetText("Yes"), "Sí");
    host.SetLanguage(L::German);
    EXPECT_EQ(TextProvider::GetText("Yes"), "Ja");
    // The setting for running without an application does not apply.
    TextProvider::SetLanguageWithoutApp(L::Spanish);
    EXPECT_EQ(TextProvider::GetText("Yes"), "Ja");
    EXPECT_EQ(AppTextProvider::GetAppSpecificText("StartPlay"),
              AppTextProvider::GetAppSpecificTextForLanguage("StartPlay", L::German));
    host.SetLanguage(L::Japanese);
    EXPECT_TRUE(QuorvelLanguageTools::IsCurrentlyIdeogram());
    EXPECT_TRUE(host.asked.empty());
}

TEST_F(TextProviderHostTest, KeysOutsideTheFrameworkLayerGoThroughTheHost) {
    EXPECT_EQ(TextProvider::GetText("StartPlay"), "app:StartPlay");
    EXPECT_EQ(TextProvider::GetText("NoSuchKey"), "app:NoSuchKey");
    EXPECT_EQ(TextProvider::GetText("Share"), "Share");
    std::vector<std::string> expected = {"StartPlay", "NoSuchKey"};
    EXPECT_EQ(host.asked, expected);
    // The game layer itself answers without the hook.
    EXPECT_EQ(AppTextProvider::GetAppSpecificText("StartPlay"), "PLAY");
}

TEST_F(TextProviderHostTest, SentencePiecesAreCatalogueLookups) {
    EXPECT_EQ(AppTextProvider::GetTurnText("Ann"), "app:TurnOfPreAnnapp:TurnOfPost");
    EXPECT_EQ(AppTextProvider::GetTheyChooseText("Bob"), "app:TheyChoosePreBobapp:TheyChoosePost");
    EXPECT_EQ(AppTextProvider::GetOtherTurnText("A", "B"),
              "app:OtherTurnPreAapp:OtherTurnMidBapp:OtherTurnPost");
}

TEST_F(TextProviderHostTest, TheDebugLogBlockFollowsTheHost) {
    EXPECT_EQ(TextProvider::GetAboutBlocks("Zelvi", "", {}).size(), 15u);
    host.debugLog = true;
    std::vector<AboutBlock> blocks = TextProvider::GetAboutBlocks("Zelvi", "", {});
    ASSERT_EQ(blocks.size(), 16u);
    EXPECT_EQ(blocks[2].DetailsText, ABOUT_BLOCK_COPY_LOG);
    EXPECT_EQ(blocks[2].Text, TextProvider::GetText("CopyLogToClipboard"));
    EXPECT_EQ(blocks[3].Text, TextProvider::GetText("AboutThisAppUses"));
}

}  // namespace
}  // namespace zelvi
