/*
 * Sends pointer, key and text events through the static Input class and checks which widget reacts
 * and with what result. The fixture puts a Canvas under the active scene's root; a test builds its
 * widgets there, runs Frame() so that they have rectangles to hit, then injects events and reads
 * their effects straight back. Rectangles are given in reference units while Input takes output
 * pixels, so positions are halved on the way in. Time, Input and the selection are static and
 * outlive a fixture, which is why SetUp resets them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTools.h"

namespace engine {
namespace {

// Widgets driven through the real input routing, on a canvas at half the
// reference size (540 x 960 output pixels).
class InteractionTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::ResetForTesting();
        Input::ResetForTesting();
        Selectable::ClearSelection();
        scenes = std::make_unique<SceneManager>();
        canvas = scenes->GetActiveScene().GetRoot()->AddChild("Canvas");
        canvas->AddComponent<Canvas>();
    }
    void TearDown() override {
        Input::ResetForTesting();
        scenes.reset();
    }
    // Runs one frame of 1/60 s. The virtual clock has to move before Time::BeginFrame, and both
    // time and input are brought up to date before the scene runs and is laid out for the 540 x
    // 960 output.
    void Frame() {
        Time::AdvanceVirtual(1.0 / 60);
        Time::BeginFrame();
        Input::BeginFrame();
        scenes->RunFrame({540, 960});
    }
    // A tap at a point given in reference units.
    void Tap(Vec2 reference) {
        // Reference point (540, 900) becomes output pixel (270, 450). Press and release share that
        // point with no move between them, so the pair counts as a click and not as a drag.
        const Vec2 p = reference * 0.5f;
        Input::PointerDown(p);
        Input::PointerUp(p);
    }
    // Adds a child whose position is its top left corner: anchors and pivot are all at (0, 0), so
    // the rectangle does not depend on the parent's size.
    Element* Box(Element* parent, const char* name, Vec2 position, Vec2 size) {
        Element* e = parent->AddChild(name);
        e->GetRectTransform().SetFixed({0, 0}, position, size, {0, 0});
        return e;
    }

    std::unique_ptr<SceneManager> scenes;
    Element* canvas = nullptr;
};

TEST_F(InteractionTest, TappingAButtonLabelClicksTheButton) {
    Element* e = Box(canvas, "Play", {140, 800}, {800, 200});
    e->AddComponent<Image>();
    auto* button = e->AddComponent<Button>();
    Element* label = e->AddChild("Label");
    label->GetRectTransform().SetStretch();
    label->AddComponent<Text>()->SetText("PLAY");
    int clicks = 0;
    // The counter is captured by reference and dies with the test body, before TearDown destroys
    // the button, so no click may arrive after the body ends.
    button->onClick = [&] { ++clicks; };
    Frame();
    Tap({540, 900});   // on the label: texts are not targets, the button hears it
    Tap({540, 1100});  // below the button
    EXPECT_EQ(clicks, 1);
    button->SetInteractable(false);
    Tap({540, 900});
    EXPECT_EQ(clicks, 1);
}

TEST_F(InteractionTest, TappingAnInputFieldFocusesItForTyping) {
    Element* e = Box(canvas, "InputField", {100, 100}, {880, 140});
    e->AddComponent<Image>();
    auto* field = e->AddComponent<InputField>();
    Element* label = e->AddChild("Text");
    label->GetRectTransform().SetStretch(20, 0, 20, 0);
    field->SetTextComponent(label->AddComponent<Text>());
    std::vector<std::string> ended;
    field->onEndEdit = [&](const std::string& t) { ended.push_back(t); };
    Frame();
    Input::TextInput("lost");  // nobody has the focus yet
    // The field spans (100, 100) to (980, 240), so this point is inside it.
    Tap({500, 170});
    ASSERT_TRUE(field->IsFocused());
    Input::TextInput("Ann");
    // "Ann" loses its last letter and becomes "An"; the "a" that follows makes it "Ana".
    Input::KeyDown({Key::Backspace});
    Input::TextInput("a");
    EXPECT_EQ(field->GetText(), "Ana");
    Frame();
    // Tapping elsewhere does not end the edit by itself; clearing the focus does.
    Input::ClearFocus();
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"Ana"}));
}

TEST_F(InteractionTest, DraggingAListScrollsItInsteadOfClickingARow) {
    Element* view = Box(canvas, "Scroll", {0, 0}, {1080, 1000});
    auto* scroll = view->AddComponent<ScrollRect>();
    // With inertia the content could glide on after the release, and the position checked below
    // would depend on the frames that ran.
    scroll->SetInertia(false);
    Element* content = view->AddChild("Content");
    // Anchored to both sides of the view's top edge: the width follows the view, while the height
    // is left to the size fitter.
    content->GetRectTransform().SetAnchors({0, 0}, {1, 0});
    content->GetRectTransform().SetPivot({0.5f, 0});
    content->GetRectTransform().SetOffsets({0, 0}, {0, 0});
    auto* column = content->AddComponent<VerticalLayoutGroup>();
    column->SetChildControlHeight(false);
    content->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    scroll->SetContent(content);
    // The rows share one counter, so a click on whichever row is under the finger would show up.
    int clicks = 0;
    for (int i = 0; i < 20; ++i) {
        Element* row = Box(content, "Row", {0, 0}, {1080, 200});
        row->AddComponent<Image>();
        row->AddComponent<Button>()->onClick = [&] { ++clicks; };
    }
    Frame();
    // 20 rows of 200 units. With a view 1000 high that leaves 3000 units to scroll.
    EXPECT_FLOAT_EQ(content->GetRectTransform().GetSize().y, 4000);
    // A finger drags 300 output pixels (600 reference units) upwards.
    Input::PointerDown({270, 450});
    // Ten moves of 30 output pixels take the finger from y = 450 to y = 150 while it stays over
    // the rows, so a row could mistake the release for a click.
    for (int step = 1; step <= 10; ++step) Input::PointerMove({270, 450.0f - 30 * step});
    Input::PointerUp({270, 150});
    Frame();
    EXPECT_EQ(clicks, 0);
    // 600 of the 3000 units are scrolled away, which gives 0.8; the tolerance of 0.01 stands for
    // 30 units.
    EXPECT_NEAR(scroll->GetVerticalNormalizedPosition(), 1 - 600.0f / 3000, 0.01f);
    // The rows must still take clicks after a drag. This point is 100 units below the view's top,
    // so it hits content at 700, inside the row that spans 600 to 800.
    Tap({540, 100});
    EXPECT_EQ(clicks, 1);
}

TEST_F(InteractionTest, RowsAddedInAFrameCanBeLaidOutAndScrolledToAtOnce) {
    Element* view = Box(canvas, "Scroll", {0, 0}, {1080, 1000});
    auto* scroll = view->AddComponent<ScrollRect>();
    Element* content = view->AddChild("Content");
    content->GetRectTransform().SetAnchors({0, 0}, {1, 0});
    content->GetRectTransform().SetOffsets({0, 0}, {0, 0});
    content->AddComponent<VerticalLayoutGroup>()->SetChildControlHeight(false);
    content->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    scroll->SetContent(content);
    Frame();
    Element* last = nullptr;
    for (int i = 0; i < 8; ++i) last = Box(content, "Row", {0, 0}, {1080, 250});
    // The content must grow to 8 x 250 = 2000 units before the scroll position is set, because
    // position 0 is worked out from the content's height.
    LayoutNow(*content);
    scroll->SetVerticalNormalizedPosition(0);
    // Carries the new scroll offset down to the rows, whose world rectangles are read next without
    // another frame.
    LayoutNow(*view);
    // The new last row ends exactly at the bottom of the view, this frame.
    EXPECT_FLOAT_EQ(last->GetRectTransform().GetWorldRect().Bottom(), 1000 * 0.5f);
    EXPECT_FLOAT_EQ(scroll->GetVerticalNormalizedPosition(), 0);
}

TEST_F(InteractionTest, SliderInsideTheCanvasFollowsTheFinger) {
    Element* e = Box(canvas, "Rounds", {90, 1500}, {900, 100});
    auto* slider = e->AddComponent<Slider>();
    slider->SetWholeNumbers(true);
    slider->SetMinValue(1);
    slider->SetMaxValue(10);
    Frame();
    Input::PointerDown(Vec2{90 + 450, 1550} * 0.5f);
    // The track runs from 90 to 990, so 540 is its middle: 1 + 9 x 0.5 = 5.5, which rounds up to
    // 6.
    EXPECT_EQ(slider->GetValue(), 6);
    // Steps of 45 units lead from 540 to 990, the right end of the track, where the value is the
    // maximum.
    for (int step = 1; step <= 10; ++step) Input::PointerMove(Vec2{540.0f + 45 * step, 1550} * 0.5f);
    Input::PointerUp(Vec2{990, 1550} * 0.5f);
    EXPECT_EQ(slider->GetValue(), 10);
}

}  // namespace
}  // namespace engine
