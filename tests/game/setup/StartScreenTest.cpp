/*
 * Drives the start screen and the start cover by frames, taps and keys, then checks what is
 * visible, which scene is active and whether the application quits. The screen tests go through
 * OpenStart, which loads the scene and picks up the two pointers they work with. Stored
 * preferences and an engine application have to be in place before that call, because opening uses
 * them. The how-to overlay slides, so a check right after a tap sees it midway, and a check after
 * Wait(0.6) sees it at rest. The cover tests load no scene and build the cover straight under a
 * persistent root.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StartScreenFixture.h"
#include "engine/platform/Log.h"
#include "engine/scene/Element.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/core/MessageBoxController.h"
#include "game/match/RectTransformFlyIn.h"
#include "game/setup/InterfaceStart.h"
#include "game/setup/StartCoverScene.h"

namespace zelvi {
namespace {

class StartScreenTest : public testing::StartScreenFixture {
protected:
    // Tests that loop call this again after Close, since both pointers refer to elements of the
    // scene that Close unloads.
    void OpenStart() {
        Open("Start");
        screen = FindComponent<InterfaceStart>();
        ASSERT_NE(screen, nullptr);
        // The overlay is inactive at this point, so Find has to reach inactive elements as well.
        overlay = Find("HowToOverlay");
        ASSERT_NE(overlay, nullptr);
    }
    // The overlay's vertical place on screen, output pixels.
    float OverlayTop() const { return overlay->GetRectTransform().GetWorldRect().y; }

    InterfaceStart* screen = nullptr;
    engine::Element* overlay = nullptr;
};

TEST_F(StartScreenTest, IsTheStartScreenWithItsPartsSetInTheScene) {
    OpenStart();
    EXPECT_EQ(screen->howToOverlay, overlay);
    EXPECT_EQ(screen->transitionHowTo, overlay->GetComponent<RectTransformFlyIn>());
    EXPECT_EQ(screen->feedbackHeart, Find("FeedbackHeart"));
    EXPECT_EQ(app->GetCurrentInterfaceScene(), screen);
    EXPECT_EQ(TextOf("Title"), "Zelvi");
    // The English wording follows from the en_US locale set in SetUp, as this test stores no
    // language.
    EXPECT_EQ(TextOf("Label"), "PLAY");
    EXPECT_EQ(TextOf("Description"), "Do you think that you really know your friends?");
}

TEST_F(StartScreenTest, HowToOverlayIsHiddenWhenTheScreenIsCreated) {
    OpenStart();
    EXPECT_FALSE(overlay->IsActiveSelf());
    EXPECT_FALSE(screen->IsHowToOpen());
}

TEST_F(StartScreenTest, FeedbackHeartFromTheFifthStartUnlessDeclined) {
    struct Case {
        int starts;
        bool askFeedback;
        bool shown;
    };
    // The heart appears from 5 starts on: 4 is the last count without it and 5 the first with it.
    // A stored "no" outweighs the count, even at 40 starts.
    for (const Case& c : std::vector<Case>{{1, true, false},
                                           {4, true, false},
                                           {5, true, true},
                                           {12, true, true},
                                           {5, false, false},
                                           {40, false, false}}) {
        SCOPED_TRACE("starts " + std::to_string(c.starts) + (c.askFeedback ? " asking" : " declined"));
        engine::PreferenceStore::Instance().ResetForTesting();
        // The start-up counts this start too.
        engine::PreferenceStore::Instance().SetInt("misc/numappstarts", c.starts - 1);
        engine::PreferenceStore::Instance().SetString("misc/showaskfeedback", c.askFeedback ? "yes" : "no");
        OpenStart();
        // Checks the count before the heart. For the case of 5, the store holds 4 and opening adds
        // one.
        ASSERT_EQ(app->GetNumAppStarts(), c.starts);
        EXPECT_EQ(Find("FeedbackHeart")->IsActiveSelf(), c.shown);
        Close();
    }
}

TEST_F(StartScreenTest, ButtonsLeadToTheirScreens) {
    struct Case {
        const char* button;
        const char* scene;
    };
    // "MatchConfig" is a plain marker scene registered by Open, while "Settings" is the real
    // settings scene.
    for (const Case& c : std::vector<Case>{{"ButtonPlay", "MatchConfig"}, {"ButtonSettings", "Settings"}}) {
        SCOPED_TRACE(c.button);
        OpenStart();
        Tap(Find(c.button));
        EXPECT_EQ(ActiveScene(), c.scene);
        Close();
    }
}

TEST_F(StartScreenTest, EnterPlaysWhenTheOverlayIsClosedAndClosesItWhenOpen) {
    OpenStart();
    screen->ClickEnterHowTo();
    Wait(0.6);
    ASSERT_TRUE(overlay->IsActiveSelf());
    // The same key does two things, so the order matters: this press finds the overlay open and
    // must not start a match, and the later one finds it closed and plays.
    Key(engine::Key::Enter);
    Wait(0.6);
    EXPECT_FALSE(overlay->IsActiveSelf());
    EXPECT_EQ(ActiveScene(), "Start");
    Key(engine::Key::Enter);
    EXPECT_EQ(ActiveScene(), "MatchConfig");
}

TEST_F(StartScreenTest, TheBackKeyLeavesTheGameWhateverIsOpen) {
    for (const char* open : {"nothing", "the how-to sheet"}) {
        SCOPED_TRACE(open);
        engine::AppOptions options;
        options.headless = true;
        // Made before OpenStart, because Open then takes its scene manager from the application.
        // It is destroyed after Close, which still unloads scenes through that manager.
        application = std::make_unique<engine::Application>(options);
        OpenStart();
        // Held as a string so that the comparison below looks at the text and not at pointer
        // values.
        const std::string what = open;
        if (what == "the how-to sheet") {
            screen->ClickEnterHowTo();
            Wait(0.6);
        }
        ASSERT_FALSE(application->IsQuitting());
        Back(3);
        EXPECT_TRUE(application->IsQuitting());
        EXPECT_EQ(application->GetExitCode(), 0);
        Close();
        application.reset();
    }
}

TEST_F(StartScreenTest, ABackPressThatClosesAMessageBoxDoesNotAlsoLeaveTheGame) {
    application = std::make_unique<engine::Application>(engine::AppOptions{});
    OpenStart();
    app->SetMessageBoxTemplate(MessageBoxTemplate());
    app->ShowMessageBox("Hello", screen->GetMainCanvasElement());
    Frame();
    ASSERT_NE(Find("MessageBox"), nullptr);
    // The box uses up this press: it disappears and the application keeps running. The next Back
    // finds no box and quits.
    Back(4);
    EXPECT_EQ(Find("MessageBox"), nullptr);
    EXPECT_FALSE(application->IsQuitting());
    Back();
    EXPECT_TRUE(application->IsQuitting());
    Close();
    application.reset();
}

TEST_F(StartScreenTest, OtherKeysAndTapsDoNotLeaveTheGame) {
    application = std::make_unique<engine::Application>(engine::AppOptions{});
    OpenStart();
    // A full open and close of the overlay plus an unrelated key, to show that quitting is tied to
    // the back key and not to input in general.
    Tap(Find("ButtonHowTo"));
    Wait(0.6);
    Tap(Find("ButtonCloseHowTo"));
    Wait(0.6);
    Key(engine::Key::Tab);
    EXPECT_FALSE(application->IsQuitting());
    Close();
    application.reset();
}

TEST_F(StartScreenTest, TheFeedbackScreenIsAskedForAndAMissingOneLeavesTheScreenAsItIs) {
    OpenStart();
    std::vector<std::string> errors;
    // The callback refers to the local vector, so the earlier callback is kept and put back before
    // an ASSERT below can end the test early.
    engine::LogCallback previous =
        engine::SetLogCallback([&](engine::LogLevel level, const std::string& line) {
            if (level == engine::LogLevel::Error) errors.push_back(line);
        });
    // Open registers no scene called "Feedback", so the request ends in a logged error and the
    // start screen stays active.
    screen->OnClickFeedback();
    Frame();
    engine::SetLogCallback(previous);
    EXPECT_EQ(ActiveScene(), "Start");
    // Guards the call to back(), which is undefined on an empty vector.
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find("Feedback"), std::string::npos);
}

TEST_F(StartScreenTest, HowToSlidesInFromTheBottomAndStaysVisibleUntilItHasSlidOut) {
    OpenStart();
    // Heights count downwards from the top: 0 is the overlay in place, and this value is the
    // overlay fully below the screen.
    const float screenHeight = scenes->GetActiveScene().GetRoot()->GetRectTransform().GetWorldRect().h;
    Tap(Find("ButtonHowTo"));
    ASSERT_TRUE(overlay->IsActiveSelf());
    // Part of the way up after a frame, in place once the slide is over.
    EXPECT_GT(OverlayTop(), 1.0f);
    EXPECT_LT(OverlayTop(), screenHeight);
    Wait(0.6);
    EXPECT_NEAR(OverlayTop(), 0.0f, 0.5f);

    Tap(Find("ButtonCloseHowTo"));
    // Still on screen while it moves out.
    EXPECT_TRUE(overlay->IsActiveSelf());
    // The slide out has already begun, yet the overlay must stay active, or it would vanish
    // instead of moving.
    EXPECT_GT(OverlayTop(), 1.0f);
    Wait(0.6);
    EXPECT_FALSE(overlay->IsActiveSelf());
}

TEST_F(StartScreenTest, EveryWayOutOfTheOverlayClosesIt) {
    for (const char* button : {"ButtonCloseHowTo", "ButtonHowToDone"}) {
        SCOPED_TRACE(button);
        OpenStart();
        screen->ClickEnterHowTo();
        Wait(0.6);
        Tap(Find(button));
        Wait(0.6);
        EXPECT_FALSE(overlay->IsActiveSelf());
        EXPECT_EQ(ActiveScene(), "Start");
        Close();
    }
}

TEST_F(StartScreenTest, ATapOnTheDimmedScreenAboveTheSheetClosesIt) {
    OpenStart();
    screen->ClickEnterHowTo();
    Wait(0.6);
    const engine::Rect sheet = Find("HowToSheet")->GetRectTransform().GetWorldRect();
    // Leaves room above the sheet for the tap at half its top: a sheet starting at 600 would be
    // tapped at 300.
    ASSERT_GT(sheet.y, 100.0f);
    // Right over the settings gear, which must not take the tap.
    TapAt({Find("ButtonSettings")->GetRectTransform().GetWorldRect().Center().x, sheet.y / 2});
    Wait(0.6);
    EXPECT_FALSE(overlay->IsActiveSelf());
    EXPECT_EQ(ActiveScene(), "Start");
}

TEST_F(StartScreenTest, TapsOnTheOpenSheetReachNothingBehindIt) {
    OpenStart();
    screen->ClickEnterHowTo();
    Wait(0.6);
    // The play button lies under the sheet.
    Tap(Find("ButtonPlay"));
    Wait(0.6);
    EXPECT_EQ(ActiveScene(), "Start");
    // Also shows that a tap on the sheet is not taken for one on the dimmed area, which would
    // close it.
    EXPECT_TRUE(overlay->IsActiveSelf());
}

TEST_F(StartScreenTest, ReopeningWhileSlidingOutKeepsTheOverlayOpen) {
    OpenStart();
    screen->ClickEnterHowTo();
    Wait(0.6);
    screen->ClickExitHowTo();
    // One frame leaves the slide out unfinished. Its end would switch the overlay off, so
    // reopening has to cancel that, or the check after the wait fails.
    Frame();
    screen->ClickEnterHowTo();
    Wait(0.6);
    EXPECT_TRUE(overlay->IsActiveSelf());
    EXPECT_NEAR(OverlayTop(), 0.0f, 0.5f);
}

TEST_F(StartScreenTest, TappingCloseAgainWhileItSlidesOutDoesNotThrowItBackIn) {
    OpenStart();
    screen->ClickEnterHowTo();
    Wait(0.6);
    Tap(Find("ButtonCloseHowTo"));
    Frame();
    Frame();
    const float before = OverlayTop();
    // Makes sure the overlay is on its way out before the repeated taps. Starting the slide afresh
    // would bring its top back up, below the value of `before`.
    ASSERT_GT(before, 1.0f);
    Tap(Find("ButtonCloseHowTo"));
    Tap(Find("ButtonHowToDone"));
    EXPECT_GE(OverlayTop(), before);
    Wait(0.6);
    EXPECT_FALSE(overlay->IsActiveSelf());
    // And it opens again as usual afterwards.
    Tap(Find("ButtonHowTo"));
    Wait(0.6);
    EXPECT_TRUE(overlay->IsActiveSelf());
    EXPECT_NEAR(OverlayTop(), 0.0f, 0.5f);
}

TEST_F(StartScreenTest, ClosingAClosedOverlayDoesNotShowIt) {
    OpenStart();
    // Checked at once and again after the time of a slide, so neither the call nor a late slide
    // may switch the overlay on.
    screen->ClickExitHowTo();
    EXPECT_FALSE(overlay->IsActiveSelf());
    Wait(0.6);
    EXPECT_FALSE(overlay->IsActiveSelf());
}

TEST_F(StartScreenTest, ShowOperationsSwitchTheirElements) {
    OpenStart();
    // These calls act at once and without a slide, so no frame is needed between call and check.
    screen->ShowHowToOverlay(true);
    EXPECT_TRUE(overlay->IsActiveSelf());
    screen->ShowHowToOverlay(false);
    EXPECT_FALSE(overlay->IsActiveSelf());
    screen->ShowFeedbackHeart(true);
    EXPECT_TRUE(Find("FeedbackHeart")->IsActiveSelf());
    screen->ShowFeedbackHeart(false);
    EXPECT_FALSE(Find("FeedbackHeart")->IsActiveSelf());
}

TEST_F(StartScreenTest, TextsFollowTheStoredLanguage) {
    // Stored before opening, this choice wins over the en_US locale from SetUp.
    engine::PreferenceStore::Instance().SetString("settings/language", "ru");
    OpenStart();
    EXPECT_EQ(TextOf("Label"), "ИГРАТЬ");
    EXPECT_EQ(TextOf("HowToTitle"), "КАК ИГРАТЬ");
}

// ---------------------------------------------------------------- the cover

class StartCoverTest : public testing::StartScreenFixture {
protected:
    void SetUp() override {
        StartScreenFixture::SetUp();
        // Open is not used here, so the manager is made by hand. Keeping it in ownScenes lets the
        // inherited TearDown unload and free it.
        ownScenes = std::make_unique<engine::SceneManager>();
        scenes = ownScenes.get();
        cover = BuildStartCover(*scenes->GetPersistentRoot());
        Frame();
    }
    StartCoverController* cover = nullptr;
};

TEST_F(StartCoverTest, StartsHiddenUntilShown) {
    ASSERT_NE(cover->imageCover, nullptr);
    // Asks about the hierarchy, because the image can be hidden through a parent while its own
    // switch is on.
    EXPECT_FALSE(cover->imageCover->GetElement()->IsActiveInHierarchy());
    EXPECT_FALSE(cover->makeChecks);
    cover->Show();
    EXPECT_TRUE(cover->imageCover->IsEnabled());
    EXPECT_TRUE(cover->imageCover->GetElement()->IsActiveInHierarchy());
    // While shown it lies above the screen and takes the taps.
    EXPECT_TRUE(cover->imageCover->GetRaycastTarget());
}

TEST_F(StartCoverTest, TheCallbackRunsOnceOnTheNextFrame) {
    int calls = 0;
    cover->Show();
    // This only arms the callback: makeChecks stays true until the next frame runs it. Dropping
    // the flag is what keeps the frames of the later Wait from running it again.
    cover->InitializeCallback([&] { ++calls; });
    EXPECT_TRUE(cover->makeChecks);
    EXPECT_EQ(calls, 0);
    Frame();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(cover->makeChecks);
    Wait(0.5);
    EXPECT_EQ(calls, 1);
}

TEST_F(StartCoverTest, ACallbackThatHidesTheCoverRunsOnce) {
    int calls = 0;
    cover->Show();
    cover->InitializeCallback([&] {
        ++calls;
        cover->Hide();
    });
    Frame();
    EXPECT_FALSE(cover->GetElement()->IsActiveSelf());
    // Switched on again so that frames can reach the cover. If hiding from inside the callback had
    // left it armed, it would run a second time here.
    cover->GetElement()->SetActive(true);
    Wait(0.2);
    EXPECT_EQ(calls, 1);
}

TEST_F(StartCoverTest, HideSwitchesTheWholeCoverOff) {
    cover->Show();
    cover->Hide();
    EXPECT_FALSE(cover->GetElement()->IsActiveSelf());
    EXPECT_FALSE(cover->imageCover->GetElement()->IsActiveInHierarchy());
}

TEST_F(StartCoverTest, TheStartScreenUncoversTheCoverItIsHanded) {
    cover->Show();
    // A bare object without element or scene, so the redirect step may rely on nothing but the
    // cover it is given.
    InterfaceStart screen;
    screen.ProcessInitialRedirects(cover);
    EXPECT_FALSE(cover->GetElement()->IsActiveSelf());
    // No cover: nothing to do.
    screen.ProcessInitialRedirects(nullptr);
}

}  // namespace
}  // namespace zelvi
