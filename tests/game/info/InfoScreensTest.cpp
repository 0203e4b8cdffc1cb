/*
 * Drives the about, feedback and catalogue screens on a fake platform, then checks the catalogue's
 * entries without any scene. The screen tests open a scene through a real scene manager, act on it
 * by a tap, the back key or a direct call, and read the outcome from the active scene, the
 * application object, the preference store or what the fake platform recorded. Open has to come
 * first in them, since it creates both the manager and the application.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/FakePlatform.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/core/QuorvelApp.h"
#include "game/core/ZelviApp.h"
#include "game/device/QuorvelToast.h"
#include "game/info/AboutBlockController.h"
#include "game/info/AboutBlockManager.h"
#include "game/info/AboutScene.h"
#include "game/info/AppInfo.h"
#include "game/info/AppsScene.h"
#include "game/info/FeedbackScene.h"
#include "game/info/InterfaceApps.h"
#include "game/info/InterfaceFeedback.h"
#include "game/text/AboutBlock.h"
#include "game/text/TextProvider.h"
#include "tests/support/HeadlessScreenFixture.h"

namespace zelvi {
namespace {

// The three information screens on the virtual clock, with the game's
// application object; the screens they lead to are stand-ins.
class InfoScreensTest : public testing::HeadlessScreenFixture {
protected:
    // Null until Open has made a manager.
    engine::SceneManager* ScenesUnderTest() const override { return scenes.get(); }

    // The tests compare English texts, such as the credit row and the toast message, so the locale
    // is fixed before Open creates the application.
    void SetUp() override {
        ResetEngine();
        fake->systemLocale = "en_US";
        fake->SetScreenWidth(1080);
        engine::SetLogToStderr(false);
    }
    // The scenes are unloaded while the application object still exists, and only then are the
    // manager and the application dropped. The null check covers a test that ends before Open has
    // made a manager.
    void TearDown() override {
        if (scenes) scenes->UnloadAll();
        scenes.reset();
        appHolder.reset();
        engine::SetLogToStderr(true);
        ResetEngine();
    }
    // The toast component hangs on the persistent root rather than in the loaded scene. Start and
    // Settings are where these screens lead, so both names must be registered before a test leaves
    // its screen.
    void Open(const char* scene) {
        scenes = std::make_unique<engine::SceneManager>();
        app = CreateApp();
        scenes->GetPersistentRoot()->AddChild("QuorvelToast")->AddComponent<QuorvelToast>();
        RegisterStandIns(*scenes, {"Start", "Settings"});
        scenes->Register(AboutScene::SCENE_NAME, &AboutScene::Build);
        scenes->Register(FeedbackScene::SCENE_NAME, &FeedbackScene::Build);
        scenes->Register(AppsScene::SCENE_NAME, &AppsScene::Build);
        scenes->Load(scene);
        scenes->EndOfFrame();
        Frame();
        Frame();
    }
    template <typename T>
    T* FindComponent() const {
        return scenes->GetActiveScene().GetRoot()->GetComponentInChildren<T>(true);
    }
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test: "· SDL2 library" finds the row whatever follows those words. The first match wins, and
    // null means no row begins with the text.
    AboutBlockController* RowShowing(const std::string& text) const {
        for (AboutBlockController* row : FindComponent<AboutBlockManager>()->GetRows())
            if (row->aboutBlock.Text.rfind(text, 0) == 0) return row;
        return nullptr;
    }

    engine::ScopedFakePlatform fake;
    std::unique_ptr<engine::SceneManager> scenes;
    // Set by Open; use it only between an Open and the appHolder.reset() that follows.
    ZelviApp* app = nullptr;
};

TEST_F(InfoScreensTest, AboutListsTheApplicationsBlocksInOrder) {
    Open("About");
    auto* manager = FindComponent<AboutBlockManager>();
    ASSERT_NE(manager, nullptr);
    const std::vector<AboutBlock> blocks = app->GetAppAboutBlocks();
    // This must stop the test on a mismatch, because the loop below indexes the rows by the number
    // of blocks.
    ASSERT_EQ(manager->GetRows().size(), blocks.size());
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        SCOPED_TRACE(blocks[i].Text);
        AboutBlockController* row = manager->GetRows()[i];
        EXPECT_EQ(row->aboutBlock.Text, blocks[i].Text);
        // A block without text takes no room; the others show it, links in
        // the row's own colour.
        EXPECT_EQ(row->GetElement()->IsActiveSelf(), !blocks[i].Text.empty());
        EXPECT_EQ(row->text->GetText().find(std::string("<color=") + TextProvider::LINK_COLOR),
                  std::string::npos);
    }
    EXPECT_FALSE(manager->IsShowingDetailsOverlay());
}

TEST_F(InfoScreensTest, ACreditOpensItsLicenceAndTheBackKeyClosesOnlyTheOverlay) {
    Open("About");
    auto* manager = FindComponent<AboutBlockManager>();
    AboutBlockController* sdl = RowShowing("· SDL2 library");
    ASSERT_NE(sdl, nullptr);
    Tap(sdl->GetElement());
    ASSERT_TRUE(manager->IsShowingDetailsOverlay());
    EXPECT_EQ(manager->textDetails->GetText(), sdl->aboutBlock.DetailsText);
    // The comparison above would also hold for two empty texts; looking for a phrase of the
    // licence rules that out.
    EXPECT_NE(manager->textDetails->GetText().find("This software is provided 'as-is'"), std::string::npos);
    // The key is pressed twice. The first press is spent on the overlay, so the scene stays About;
    // the second finds no overlay and leaves for Settings.
    Back();
    EXPECT_FALSE(manager->IsShowingDetailsOverlay());
    EXPECT_EQ(ActiveScene(), "About");
    Back();
    EXPECT_EQ(ActiveScene(), "Settings");
}

TEST_F(InfoScreensTest, TheLogCopyPutsTheLogOnTheClipboardAndShowsAShortToast) {
    Open("About");
    app->AddLineToLog("a line to find");
    auto* manager = FindComponent<AboutBlockManager>();
    // The constant stands in the place of a details text. The manager recognises it and copies the
    // log instead of opening the overlay.
    manager->OnShowDetails(ABOUT_BLOCK_COPY_LOG);
    EXPECT_EQ(fake->clipboard, app->GetLogContents());
    // The line break in front shows that the added line starts on a line of its own, after earlier
    // content.
    EXPECT_NE(fake->clipboard.find("\r\na line to find"), std::string::npos);
    EXPECT_FALSE(manager->IsShowingDetailsOverlay());
    const auto toasts = fake->TakePendingToasts();
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0].message, "The debug information has been copied to the clipboard");
    EXPECT_TRUE(toasts[0].shortToast);
}

TEST_F(InfoScreensTest, ARowsTapShowsDetailsBeforeALinkAndOpensALinkOtherwise) {
    Open("About");
    auto* row = FindComponent<AboutBlockController>();
    std::vector<std::string> shown;
    struct Case {
        const char *details, *url;
        std::vector<std::string> shown, opened;
    };
    const Case cases[] = {
        {"details", "https://example.invalid/a", {"details"}, {}},
        {"", "https://example.invalid/b", {}, {"https://example.invalid/b"}},
        {"", "", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.details) + " " + c.url);
        shown.clear();
        fake->openedURLs.clear();
        // The same row takes a new block in each case, so the new block must replace the old one
        // completely: with a leftover link, the third case would open the second case's address.
        // The callback refers to the local list, so the row must not be clicked once this test's
        // body has ended.
        row->InitializeBlock(AboutBlock("Row", c.details, c.url),
                             [&](const std::string& s) { shown.push_back(s); });
        row->OnClick();
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(fake->openedURLs, c.opened);
    }
}

TEST_F(InfoScreensTest, RateAndContactEachEndTheInvitationAndOpenTheirLink) {
    struct Case {
        const char* action;
        std::string url;
    };
    const Case cases[] = {
        {"rate", ZELVI_RATE_URL},
        {"contact", std::string("mailto:") + ZELVI_CONTACT_ADDRESS + "?subject=About%20Zelvi&body="},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        // The case before has stored "no" for the invitation. Without this reset the next
        // application would start with it already ended, and the assertion after Open would fail.
        ResetInputAndStore();
        fake->openedURLs.clear();
        Open("Feedback");
        ASSERT_TRUE(app->GetShowAskFeedback());
        auto* screen = FindComponent<InterfaceFeedback>();
        ASSERT_NE(screen, nullptr);
        EXPECT_NE(screen->imageFeedback, nullptr);
        std::string(c.action) == "rate" ? screen->OnRate() : screen->OnContact();
        EXPECT_FALSE(app->GetShowAskFeedback());
        // The empty default makes a missing key fail too, so the choice must really have been
        // stored and not just held by the application.
        EXPECT_EQ(engine::PreferenceStore::Instance().GetString("misc/showaskfeedback", ""), "no");
        // A build without a rate page opens nothing for Rate.
        const std::vector<std::string> expected =
            c.url.empty() ? std::vector<std::string>{} : std::vector{c.url};
        EXPECT_EQ(fake->openedURLs, expected);
        Frame();
        EXPECT_EQ(ActiveScene(), "Start");
        // The loop opens a fresh application for each case, so the old scenes and then the old
        // application are ended here, in the same order as in TearDown.
        scenes->UnloadAll();
        appHolder.reset();
    }
}

TEST_F(InfoScreensTest, TheBackKeyLeavesTheFeedbackScreenWithoutEndingTheInvitation) {
    Open("Feedback");
    Back();
    EXPECT_EQ(ActiveScene(), "Start");
    EXPECT_TRUE(app->GetShowAskFeedback());
    EXPECT_TRUE(fake->openedURLs.empty());
}

TEST_F(InfoScreensTest, TheEmptyCatalogueShowsNothingAndGoesBackWhereItWasOpenedFrom) {
    struct Case {
        const char* recorded;
        const char* expected;
    };
    for (const Case& c : {Case{"", "Start"}, Case{"Settings", "Settings"}}) {
        SCOPED_TRACE(c.expected);
        Open("Apps");
        // The scene is recorded after the screen has opened, so the screen has to look it up when
        // it is left. An empty record falls back to Start.
        app->SetSceneToReturnFromApps(c.recorded);
        auto* screen = FindComponent<InterfaceApps>();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->GetSlotCount(), 0);
        EXPECT_TRUE(screen->content->GetChildren().empty());
        Back();
        EXPECT_EQ(ActiveScene(), c.expected);
        scenes->UnloadAll();
        appHolder.reset();
    }
}

TEST(AppInfo, OnlyMembersOfTheCatalogueExist) {
    TextProvider::SetLanguageWithoutApp(QuorvelLanguage::English);
    // Valid ids run from 0 to APP_COUNT - 1, so -1 and APP_COUNT are the nearest misses on either
    // side.
    for (int id : {-1, AppInfo::APP_COUNT, 99}) EXPECT_FALSE(AppInfo::Create(id, nullptr).has_value()) << id;
    const std::optional<AppInfo> zelvi = AppInfo::Create(0, nullptr);
    ASSERT_TRUE(zelvi.has_value());
    EXPECT_EQ(zelvi->name, TextProvider::GetText("AppNameZelvi"));
    EXPECT_EQ(zelvi->description, TextProvider::GetText("AppDescZelvi"));
    EXPECT_TRUE(zelvi->IsInAndroid());
    EXPECT_FALSE(zelvi->IsInIos());
    EXPECT_EQ(AppInfo::GetMemberName(AppInfo::AppId::Zelvi), "Zelvi");
}

}  // namespace
}  // namespace zelvi
