// Lookups while an application object exists: the language comes from it,
// and game-layer keys go through its GetAppText hook.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/PreferenceStore.h"
#include "game/core/QuorvelApp.h"
#include "game/text/AboutBlock.h"
#include "game/text/AppTextProvider.h"
#include "game/text/QuorvelLanguageTools.h"
#include "game/text/TextProvider.h"

namespace zelvi {
namespace {

using L = QuorvelLanguage;

// Answers the game-layer hook with a marker, so a test sees which way a
// lookup went.
class MarkingApp : public QuorvelApp {
public:
    void OnStart() override {}
    void OnUpdate() override {}
    void GetShareInfo(const std::string&, std::string& shareText, std::string& appName) override {
        shareText.clear();
        appName.clear();
    }
    std::vector<AboutBlock> GetAppAboutBlocks() override { return {}; }
    std::string GetSceneToReturnFromAbout() override { return "Settings"; }
    // Records the id before answering, so a test can also prove that the hook was never asked.
    std::string GetAppText(const std::string& id) override {
        asked.push_back(id);
        return "app:" + id;
    }
    void GetFeedbackInfo(std::string& idTextMainDescription) override {
        idTextMainDescription = "FeedbackDesc";
    }
    std::string GetAppUrlPart() override { return "zelvi"; }
    int GetCurrentPrivacyPolicyVersion() override { return 2; }
    std::string GetAppColor() override { return "BF263C"; }
    bool IsDebugLogEnabled() override { return debugLog; }

    std::vector<std::string> asked;
    bool debugLog = false;
};

class TextProviderAppTest : public ::testing::Test {
protected:
    // The preference store is shared by the whole process, so it is emptied before the application
    // exists and nothing left by an earlier test can reach it. The final assertion stops a test
    // early if the static lookups would not find this application.
    void SetUp() override {
        engine::PreferenceStore::Instance().ResetForTesting();
        TextProvider::SetLanguageWithoutApp(L::English);
        app = std::make_unique<MarkingApp>();
        app->OnCreate();
        ASSERT_EQ(QuorvelApp::Instance(), app.get());
    }
    // The application goes first, so the reset also clears anything stored up to its destruction.
    void TearDown() override {
        app.reset();
        engine::PreferenceStore::Instance().ResetForTesting();
    }

    std::unique_ptr<MarkingApp> app;
};

TEST_F(TextProviderAppTest, TheLanguageIsReadFromTheApplicationOnEveryLookup) {
    app->SetLanguage(L::Spanish);
    EXPECT_EQ(TextProvider::GetCurrentLanguage(), L::Spanish);
    EXPECT_EQ(TextProvider::GetText("Yes"), "Sí");
    app->SetLanguage(L::German);
    EXPECT_EQ(TextProvider::GetText("Yes"), "Ja");
    // The setting for running without an application does not apply.
    TextProvider::SetLanguageWithoutApp(L::Spanish);
    EXPECT_EQ(TextProvider::GetText("Yes"), "Ja");
    // Compared with an explicit German lookup instead of a literal, so the translation can be
    // reworded without touching this test.
    EXPECT_EQ(AppTextProvider::GetAppSpecificText("StartPlay"),
              AppTextProvider::GetAppSpecificTextForLanguage("StartPlay", L::German));
    app->SetLanguage(L::Japanese);
    EXPECT_TRUE(QuorvelLanguageTools::IsCurrentlyIdeogram());
    // Nothing above reached the hook: "Yes" is a framework key, and the StartPlay lookups called
    // AppTextProvider directly.
    EXPECT_TRUE(app->asked.empty());
}

TEST_F(TextProviderAppTest, KeysOutsideTheFrameworkLayerGoThroughTheApplication) {
    EXPECT_EQ(TextProvider::GetText("StartPlay"), "app:StartPlay");
    // A key in neither layer also ends at the hook, so the application decides what an unknown key
    // reads as.
    EXPECT_EQ(TextProvider::GetText("NoSuchKey"), "app:NoSuchKey");
    EXPECT_EQ(TextProvider::GetText("Share"), "Share");
    // Vector equality checks order and count: one call for each key, and none for "Share", which
    // the framework layer answered itself.
    std::vector<std::string> expected = {"StartPlay", "NoSuchKey"};
    EXPECT_EQ(app->asked, expected);
    // The game layer itself answers without the hook.
    EXPECT_EQ(AppTextProvider::GetAppSpecificText("StartPlay"), "PLAY");
}

// The marker hook makes each piece visible. For "Ann" the result is "app:TurnOfPre", then "Ann",
// then "app:TurnOfPost", joined with no separator, so any space around a name has to be part of
// the catalogue text itself.
TEST_F(TextProviderAppTest, SentencePiecesAreCatalogueLookups) {
    EXPECT_EQ(AppTextProvider::GetTurnText("Ann"), "app:TurnOfPreAnnapp:TurnOfPost");
    EXPECT_EQ(AppTextProvider::GetTheyChooseText("Bob"), "app:TheyChoosePreBobapp:TheyChoosePost");
    EXPECT_EQ(AppTextProvider::GetOtherTurnText("A", "B"),
              "app:OtherTurnPreAapp:OtherTurnMidBapp:OtherTurnPost");
}

TEST_F(TextProviderAppTest, TheDebugLogBlockFollowsTheApplication) {
    EXPECT_EQ(TextProvider::GetAboutBlocks("Zelvi", "", {}).size(), 9u);
    app->debugLog = true;
    std::vector<AboutBlock> blocks = TextProvider::GetAboutBlocks("Zelvi", "", {});
    // The log block is inserted, not appended: it takes index 2 and the AboutThisAppUses heading
    // follows at 3. The size is asserted first because the indexing below would otherwise read
    // past the end.
    ASSERT_EQ(blocks.size(), 10u);
    EXPECT_EQ(blocks[2].DetailsText, ABOUT_BLOCK_COPY_LOG);
    EXPECT_EQ(blocks[2].Text, TextProvider::GetText("CopyLogToClipboard"));
    EXPECT_EQ(blocks[3].Text, TextProvider::GetText("AboutThisAppUses"));
}

}  // namespace
}  // namespace zelvi
