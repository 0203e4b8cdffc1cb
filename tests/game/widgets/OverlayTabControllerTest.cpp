/*
 * Checks a tabbed overlay from opening to closing. The fixture builds the frame on a canvas,
 * `Initialize` hands it the load action and the first tab, and the tests then click tabs, press
 * buttons or send the back key. Loads and owner actions are collected in lists, so a repeated or
 * missing call shows up as a different list. Closing takes two steps: the overlay is hidden at
 * once, and a frame update removes it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/widgets/OverlayTabController.h"
#include "tests/support/StretchedCanvas.h"

namespace zelvi {
namespace {

class OverlayTabControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Input::ResetForTesting();
        canvas = testing::AddStretchedCanvas(scenes);
        frame = BuildOverlayTabFrame(*canvas, {"Stock", "Custom", "Recent"});
        frame.controller->onOkCallback = [this] { events.push_back("ok"); };
        frame.controller->onCancelCallback = [this] { events.push_back("cancel"); };
    }
    void TearDown() override { engine::Input::ResetForTesting(); }

    void Initialize(int tab) {
        frame.controller->Initialize([this](int index) { loads.push_back(index); }, tab,
                                     engine::FontStyle::Display, frame.background, "Choose a colour");
    }
    // Back goes down and up within one frame, after `BeginFrame` and before `Update`, so that
    // update can see the whole key press.
    void Frame(bool back = false) {
        engine::Input::BeginFrame();
        if (back) {
            engine::Input::KeyDown({engine::Key::Back});
            engine::Input::KeyUp(engine::Key::Back);
        }
        scenes.Update();
        scenes.EndOfFrame();
    }
    bool OverlayExists() const { return scenes.GetActiveScene().Find("OverlayTab") != nullptr; }

    engine::SceneManager scenes;
    engine::Element* canvas = nullptr;
    OverlayTabFrame frame;
    std::vector<int> loads;
    std::vector<std::string> events;
};

TEST_F(OverlayTabControllerTest, SinglePageHidesTheTabRowAndGivesTheBodyItsPlace) {
    engine::RectTransform& body = frame.body->GetRectTransform();
    const engine::Vec2 before = body.GetOffsetMin();
    // The bottom offset is the room kept for the tab row. It must start above zero, or the later
    // check for 0 would pass without a change.
    ASSERT_GT(before.y, 0);
    Initialize(-1);
    EXPECT_FALSE(frame.controller->tabHeader->IsActiveSelf());
    EXPECT_EQ(body.GetOffsetMin().x, before.x);
    EXPECT_EQ(body.GetOffsetMin().y, 0);
    // -1 asks for a single page without tabs, yet the load action receives 0, so it can use the
    // number as an index.
    EXPECT_EQ(loads, (std::vector<int>{0}));
    EXPECT_EQ(frame.controller->GetCurrentTabIndex(), 0);
    EXPECT_EQ(frame.controller->textTitle->GetText(), "Choose a colour");
    EXPECT_EQ(frame.controller->textTitle->GetFontStyle(), engine::FontStyle::Display);
}

TEST_F(OverlayTabControllerTest, InitialTabIsHighlightedAndTheOthersDimmed) {
    const engine::Vec2 bodyBefore = frame.body->GetRectTransform().GetOffsetMin();
    Initialize(1);
    EXPECT_TRUE(frame.controller->tabHeader->IsActiveSelf());
    EXPECT_EQ(frame.body->GetRectTransform().GetOffsetMin(), bodyBefore);
    EXPECT_EQ(loads, (std::vector<int>{1}));
    ASSERT_EQ(frame.controller->tabInfoList.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const TabInfo& tab = frame.controller->tabInfoList[i];
        // The shown tab is opaque and the others have alpha 160 / 255, about 0.63; the border is
        // switched on for the shown one alone.
        const float alpha = i == 1 ? 1.0f : 160.0f / 255.0f;
        EXPECT_EQ(tab.text->GetColor(), (engine::Color{1, 1, 1, alpha})) << i;
        EXPECT_EQ(tab.activeImage->GetColor(), (engine::Color{1, 1, 1, alpha})) << i;
        EXPECT_EQ(tab.activeBorder->IsActiveSelf(), i == 1) << i;
    }
}

TEST_F(OverlayTabControllerTest, ClickingTheShownTabDoesNotReloadIt) {
    Initialize(0);
    frame.controller->OnTabClick(0);
    EXPECT_EQ(loads, (std::vector<int>{0}));
    // The tab buttons of the frame are bound to OnTabClick.
    scenes.GetActiveScene().Find("Tab2")->GetComponent<engine::Button>()->Press();
    // Tab names count from 0, so "Tab2" is the third tab and loads index 2.
    EXPECT_EQ(loads, (std::vector<int>{0, 2}));
    EXPECT_EQ(frame.controller->GetCurrentTabIndex(), 2);
    EXPECT_TRUE(frame.controller->tabInfoList[2].activeBorder->IsActiveSelf());
    EXPECT_FALSE(frame.controller->tabInfoList[0].activeBorder->IsActiveSelf());
    frame.controller->ReloadCurrentTab();
    // Reloading loads the shown tab again, without the check for the same tab that stops a click.
    EXPECT_EQ(loads, (std::vector<int>{0, 2, 2}));
}

TEST_F(OverlayTabControllerTest, BackKeyCancelsLikeTheBackButtonAndClosesEverything) {
    Initialize(0);
    Frame();
    Frame(true);
    EXPECT_EQ(events, (std::vector<std::string>{"cancel"}));
    // The background is a separate element handed to `Initialize`, so closing has to hide it as
    // well.
    EXPECT_FALSE(frame.background->IsActiveSelf());
    EXPECT_FALSE(OverlayExists());
}

TEST_F(OverlayTabControllerTest, ButtonsRunTheOwnersActionsOnce) {
    struct Case {
        const char* button;
        const char* event;
    };
    for (const Case& c : {Case{"ButtonOk", "ok"}, Case{"ButtonBack", "cancel"}}) {
        // A fresh frame of its own for each button.
        engine::Element* holder = canvas->AddChild(std::string("Holder") + c.button);
        holder->GetRectTransform().SetStretch();
        OverlayTabFrame own = BuildOverlayTabFrame(*holder, {"One", "Two"});
        std::vector<std::string> seen;
        own.controller->onOkCallback = [&] { seen.push_back("ok"); };
        own.controller->onCancelCallback = [&] { seen.push_back("cancel"); };
        own.controller->Initialize([](int) {}, 0, engine::FontStyle::Display, own.background, "Title");
        Frame();
        own.controller->GetElement()->FindChild(c.button)->GetComponent<engine::Button>()->Press();
        EXPECT_EQ(seen, (std::vector<std::string>{c.event})) << c.button;
        // The press itself closes the overlay and hides it with its background; removal waits for
        // the next `Frame`.
        EXPECT_TRUE(own.controller->IsClosed());
        EXPECT_FALSE(own.controller->GetElement()->IsActiveSelf());
        EXPECT_FALSE(own.background->IsActiveSelf());
        // A second tap, or the back key in the same frame, finds it closed.
        own.controller->OnClickOk();
        // The overlay is hidden but not yet removed, so these late calls still reach the
        // controller and must do nothing. `Frame` then removes it, which is why the last check
        // goes through `holder` and not `own`.
        own.controller->Cancel();
        own.controller->OnTabClick(1);
        Frame(true);
        EXPECT_EQ(seen, (std::vector<std::string>{c.event})) << c.button;
        EXPECT_EQ(holder->FindChild("OverlayTab"), nullptr) << c.button;
        // The fixture's own frame heard the back key and closed as well.
        events.clear();
    }
}

// The test sets no tab header, tab list, title text or background, so the controller has to cope
// without them. -1 still loads page 0, and closing still sets the closed flag.
TEST(OverlayTabControllerBareTest, WorksWithoutTheOptionalPieces) {
    engine::Element root("Overlay");
    auto* controller = root.AddChild("Frame")->AddComponent<OverlayTabController>();
    std::vector<int> loads;
    controller->Initialize([&](int index) { loads.push_back(index); }, -1, engine::FontStyle::Bold, nullptr,
                           "Title");
    EXPECT_EQ(loads, (std::vector<int>{0}));
    controller->OnClickOk();  // no actions set, no background
    EXPECT_TRUE(controller->IsClosed());
}

}  // namespace
}  // namespace zelvi
