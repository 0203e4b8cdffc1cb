/*
 * Checks a button that reports repeatedly while held, and a drag zone built on it that scrolls a
 * list. The fixture steps a virtual clock by hand: `Frame` advances time, opens input and updates
 * the scene, and each report of the button puts the time held into `reports`. Several tests call
 * the press handlers directly; one sends pointer events through a canvas. The second fixture adds
 * a scrolling list and a zone, whose reports move the list by a step that depends on the item
 * count.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "game/widgets/HoldableButton.h"
#include "tests/support/CaseRow.h"
#include "tests/support/StretchedCanvas.h"

namespace zelvi {
namespace {

constexpr double FRAME_STEP = 1.0 / 32.0;  // exact in binary, so the clock adds up exactly

class HoldableButtonTest : public ::testing::Test {
protected:
    // The button hangs under the scene root with no canvas, so the tests using it call its
    // handlers directly. Its report interval is 0.1 s.
    void SetUp() override {
        engine::Time::ResetForTesting();
        engine::Input::ResetForTesting();
        button = scenes.GetActiveScene().GetRoot()->AddChild("Hold")->AddComponent<HoldableButton>();
        button->InitializeHoldableButton([this](float held) { reports.push_back(held); }, 0.1f);
    }
    void TearDown() override {
        engine::Time::ResetForTesting();
        engine::Input::ResetForTesting();
    }
    // Advances the clock before the update, so the first frame after a press sees 1/32 s held and
    // not 0.
    void Frame(double seconds = FRAME_STEP) {
        engine::Time::AdvanceVirtual(seconds);
        engine::Time::BeginFrame();
        engine::Input::BeginFrame();
        scenes.Update();
        scenes.EndOfFrame();
    }

    engine::SceneManager scenes;
    HoldableButton* button = nullptr;
    std::vector<float> reports;
};

// A hold begun between frames, then frames every 1/32 s with an interval of
// 0.1 s: the first report on the first frame of the hold, then on the first
// frame more than 0.1 s after the previous report (every fourth frame).
const std::vector<float> EXPECTED_HELD = {1 / 32.0f, 5 / 32.0f, 9 / 32.0f, 13 / 32.0f};

TEST_F(HoldableButtonTest, ReportsAtOnceThenOnceEveryIntervalWithTheTimeHeld) {
    // Moves the clock off zero, so held times of 1/32 and up show that they count from the press.
    Frame(5.0);
    button->StartPressing();
    // Three frames are 0.09375 s, still under the interval, and the fourth makes 0.125, so reports
    // fall on frames 1, 5, 9 and 13.
    for (int i = 0; i < 14; ++i) Frame();
    ASSERT_EQ(reports.size(), 4u);
    for (std::size_t i = 0; i < reports.size(); ++i) EXPECT_FLOAT_EQ(reports[i], EXPECTED_HELD[i]) << i;
    EXPECT_FLOAT_EQ(button->GetTimePressed(), 14 / 32.0f);
    // This is the time since the last report, not the moment of it: frame 14 less frame 13.
    EXPECT_FLOAT_EQ(button->GetTimeLastEvent(), 1 / 32.0f);
}

TEST_F(HoldableButtonTest, RunsOnTheRealClockWhenTheGameIsPaused) {
    Frame(5.0);
    engine::Time::SetTimeScale(0.0f);
    button->StartPressing();
    for (int i = 0; i < 14; ++i) Frame();
    // Set back before the `ASSERT_EQ`, which leaves the test at once when it fails.
    engine::Time::SetTimeScale(1.0f);
    ASSERT_EQ(reports.size(), 4u);
    for (std::size_t i = 0; i < reports.size(); ++i) EXPECT_FLOAT_EQ(reports[i], EXPECTED_HELD[i]) << i;
}

TEST_F(HoldableButtonTest, FirstReportComesAtOnceEvenRightAfterStartUp) {
    // The next frame comes 1/32 s after the clock started, so a last report taken to be at time 0
    // would hold back the first one until 0.1 s had passed.
    button->StartPressing();  // real clock still at 0
    Frame();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_FLOAT_EQ(reports[0], 1 / 32.0f);
}

TEST_F(HoldableButtonTest, ReleaseStopsAndSlidingOnStartsANewHold) {
    Frame(5.0);
    engine::PointerEventData data;
    button->OnPointerDown(data);
    for (int i = 0; i < 5; ++i) Frame();
    button->OnPointerExit(data);
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(reports.size(), 2u);
    EXPECT_FALSE(button->IsPressed());
    button->OnPointerEnter(data);  // no pointer is down: a mouse passing over
    Frame();
    EXPECT_EQ(reports.size(), 2u);
    engine::Input::PointerDown({5000, 5000});  // a finger down elsewhere slides on
    // Entering starts a hold because the input knows of a pressed pointer, even though that press
    // began outside the button.
    button->OnPointerEnter(data);
    Frame();
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_FLOAT_EQ(reports[2], 1 / 32.0f);  // held from the new start
    button->OnPointerUp(data);
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(reports.size(), 3u);
}

TEST_F(HoldableButtonTest, DisabledButtonIgnoresPressesAndDisablingStopsAHold) {
    Frame(5.0);
    button->EnableButton(false);
    engine::PointerEventData data;
    button->OnPointerDown(data);
    // The disabled flag has to stop this direct call too, not just the pointer handler.
    button->StartPressing();
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_TRUE(reports.empty());
    EXPECT_FALSE(button->IsPressed());

    button->EnableButton(true);
    button->StartPressing();
    Frame();
    ASSERT_EQ(reports.size(), 1u);
    button->EnableButton(false);
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(reports.size(), 1u);
    button->EnableButton(true);  // enabling again does not resume the hold
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(reports.size(), 1u);
}

TEST_F(HoldableButtonTest, EnableButtonFadesTheImagesKeepingTheirColor) {
    engine::Element* element = button->GetElement();
    auto* background = element->AddChild("Background")->AddComponent<engine::Image>();
    auto* icon = element->AddChild("Icon")->AddComponent<engine::Image>();
    // The alpha values 1.0 and 0.3 set here are overwritten by `EnableButton`; the three colour
    // channels are what it keeps.
    background->SetColor({0.5f, 0.25f, 1.0f, 1.0f});
    icon->SetColor({1.0f, 0.0f, 0.2f, 0.3f});
    button->imageButton = background;
    button->imageIconButton = icon;
    struct Case {
        bool enable;
        float backgroundAlpha;
        float iconAlpha;
    };
    // The second case starts from the colours the first one left, so 127/255 must survive another
    // cut to whole bytes and stay 127. A product just below it would lose one at each call.
    for (const Case& c : {Case{false, 20 / 255.0f, 40 / 255.0f}, Case{true, 45 / 255.0f, 1.0f}}) {
        button->EnableButton(c.enable);
        // Channels become whole bytes, cut towards zero: 0.5 -> 127.
        EXPECT_EQ(background->GetColor(),
                  (engine::Color{127 / 255.0f, 63 / 255.0f, 1.0f, c.backgroundAlpha}));
        EXPECT_EQ(icon->GetColor(), (engine::Color{1.0f, 0.0f, 51 / 255.0f, c.iconAlpha}));
    }
    HoldableButton bare;  // no images set: only the flag changes
    bare.EnableButton(false);
    EXPECT_FALSE(bare.IsButtonEnabled());
}

TEST_F(HoldableButtonTest, PointerPressOnTheButtonStartsTheHold) {
    engine::Element* canvas = testing::AddStretchedCanvas(scenes);
    engine::Element* element = canvas->AddChild("Plus");
    element->GetRectTransform().SetFixed({0.5f, 0.5f}, {0, 0}, {200, 200});
    element->AddComponent<engine::Image>();
    auto* plus = element->AddComponent<HoldableButton>();
    std::vector<float> held;
    plus->InitializeHoldableButton([&](float t) { held.push_back(t); }, HoldableButton::DEFAULT_SPEED);
    // The layout has to run before the world rectangle can give the centre to press.
    scenes.RunFrame({1080, 1920});
    const engine::Vec2 centre = element->GetRectTransform().GetWorldRect().Center();
    engine::Input::BeginFrame();
    engine::Input::PointerMove(centre);  // the mouse hovers over it
    EXPECT_FALSE(plus->IsPressed());
    engine::Input::PointerDown(centre);
    // The press takes hold inside the pointer event itself, before a frame runs.
    EXPECT_TRUE(plus->IsPressed());
    Frame();
    Frame();
    // The first frame reports at once, and the second is too early for the next report at
    // `DEFAULT_SPEED`.
    EXPECT_EQ(held.size(), 1u);
    engine::Input::PointerUp(centre);
    EXPECT_FALSE(plus->IsPressed());
}

class DragScrollHelperTest : public HoldableButtonTest {
protected:
    // Runs the base set-up first for the clock and input; the frame at the end lays out the list,
    // so scrolling has sizes to work with.
    void SetUp() override {
        HoldableButtonTest::SetUp();
        // A 400 × 400 window over a list five times as tall.
        engine::Element* list = scenes.GetActiveScene().GetRoot()->AddChild("List");
        list->GetRectTransform().SetFixed({0, 0}, {0, 0}, {400, 400}, {0, 0});
        engine::Element* content = list->AddChild("Content");
        content->GetRectTransform().SetFixed({0, 0}, {0, 0}, {400, 2000}, {0, 0});
        scroll = list->AddComponent<engine::ScrollRect>();
        scroll->SetContent(content);
        zone = scenes.GetActiveScene().GetRoot()->AddChild("Zone")->AddComponent<HoldableDragScrollHelper>();
        zone->image = zone->GetElement()->AddComponent<engine::Image>();
        zone->scrollRect = scroll;
        scenes.RunFrame({1080, 1920});
    }
    engine::ScrollRect* scroll = nullptr;
    HoldableDragScrollHelper* zone = nullptr;
};

TEST_F(DragScrollHelperTest, StepShrinksWithTheNumberOfRows) {
    struct Case {
        int items, columns;
        float step;
    };
    // The step is 0.1 divided by one less than the number of rows. 23 items in 3 columns are 7
    // whole rows, giving 0.1 / 6; the started eighth row is not counted. Zero columns count as
    // one, so 10 items give 0.1 / 9, and an empty list gets 0.05, the same as three rows.
    const Case cases[] = {
        {23, 3, 0.1f / 6}, {3, 1, 0.05f}, {0, 1, 0.05f}, {40, 1, 0.1f / 39}, {10, 0, 0.1f / 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::zelvi::testing::CaseRow(cases, c));
        zone->UpdateItemCount(c.items, c.columns);
        EXPECT_FLOAT_EQ(zone->GetScrollSpeedWhileDragging(), c.step) << c.items << " in " << c.columns;
    }
    zone->InitializeHoldableDragScrollHelper(23, 0.1f);
    EXPECT_EQ(zone->GetNumItems(), 23);
    EXPECT_GE(zone->GetNumColumns(), 1);
}

TEST_F(DragScrollHelperTest, ScrollsTowardsItsEdgeOnlyWhileDraggingAndStaysInRange) {
    zone->InitializeHoldableDragScrollHelper(3, 0.1f);
    zone->isTop = true;
    EXPECT_FALSE(zone->image->GetRaycastTarget() && zone->IsDragging());
    scroll->SetVerticalNormalizedPosition(0.5f);
    zone->OnDragScroll(0.0f);
    EXPECT_FLOAT_EQ(scroll->GetVerticalNormalizedPosition(), 0.5f);  // no drag going on

    zone->SetIsDragging(true);
    EXPECT_TRUE(zone->image->GetRaycastTarget());
    zone->OnDragScroll(0.0f);
    // Three items give a step of 0.05. The held time passed in is 0 and the list still moves, so
    // the step is not a multiple of it.
    EXPECT_FLOAT_EQ(scroll->GetVerticalNormalizedPosition(), 0.55f);
    // Twenty steps would add 1.0 to 0.55, so the position has to stop at 1; the thirty steps down,
    // 1.5 in all, have to stop at 0.
    for (int i = 0; i < 20; ++i) zone->OnDragScroll(0.0f);
    EXPECT_FLOAT_EQ(scroll->GetVerticalNormalizedPosition(), 1.0f);

    zone->isTop = false;
    for (int i = 0; i < 30; ++i) zone->OnDragScroll(0.0f);
    EXPECT_FLOAT_EQ(scroll->GetVerticalNormalizedPosition(), 0.0f);
    zone->SetIsDragging(false);
    EXPECT_FALSE(zone->image->GetRaycastTarget());
}

TEST_F(DragScrollHelperTest, ZoneSetUpInTheSceneLetsTapsThroughUntilADrag) {
    HoldableDragScrollHelper* built = nullptr;
    engine::Image* hitArea = nullptr;
    {
        engine::BuildScope scope;  // as a scene builder makes it
        engine::Element* element = scenes.GetActiveScene().GetRoot()->AddChild("BottomZone");
        hitArea = element->AddComponent<engine::Image>();
        built = element->AddComponent<HoldableDragScrollHelper>();
        // The image is set after `AddComponent`, but the zone turns the raycast target off when
        // the scope ends, and by then it knows its image.
        built->image = hitArea;
        EXPECT_TRUE(hitArea->GetRaycastTarget());
    }
    EXPECT_FALSE(hitArea->GetRaycastTarget());
    built->SetIsDragging(true);
    EXPECT_TRUE(hitArea->GetRaycastTarget());
}

TEST_F(DragScrollHelperTest, HoldingTheZoneDuringADragScrollsOnTheRealClock) {
    zone->InitializeHoldableDragScrollHelper(3, 0.1f);
    zone->isTop = false;
    scroll->SetVerticalNormalizedPosition(1.0f);
    zone->SetIsDragging(true);
    Frame(5.0);
    engine::Time::SetTimeScale(0.0f);
    zone->StartPressing();
    for (int i = 0; i < 14; ++i) Frame();  // four reports
    engine::Time::SetTimeScale(1.0f);
    // The zone's own report action did the scrolling, with the game time stopped: 4 × 0.05 = 0.2
    // down from 1.0.
    EXPECT_NEAR(scroll->GetVerticalNormalizedPosition(), 0.8f, 1e-5);
}

}  // namespace
}  // namespace zelvi
