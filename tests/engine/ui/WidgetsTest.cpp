/*
 * Checks the state rules of buttons, toggles, sliders, texts, images and canvases, mostly by
 * calling their handlers directly on elements under the scene root, with no input routing in
 * between. Results are read from tints, values, callback records and the strings Describe()
 * returns. Handlers take effect at once, but fades advance only when the test moves the virtual
 * clock, begins a time frame and calls OnUpdate, and rectangles exist only after Layout. The last
 * test runs the whole path from layout to drawn pixels.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/support/CaseRow.h"

namespace engine {
namespace {

// One clearly different colour for each button state, so a tint tells which state the button is
// in.
const Color RED{1, 0, 0, 1};
const Color GREEN{0, 1, 0, 1};
const Color BLUE{0, 0, 1, 1};
const Color YELLOW{1, 1, 0, 1};
const Color GREY{0.5f, 0.5f, 0.5f, 0.5f};

class WidgetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::ResetForTesting();
        // The selected widget is static state. It is cleared before the scene exists and again
        // before the scene is destroyed, so no test starts with the selection of another.
        Selectable::ClearSelection();
        scenes = std::make_unique<SceneManager>();
    }
    void TearDown() override {
        Selectable::ClearSelection();
        scenes.reset();
    }
    Element* Root() { return scenes->GetActiveScene().GetRoot(); }

    std::unique_ptr<SceneManager> scenes;
    // A default event for handlers whose position does not matter here; the slider test fills in
    // the position itself.
    PointerEventData event;
};

// With the default fade of 0 a state change reaches the graphic immediately, so tests can read the
// tint without running a frame. The multiplier keeps its default, which leaves the colours as they
// are.
ColorBlock DistinctColors(float fade = 0) {
    ColorBlock c;
    c.normalColor = RED;
    c.highlightedColor = GREEN;
    c.pressedColor = BLUE;
    c.selectedColor = YELLOW;
    c.disabledColor = GREY;
    c.fadeDuration = fade;
    return c;
}

TEST_F(WidgetsTest, ButtonTintsItsGraphicByState) {
    Element* e = Root()->AddChild("Button");
    auto* image = e->AddComponent<Image>();
    auto* button = e->AddComponent<Button>();
    button->SetTargetGraphic(image);
    button->SetColors(DistinctColors());
    EXPECT_EQ(image->GetTint(), RED);

    // No exit event follows in this test, so the pointer stays over the button: being selected has
    // to win over being highlighted once the press ends.
    button->OnPointerEnter(event);
    EXPECT_EQ(image->GetTint(), GREEN);
    button->OnPointerDown(event);
    EXPECT_EQ(button->GetCurrentSelectionState(), Selectable::SelectionState::Pressed);
    EXPECT_EQ(image->GetTint(), BLUE);
    button->OnPointerUp(event);
    // After a press the button stays selected until another one is pressed.
    EXPECT_EQ(image->GetTint(), YELLOW);
    button->SetInteractable(false);
    // Disabled wins over both selected and highlighted, which still apply at this point.
    EXPECT_EQ(image->GetTint(), GREY);
    EXPECT_EQ(button->Describe(), "[Button off]");
    button->SetInteractable(true);
    EXPECT_EQ(button->Describe(), "[Button on]");
}

TEST_F(WidgetsTest, PressingAnotherButtonDeselectsTheFirst) {
    std::vector<Image*> images;
    std::vector<Button*> buttons;
    for (int i = 0; i < 2; ++i) {
        Element* e = Root()->AddChild("B");
        images.push_back(e->AddComponent<Image>());
        buttons.push_back(e->AddComponent<Button>());
        buttons[i]->SetTargetGraphic(images[i]);
        buttons[i]->SetColors(DistinctColors());
    }
    buttons[0]->OnPointerDown(event);
    buttons[0]->OnPointerUp(event);
    // The press takes over the shared selection, so the first button falls back to its normal
    // colour. No enter event was sent, so neither of them is highlighted.
    buttons[1]->OnPointerDown(event);
    buttons[1]->OnPointerUp(event);
    EXPECT_EQ(images[0]->GetTint(), RED);
    EXPECT_EQ(images[1]->GetTint(), YELLOW);
}

TEST_F(WidgetsTest, ColorMultiplierAndFadeOverRealTime) {
    Element* e = Root()->AddChild("Button");
    auto* image = e->AddComponent<Image>();
    auto* button = e->AddComponent<Button>();
    button->SetTargetGraphic(image);
    ColorBlock colors = DistinctColors(0.2f);
    colors.normalColor = {0.2f, 0.2f, 0.2f, 0.5f};
    colors.colorMultiplier = 2;
    button->SetColors(colors);
    // 0.2 x 2 = 0.4, and alpha is multiplied as well: 0.5 x 2 = 1. Setting the colours applies
    // them without a fade, although the duration is 0.2 s.
    EXPECT_EQ(image->GetTint(), (Color{0.4f, 0.4f, 0.4f, 1.0f}));

    Time::BeginFrame();            // the first frame has no delta
    button->OnPointerDown(event);  // towards blue x 2, over 0.2 s
    // The target is not clamped to 1; the multiplied colour is kept as it is, alpha included.
    EXPECT_EQ(image->GetTargetTint(), (Color{0, 0, 2, 2}));
    Time::AdvanceVirtual(0.1);
    Time::BeginFrame();
    // Fades are advanced by the image and not by the button. No scene frame runs here, so the
    // update is called by hand.
    image->OnUpdate();
    const Color half = image->GetTint();
    // 0.1 s of 0.2 s is half way: blue is (0.4 + 2) / 2 = 1.2 and red is (0.4 + 0) / 2 = 0.2.
    EXPECT_NEAR(half.b, (0.4f + 2.0f) / 2, 0.05f);
    EXPECT_NEAR(half.r, 0.2f, 0.05f);
    Time::AdvanceVirtual(0.2);
    Time::BeginFrame();
    image->OnUpdate();
    // 0.3 s have passed in total, more than the fade lasts, so the tint has to stop exactly at the
    // target and not run past it.
    EXPECT_EQ(image->GetTint(), (Color{0, 0, 2, 2}));
}

TEST_F(WidgetsTest, SwitchingOffMidFadeSettlesOnTheStateColorWhenShownAgain) {
    Element* e = Root()->AddChild("Button");
    auto* image = e->AddComponent<Image>();
    auto* button = e->AddComponent<Button>();
    button->SetTargetGraphic(image);
    button->SetColors(DistinctColors(1.0f));
    Time::BeginFrame();
    button->OnPointerDown(event);  // a slow fade towards blue begins
    Time::AdvanceVirtual(0.1);
    Time::BeginFrame();
    image->OnUpdate();
    // Only a tenth of the one second has passed, so the fade really is interrupted below.
    EXPECT_FALSE(image->GetTint() == BLUE);
    e->SetActive(false);  // released by being switched off
    e->SetActive(true);
    // No update runs after the element is shown again: the normal colour is there at once, and
    // neither the press nor a selection is left over.
    EXPECT_EQ(image->GetTint(), RED);
    EXPECT_EQ(button->GetCurrentSelectionState(), Selectable::SelectionState::Normal);
}

TEST_F(WidgetsTest, ButtonClickRunsOnClickOnlyWhenInteractable) {
    Element* e = Root()->AddChild("Button");
    auto* button = e->AddComponent<Button>();
    int clicks = 0;
    button->onClick = [&] { ++clicks; };
    button->OnPointerClick(event);
    button->SetInteractable(false);
    button->OnPointerClick(event);
    button->SetInteractable(true);
    e->SetActive(false);
    // Press() called from code obeys the same limits as a click: the button is interactable again,
    // but its element is inactive. Of the three attempts only the first one counts.
    button->Press();
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetsTest, ToggleGroupKeepsExactlyOneOn) {
    auto* group = Root()->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    // Sized for all three toggles up front, because the callbacks index into it; the loop index is
    // captured by value since it changes while they live on.
    std::vector<std::vector<bool>> heard(3);
    for (int i = 0; i < 3; ++i) {
        Element* e = Root()->AddChild("T");
        Toggle* t = e->AddComponent<Toggle>();
        t->onValueChanged = [&heard, i](bool on) { heard[i].push_back(on); };
        t->SetGroup(group);
        toggles.push_back(t);
    }
    // Nothing is on at the start, so the rule of exactly one holds from this first tap onwards.
    toggles[0]->OnPointerClick(event);
    toggles[2]->OnPointerClick(event);
    EXPECT_FALSE(toggles[0]->GetIsOn());
    EXPECT_TRUE(toggles[2]->GetIsOn());
    // The first toggle hears that it was switched on and then that the tap on the third one
    // switched it off.
    EXPECT_EQ(heard[0], (std::vector<bool>{true, false}));
    EXPECT_EQ(heard[2], (std::vector<bool>{true}));
    // Tapping the one that is on keeps it on...
    toggles[2]->OnPointerClick(event);
    EXPECT_TRUE(toggles[2]->GetIsOn());
    EXPECT_EQ(group->GetActiveToggles(), (std::vector<Toggle*>{toggles[2]}));
    EXPECT_EQ(toggles[2]->Describe(), "[Toggle on]");
    EXPECT_EQ(toggles[1]->Describe(), "[Toggle off]");
    // ...unless the group allows switching off.
    group->SetAllowSwitchOff(true);
    // The same tap that did nothing before now switches the toggle off and leaves the group with
    // none on.
    toggles[2]->OnPointerClick(event);
    EXPECT_FALSE(group->AnyTogglesOn());
    // Switching on from code also switches the others off, silently when asked.
    toggles[1]->SetIsOn(true);
    // Switching off is still allowed, yet two toggles may not be on together, so the second one
    // goes off.
    toggles[0]->SetIsOnWithoutNotify(true);
    EXPECT_FALSE(toggles[1]->GetIsOn());
    // Still the two entries from the first taps: the silent switch added none.
    EXPECT_EQ(heard[0].size(), 2u);
}

TEST_F(WidgetsTest, ToggleShowsItsGraphicOnlyWhileOn) {
    Element* e = Root()->AddChild("T");
    Element* tick = e->AddChild("Tick");
    auto* graphic = tick->AddComponent<Image>();
    auto* toggle = e->AddComponent<Toggle>();
    toggle->SetGraphic(graphic);
    // Attaching the graphic already applies the current state, so the tick is hidden without any
    // change of value.
    EXPECT_FALSE(tick->IsActiveSelf());
    toggle->SetIsOn(true);
    EXPECT_TRUE(tick->IsActiveSelf());
}

TEST_F(WidgetsTest, ToggleDestroyedBeforeItsGroupLeavesIt) {
    // The group sits on the root and therefore outlives the toggle, whose pointer it holds.
    auto* group = Root()->AddComponent<ToggleGroup>();
    Element* e = Root()->AddChild("T");
    auto* toggle = e->AddComponent<Toggle>();
    toggle->SetGroup(group);
    e->Destroy();
    // Destroy() is completed at the end of the frame. By then the toggle must have left the group,
    // or the group would keep a pointer to a dead object.
    scenes->EndOfFrame();
    EXPECT_TRUE(group->GetToggles().empty());
}

TEST_F(WidgetsTest, SliderClampsAndRoundsWholeNumbers) {
    Element* e = Root()->AddChild("Slider");
    auto* slider = e->AddComponent<Slider>();
    std::vector<float> heard;
    // Attached before the limits are set, so the rise to the new minimum is recorded as the first
    // event.
    slider->onValueChanged = [&](float v) { heard.push_back(v); };
    slider->SetMinValue(1);
    slider->SetMaxValue(10);
    slider->SetWholeNumbers(true);
    EXPECT_EQ(slider->GetValue(), 1);  // raised to the new minimum

    struct Case {
        float input, expected;
    };
    // -5 and 42 are clamped to the ends of the range. The last case repeats the value the one
    // before it left behind, to show that no event follows.
    for (const Case c : {Case{3.4f, 3}, Case{3.6f, 4}, Case{-5, 1}, Case{42, 10}, Case{10, 10}}) {
        slider->SetValue(c.input);
        EXPECT_EQ(slider->GetValue(), c.expected) << c.input;
    }
    // The leading 1 comes from SetMinValue; raising the maximum and turning on whole numbers left
    // the value alone and added nothing.
    EXPECT_EQ(heard, (std::vector<float>{1, 3, 4, 1, 10}));  // no event when nothing changed
    EXPECT_EQ(slider->Describe(), "[Slider 10 1..10]");
    slider->SetMaxValue(6);
    // Lowering the maximum below the current value of 10 pulls the value down with it.
    EXPECT_EQ(slider->GetValue(), 6);
    slider->SetWholeNumbers(false);
    slider->SetValue(2.25f);
    EXPECT_EQ(slider->Describe(), "[Slider 2.25 1..6]");
}

TEST_F(WidgetsTest, SliderFollowsThePointerAcrossItsTrack) {
    Element* e = Root()->AddChild("Slider");
    e->GetRectTransform().SetFixed({0, 0}, {100, 0}, {900, 60}, {0, 0});
    auto* slider = e->AddComponent<Slider>();
    Element* fill = e->AddChild("Fill");
    slider->SetFillRect(fill);
    slider->SetMinValue(1);
    slider->SetMaxValue(10);
    slider->SetWholeNumbers(true);
    // The slider maps the pointer through its laid out rectangle, so the layout has to come before
    // the first event.
    scenes->Layout({1080, 1920});
    // The middle of a track from 100 to 1000, x = 550: 1 + 9 x 0.5 = 5.5.
    event.position = {100 + 900 * 0.5f, 30};
    slider->OnPointerDown(event);
    EXPECT_EQ(slider->GetValue(), 6);  // 5.5 rounds up
    // Far to the right of the track; a drag may leave the slider and then gives the nearest end.
    event.position = {5000, 30};
    slider->OnDrag(event);
    EXPECT_EQ(slider->GetValue(), 10);
    scenes->Layout({1080, 1920});
    // The fill is sized through its right anchor, which is the value's share of the range: (10 -
    // 1) / (10 - 1) = 1.
    EXPECT_FLOAT_EQ(fill->GetRectTransform().GetAnchorMax().x, 1.0f);
    slider->SetInteractable(false);
    // The left end would give 1 if the disabled slider still listened.
    event.position = {100, 30};
    slider->OnDrag(event);
    EXPECT_EQ(slider->GetValue(), 10);
}

TEST_F(WidgetsTest, DescribeTextsAndImages) {
    Element* e = Root()->AddChild("Label");
    auto* text = e->AddComponent<Text>();
    text->SetText("PLAY");
    text->SetColor(Color::FromColor32({0x32, 0x32, 0x32, 0xFF}));
    // The colour is written as red, green, blue and alpha in hexadecimal.
    EXPECT_EQ(text->Describe(), "[Text \"PLAY\" #323232FF]");
    text->SetText("Touch <color=aqua>here</color> \"now\"");
    EXPECT_EQ(text->GetDisplayText(), "Touch here \"now\"");
    // The description uses the text without its colour tags and puts a backslash before quotes, so
    // that the quoted part has a clear end.
    EXPECT_EQ(text->Describe(), "[Text \"Touch here \\\"now\\\"\" #323232FF]");
    auto* image = Root()->AddChild("Panel")->AddComponent<Image>();
    image->SetColor(Color::FromColor32({0xBF, 0x26, 0x3C, 0xFF}));
    EXPECT_EQ(image->Describe(), "[Image #BF263CFF]");
    EXPECT_TRUE(image->IsRaycastTarget());
    // Texts let taps through by default, so a label does not take them from the button beneath it.
    EXPECT_FALSE(text->IsRaycastTarget());
}

TEST_F(WidgetsTest, CanvasScalesTheReferenceLayoutToAnyOutput) {
    Element* e = Root()->AddChild("Canvas");
    auto* canvas = e->AddComponent<Canvas>();
    Element* child = e->AddChild("Full");
    child->GetRectTransform().SetStretch();
    struct Case {
        Vec2 output;
        Canvas::ScaleMode mode;
        float match;
        float expectedScale;
    };
    // At 2160 x 1920 the width ratio is 2160 / 1080 = 2 and the height ratio 1920 / 1920 = 1. Fit
    // takes the smaller one, a match of 0 the width, a match of 1 the height, and 0.5 their
    // geometric mean, the root of 2.
    const Case cases[] = {
        {{1080, 1920}, Canvas::ScaleMode::Fit, 0, 1.0f},
        {{540, 960}, Canvas::ScaleMode::Fit, 0, 0.5f},
        {{1920, 1080}, Canvas::ScaleMode::Fit, 0, 1080.0f / 1920.0f},  // landscape: height decides
        {{2160, 1920}, Canvas::ScaleMode::Fit, 0, 1.0f},
        {{2160, 1920}, Canvas::ScaleMode::MatchWidthOrHeight, 0, 2.0f},
        {{2160, 1920}, Canvas::ScaleMode::MatchWidthOrHeight, 1, 1.0f},
        {{2160, 1920}, Canvas::ScaleMode::MatchWidthOrHeight, 0.5f, std::sqrt(2.0f)},
    };
    // One canvas serves all the cases, so mode and match are set again each time before the
    // layout.
    for (const Case& c : cases) {
        SCOPED_TRACE(::zelvi::testing::CaseRow(cases, c));
        canvas->SetScaleMode(c.mode);
        canvas->SetMatchWidthOrHeight(c.match);
        scenes->Layout(c.output);
        EXPECT_NEAR(canvas->GetScaleFactor(), c.expectedScale, 1e-4f) << c.output.x << "x" << c.output.y;
        // The canvas covers the output, and its children see reference units.
        const Rect world = child->GetRectTransform().GetWorldRect();
        EXPECT_NEAR(world.w, c.output.x, 0.01f);
        EXPECT_NEAR(world.h, c.output.y, 0.01f);
        // The canvas is not held to 1080 units: at 2160 x 1920 with Fit the scale is 1 and the
        // child is 2160 units wide.
        EXPECT_NEAR(child->GetRectTransform().GetSize().x, c.output.x / c.expectedScale, 0.01f);
    }
}

TEST_F(WidgetsTest, ScreenDrawsCardsButtonsAndTextsHeadless) {
    auto renderer = Renderer::CreateForSurface(540, 960);
    ASSERT_NE(renderer, nullptr);
    Element* canvasElement = Root()->AddChild("Canvas");
    canvasElement->AddComponent<Canvas>();
    // Added before the card so that it is drawn beneath it.
    Element* bg = canvasElement->AddChild("Background");
    bg->GetRectTransform().SetStretch();
    bg->AddComponent<Image>()->SetColor(Color::FromColor32({0xBF, 0x26, 0x3C, 0xFF}));
    Element* card = canvasElement->AddChild("Card");
    card->GetRectTransform().SetStretch(60, 300, 60, 300);
    // No colour is set, so the card shows the default white that the pixel check expects.
    auto* cardImage = card->AddComponent<Image>();
    cardImage->SetCornerRadius(48);
    Element* title = card->AddChild("Title");
    title->GetRectTransform().SetStretch(40, 40, 40, 40);
    auto* text = title->AddComponent<Text>();
    text->SetText("I would rather spend a night in");
    text->SetFontSize(72);
    text->SetFontStyle(FontStyle::Display);
    text->SetAlignment(HorizontalAlign::Center, VerticalAlign::Middle);
    scenes->Layout({540, 960});
    // Drawing needs finished rectangles and a begun frame; the pixels are read only after Draw.
    renderer->BeginFrame(Color::Black());
    scenes->Draw(*renderer);
    // Scaled by one half: the card's white starts at x = 30, y = 150 with
    // rounded (background-coloured) corners.
    EXPECT_EQ(renderer->ReadPixel(5, 5), (Color32{0xBF, 0x26, 0x3C, 0xFF}));
    // The title starts at y = (300 + 40) / 2 = 170, so this point lies in the bare strip between
    // the card's edge at 150 and the text, where no letter can cover it.
    EXPECT_EQ(renderer->ReadPixel(270, 160), (Color32{255, 255, 255, 255}));
    // One pixel inside the card's rectangle but outside its rounding: the radius of 48 is 24
    // output pixels, so the background shows through.
    EXPECT_EQ(renderer->ReadPixel(31, 151), (Color32{0xBF, 0x26, 0x3C, 0xFF}));
    // The title wrapped to several lines inside the card.
    EXPECT_GE(text->GetLayout().GetLineCount(), 2);
    // In output pixels the card takes 30 from either side and the title another 20, which leaves
    // 440.
    EXPECT_LE(text->GetLayout().GetWidth(), (540 - 60 - 40) * 1.0f);
    renderer->SaveScreenshot("/tmp/zelvi-ui-card.png");
}

}  // namespace
}  // namespace engine
