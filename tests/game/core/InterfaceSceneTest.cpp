/*
 * Drives a screen and its pop-ups through simulated frames and checks the order in which back
 * presses, closings and resolution changes reach them. The fixture puts an application, a canvas
 * and a screen into one scene manager, and its Frame method feeds the keys, updates the scenes and
 * ends the frame. The recording screen and pop-ups append to one shared journal, which the tests
 * compare as a whole, so an extra or misplaced event fails them too. Journal and input state
 * outlive a single test, so the fixture clears both before it builds anything.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InterfaceSceneTestApp.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/core/InterfaceScene.h"
#include "game/core/InterfaceSceneServices.h"

namespace zelvi {
namespace {

// What happened, in order, across the screen and its pop-ups.
std::vector<std::string> journal;
using Journal = std::vector<std::string>;

// Screen whose hooks write to the journal, so that the order of the framework's calls can be
// compared.
class RecordingScreen : public InterfaceScene {
public:
    void OnSceneStart() override {
        // The screen's own start runs before it is reported.
        QuorvelApp* app = QuorvelApp::Instance();
        // True only if an application exists and does not yet name this screen as its current one;
        // without an application it stays false.
        startedBeforeReport = app && app->GetCurrentInterfaceScene() != this;
        journal.push_back("start");
    }
    // The release is a state of the frame, not a count: three presses within one frame give one
    // entry here.
    void OnSceneUpdate() override {
        // A screen's own back-key action, as the screens write it.
        if (engine::Input::BackReleased()) journal.push_back("screen back action");
    }
    void OnSceneBack() override { journal.push_back("OnSceneBack"); }
    void OnSceneResolutionChanged() override { journal.push_back("resolution"); }
    bool startedBeforeReport = false;
};

// Pop-up that reports how it closes and can be told to refuse the back key.
class RecordingPopUp : public PopUpController {
public:
    // Answering false keeps the pop-up open on a back press, and OnBeforePopUpClosed is then not
    // called.
    bool IsCancelablePopUp() override { return cancelable; }
    void OnBeforePopUpClosed(bool ok) override {
        // Joins name, outcome and visibility: Third closed by the back key gives "Third cancel
        // while shown". If the element were hidden before this call, the entry would end in "while
        // hidden".
        journal.push_back(GetElement()->GetName() + (ok ? " ok" : " cancel") +
                          (GetElement()->IsActiveSelf() ? " while shown" : " while hidden"));
    }
    bool cancelable = true;
};

// Holds a started screen with one canvas and no pop-ups, and an empty journal.
class InterfaceSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        journal.clear();
        engine::Input::ResetForTesting();
        // The application comes before the screen, whose start looks it up and is then reported to
        // it.
        app = scenes.GetPersistentRoot()->AddChild("App")->AddComponent<InterfaceSceneTestApp>();
        canvas = scenes.GetActiveScene().GetRoot()->AddChild("Canvas")->AddComponent<engine::Canvas>();
        screen = scenes.GetActiveScene().GetRoot()->AddChild("Screen")->AddComponent<RecordingScreen>();
        Frame();  // starts the screen
        // Drops the "start" entry, so that the tests list only what they cause themselves.
        journal.clear();
    }
    void TearDown() override { engine::Input::ResetForTesting(); }

    // One frame with the back key released `backPresses` times in it.
    void Frame(int backPresses = 0) {
        // A new input frame is opened before the keys are fed, so the releases belong to the frame
        // that Update sees and are over in the next one.
        engine::Input::BeginFrame();
        for (int i = 0; i < backPresses; ++i) {
            engine::Input::KeyDown({engine::Key::Back});
            engine::Input::KeyUp(engine::Key::Back);
        }
        scenes.Update();
        // A closed pop-up is only marked as destroyed at first; tests that expect it to be gone
        // from the scene let a whole frame pass.
        scenes.EndOfFrame();
    }

    RecordingPopUp* MakePopUp(const std::string& name) {
        engine::Element* element = canvas->GetElement()->AddChild(name);
        // Hidden before the controller is added, so that it is ShowPopUp which makes the pop-up
        // visible.
        element->SetActive(false);
        return element->AddComponent<RecordingPopUp>();
    }

    // Names run from the bottom of the stack to the top, so the last one is what the back key
    // closes next.
    std::vector<std::string> OpenNames() const {
        std::vector<std::string> names;
        for (PopUpController* p : screen->GetPopUps()) names.push_back(p->GetElement()->GetName());
        return names;
    }

    // The pointers below lead into element trees held by this manager; the fixture does not delete
    // them.
    engine::SceneManager scenes;
    InterfaceSceneTestApp* app = nullptr;
    engine::Canvas* canvas = nullptr;
    RecordingScreen* screen = nullptr;
};

TEST_F(InterfaceSceneTest, StartIsReportedToTheApplicationAfterTheScreensOwnStart) {
    EXPECT_EQ(app->GetCurrentInterfaceScene(), screen);
    // The flag was taken inside OnSceneStart, the line above reads the state after the frame;
    // together they fix the order of the two steps.
    EXPECT_TRUE(screen->startedBeforeReport);
}

TEST_F(InterfaceSceneTest, ResolutionChangeReachesTheCurrentScreen) {
    app->ResolutionChanged();
    EXPECT_EQ(journal, (Journal{"resolution"}));
}

TEST_F(InterfaceSceneTest, ScreenStartAdaptsTheDragThresholdThroughTheClickCorrector) {
    // The platform object is shared with other tests, so its density is kept here and put back at
    // the end.
    const float savedDpi = engine::Platform::Current().GetScreenDpi();
    scenes.GetPersistentRoot()->AddChild("ClickCorrector")->AddComponent<ClickCorrector>();
    engine::Platform::Current().SetScreenDpi(420);
    // The fixture's own screen has already started, before the corrector and the new density were
    // there; a second start is needed to see the threshold change.
    scenes.GetActiveScene().GetRoot()->AddChild("Second")->AddComponent<RecordingScreen>();
    Frame();
    EXPECT_EQ(engine::Input::GetDragThreshold(), 12);
    engine::Platform::Current().SetScreenDpi(savedDpi);
}

// With no pop-up open, the framework's OnSceneBack comes first and the screen's own key check
// follows in the same frame.
TEST_F(InterfaceSceneTest, BackWithoutPopUpGoesToTheScreenThenItsOwnAction) {
    Frame(1);
    EXPECT_EQ(journal, (Journal{"OnSceneBack", "screen back action"}));
    journal.clear();
    // A frame without a press must stay silent, which shows that the release does not linger.
    Frame(0);
    EXPECT_TRUE(journal.empty());
}

TEST_F(InterfaceSceneTest, BackClosesOnlyTheTopPopUpEvenWhenPressedManyTimesInOneFrame) {
    // Shown in this order, Third ends on top.
    for (const char* name : {"First", "Second", "Third"}) MakePopUp(name)->ShowPopUp();
    ASSERT_EQ(OpenNames(), (std::vector<std::string>{"First", "Second", "Third"}));
    EXPECT_TRUE(screen->IsPopUpVisible());

    // Three presses, yet one pop-up closes: First and Second must outlast this frame.
    Frame(3);
    // The cancel is told while the pop-up still shows; the screen's base
    // back (OnSceneBack) does not run, its own action does, after the cancel.
    EXPECT_EQ(journal, (Journal{"Third cancel while shown", "screen back action"}));
    EXPECT_EQ(OpenNames(), (std::vector<std::string>{"First", "Second"}));
    EXPECT_EQ(scenes.GetActiveScene().Find("Third"), nullptr);

    journal.clear();
    // Two separate frames take one pop-up each, from the top down.
    Frame(1);
    Frame(1);
    EXPECT_EQ(journal, (Journal{"Second cancel while shown", "screen back action", "First cancel while shown",
                                "screen back action"}));
    EXPECT_FALSE(screen->IsPopUpVisible());
    journal.clear();
    // Only with the stack empty does a back press reach OnSceneBack again.
    Frame(1);
    EXPECT_EQ(journal, (Journal{"OnSceneBack", "screen back action"}));
}

// The refusing pop-up still uses up the framework's back: there is no cancel entry and no
// OnSceneBack, while the screen's own key check runs as usual.
TEST_F(InterfaceSceneTest, PopUpThatRefusesCancelStaysAndBlocksTheScreensBack) {
    RecordingPopUp* popUp = MakePopUp("Sticky");
    popUp->cancelable = false;
    popUp->ShowPopUp();
    Frame(1);
    EXPECT_EQ(journal, (Journal{"screen back action"}));
    EXPECT_EQ(OpenNames(), (std::vector<std::string>{"Sticky"}));
    EXPECT_TRUE(popUp->GetElement()->IsActiveSelf());
}

TEST_F(InterfaceSceneTest, OkAndCancelButtonsTellHowThePopUpCloses) {
    RecordingPopUp* ok = MakePopUp("Ok");
    RecordingPopUp* cancel = MakePopUp("Cancel");
    ok->ShowPopUp();
    EXPECT_TRUE(ok->GetElement()->IsActiveSelf());
    EXPECT_EQ(ok->GetInterfaceScene(), screen);
    ok->OnPopUpOk();
    // Closing hides and marks the element at once, but the object can still be read until the
    // frame ends.
    EXPECT_FALSE(ok->GetElement()->IsActiveSelf());
    EXPECT_TRUE(ok->GetElement()->IsDestroyed());
    cancel->ShowPopUp();
    cancel->OnPopUpCancel();
    cancel->OnPopUpCancel();  // a second tap on a closed pop-up does nothing
    // One entry for Cancel, although its handler was called twice.
    EXPECT_EQ(journal, (Journal{"Ok ok while shown", "Cancel cancel while shown"}));
    EXPECT_FALSE(screen->IsPopUpVisible());
    Frame();
    EXPECT_EQ(scenes.GetActiveScene().Find("Ok"), nullptr);
    EXPECT_EQ(scenes.GetActiveScene().Find("Cancel"), nullptr);
}

TEST_F(InterfaceSceneTest, KeptPopUpIsOnlyHiddenAndCanBeShownAgain) {
    RecordingPopUp* popUp = MakePopUp("Kept");
    // Closing now leaves the element in the scene, so the same pointer stays valid for a second
    // showing.
    popUp->SetDestroyWhenClosed(false);
    popUp->ShowPopUp();
    popUp->ShowPopUp();  // already open: not registered twice
    EXPECT_EQ(OpenNames(), (std::vector<std::string>{"Kept"}));
    Frame(1);
    EXPECT_FALSE(popUp->GetElement()->IsActiveSelf());
    EXPECT_FALSE(popUp->GetElement()->IsDestroyed());
    EXPECT_FALSE(screen->IsPopUpVisible());
    // The closing took it off the stack, so this showing registers it anew, again once.
    popUp->ShowPopUp();
    EXPECT_TRUE(popUp->GetElement()->IsActiveSelf());
    EXPECT_EQ(OpenNames(), (std::vector<std::string>{"Kept"}));
}

// A pop-up need not be on top to close: removing Lower must leave Upper as the one the next back
// press finds.
TEST_F(InterfaceSceneTest, PopUpClosedUnderAnotherLeavesTheStackRight) {
    RecordingPopUp* lower = MakePopUp("Lower");
    RecordingPopUp* upper = MakePopUp("Upper");
    lower->ShowPopUp();
    upper->ShowPopUp();
    lower->OnPopUpOk();  // closed by its own button while another is on top
    EXPECT_EQ(OpenNames(), (std::vector<std::string>{"Upper"}));
    journal.clear();
    Frame(1);
    EXPECT_EQ(journal, (Journal{"Upper cancel while shown", "screen back action"}));
    EXPECT_FALSE(screen->IsPopUpVisible());
}

// Destroying the element goes round the closing calls. The journal is not cleared afterwards, so
// the last comparison also shows that no cancel was reported.
TEST_F(InterfaceSceneTest, DestroyedPopUpDropsOffTheStack) {
    RecordingPopUp* popUp = MakePopUp("Gone");
    popUp->ShowPopUp();
    popUp->GetElement()->Destroy();
    Frame();
    EXPECT_FALSE(screen->IsPopUpVisible());
    Frame(1);
    EXPECT_EQ(journal, (Journal{"OnSceneBack", "screen back action"}));
}

TEST_F(InterfaceSceneTest, MainCanvasIsTheOneSetElseTheFirstOfTheScene) {
    EXPECT_EQ(screen->GetMainCanvas(), canvas);
    EXPECT_EQ(screen->GetMainCanvasElement(), canvas->GetElement());
    // This canvas comes later in the scene, so it can only be returned because it was set.
    auto* other = scenes.GetActiveScene().GetRoot()->AddChild("Other")->AddComponent<engine::Canvas>();
    screen->SetMainCanvas(other);
    EXPECT_EQ(screen->GetMainCanvas(), other);
}

TEST_F(InterfaceSceneTest, VideoPreparationNarrowsTheSafeAreaAndColorsIt) {
    engine::Element* safeArea = canvas->GetElement()->AddChild("SafeAreaPanel");
    safeArea->GetRectTransform().SetStretch();
    auto* safeImage = safeArea->AddComponent<engine::Image>();
    // The stderr switch is global, so it is turned back on right after the call.
    engine::SetLogToStderr(false);
    EXPECT_EQ(screen->PrepareSceneForVideoSimulation(), canvas);
    engine::SetLogToStderr(true);
    EXPECT_NE(canvas->GetElement()->GetComponent<engine::Image>(), nullptr);
    // Only the width changes: x takes the constant while y stays 0.
    EXPECT_EQ(safeArea->GetRectTransform().GetSizeDelta().x, InterfaceScene::VIDEO_RECTTRANSFORM_WIDTH);
    EXPECT_EQ(safeArea->GetRectTransform().GetSizeDelta().y, 0);
    // These are the channels of BF263C, the value the test application gives as its colour; 0xBF
    // is 191, so red is 191 / 255, about 0.749.
    EXPECT_EQ(safeImage->GetColor(), (engine::Color{0xBF / 255.0f, 0x26 / 255.0f, 0x3C / 255.0f, 1}));
}

TEST(ScreenFrameTest, BuildsCanvasBackdropAndSafeAreaPanel) {
    engine::SceneManager scenes;
    const engine::Color backdrop{0.2f, 0.3f, 0.4f, 1};
    ScreenFrame frame = BuildScreenFrame(scenes.GetActiveScene(), backdrop);
    ASSERT_NE(frame.canvas, nullptr);
    ASSERT_NE(frame.safeAreaPanel, nullptr);
    EXPECT_EQ(frame.canvas->GetElement()->GetParent(), scenes.GetActiveScene().GetRoot());
    EXPECT_EQ(frame.canvas->GetElement()->FindChild("SafeAreaPanel"), frame.safeAreaPanel);
    auto* image = frame.canvas->GetElement()->GetComponent<engine::Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetColor(), backdrop);
    // The backdrop fills the canvas and must let taps through.
    EXPECT_FALSE(image->GetRaycastTarget());
    auto* screen = frame.canvas->GetElement()->AddComponent<RecordingScreen>();
    EXPECT_EQ(screen->GetMainCanvas(), frame.canvas);
    // Layout needs a screen size, so the panel's rectangle is read only after a frame of 540 ×
    // 960, which it then fills.
    scenes.RunFrame({540, 960});
    EXPECT_EQ(frame.safeAreaPanel->GetRectTransform().GetWorldRect(), (engine::Rect{0, 0, 540, 960}));
}

// Without a canvas the lookups and the video preparation answer null, so callers have to check the
// result.
TEST(InterfaceSceneWithoutCanvasTest, NoCanvasGivesNone) {
    engine::SceneManager scenes;
    auto* screen = scenes.GetActiveScene().GetRoot()->AddChild("Screen")->AddComponent<RecordingScreen>();
    EXPECT_EQ(screen->GetMainCanvas(), nullptr);
    EXPECT_EQ(screen->GetMainCanvasElement(), nullptr);
    EXPECT_EQ(screen->PrepareSceneForVideoSimulation(), nullptr);
}

}  // namespace
}  // namespace zelvi
