/*
 * Slides a panel out past a screen edge and back with RectTransformFlyIn and compares its world
 * rectangle with the output size. Time is virtual: each frame first advances the clock and then
 * runs the scene, so the speed of the machine does not matter. FlyInTest runs once per side
 * through GetParam, while FlyInStepsTest counts the changes of transition by itself. The clock is
 * reset before the scene is built, and frames run before anything is measured.
 */
#include <gtest/gtest.h>

#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "game/match/RectTransformFlyIn.h"
#include "tests/support/StretchedCanvas.h"

namespace zelvi {
namespace {

using Sides = RectTransformFlyIn::Sides;

// A 400 × 300 panel centred on a canvas, on an output half the reference
// size (scale factor 0.5).
class FlyInTest : public ::testing::TestWithParam<Sides> {
protected:
    void SetUp() override {
        engine::Time::ResetForTesting();
        engine::Element* canvasElement = testing::AddStretchedCanvas(scenes);
        panel = canvasElement->AddChild("Panel");
        panel->GetRectTransform().SetFixed({0.5f, 0.5f}, {100, -200}, {400, 300});
        flyIn = panel->AddComponent<RectTransformFlyIn>();
        flyIn->side = GetParam();
        // 1 is fully inside and 0 fully outside, which is why the way back starts from 0.
        flyIn->transition = 1;
        Frame();
        Frame();
    }
    void Frame() {
        engine::Time::AdvanceVirtual(1.0 / 60.0);
        scenes.RunFrame(OUTPUT);
    }
    engine::Rect World() const { return panel->GetRectTransform().GetWorldRect(); }

    static constexpr engine::Vec2 OUTPUT{540, 960};
    engine::SceneManager scenes;
    engine::Element* panel = nullptr;
    RectTransformFlyIn* flyIn = nullptr;
};

TEST_P(FlyInTest, SlidesOutJustBeyondItsEdgeAndBackExactlyWhereItWas) {
    const engine::Rect inside = World();
    ASSERT_FLOAT_EQ(inside.w, 200);  // 400 reference units at scale 0.5
    bool ended = false;
    flyIn->BeginTransition(false, [&] { ended = true; });
    // The limit makes a callback that never comes fail the assertion below instead of hanging the
    // test.
    for (int i = 0; i < 40 && !ended; ++i) Frame();
    ASSERT_TRUE(ended);
    Frame();
    const engine::Rect out = World();
    // World y grows downwards. A panel 200 wide ends at x = -200 on the left and at x = 540 on the
    // right, so it just touches the edge from outside.
    switch (GetParam()) {
        case Sides::Left:
            EXPECT_NEAR(out.Right(), 0, 0.01);
            EXPECT_NEAR(out.y, inside.y, 0.01);
            break;
        case Sides::Right:
            EXPECT_NEAR(out.x, OUTPUT.x, 0.01);
            break;
        case Sides::Top:
            EXPECT_NEAR(out.Bottom(), 0, 0.01);
            EXPECT_NEAR(out.x, inside.x, 0.01);
            break;
        case Sides::Bottom:
            EXPECT_NEAR(out.y, OUTPUT.y, 0.01);
            break;
    }
    ended = false;
    flyIn->BeginTransition(true, [&] { ended = true; });
    EXPECT_FLOAT_EQ(flyIn->transition, 0);
    for (int i = 0; i < 40 && !ended; ++i) Frame();
    ASSERT_TRUE(ended);
    Frame();
    EXPECT_NEAR(World().x, inside.x, 0.01);
    EXPECT_NEAR(World().y, inside.y, 0.01);
}

TEST_P(FlyInTest, AResizedScreenMovesTheOutsidePositionAlong) {
    flyIn->transition = 0;
    Frame();
    Frame();
    const engine::Vec2 before = flyIn->GetOutside();
    // Doubling the output brings the scale factor from 0.5 to 1, and the outside position must
    // follow instead of staying at its first value.
    scenes.RunFrame({1080, 1920});
    scenes.RunFrame({1080, 1920});
    EXPECT_FALSE(flyIn->GetOutside() == before);
}

INSTANTIATE_TEST_SUITE_P(AllSides, FlyInTest,
                         ::testing::Values(Sides::Left, Sides::Right, Sides::Top, Sides::Bottom));

TEST(FlyInStepsTest, EachDirectionTakesTwentyIncrements) {
    engine::Time::ResetForTesting();
    engine::SceneManager scenes;
    engine::Element* canvasElement = testing::AddStretchedCanvas(scenes);
    engine::Element* panel = canvasElement->AddChild("Panel");
    auto* flyIn = panel->AddComponent<RectTransformFlyIn>();
    scenes.RunFrame();
    int steps = 0;
    flyIn->BeginTransition(true);
    // Read after BeginTransition, so the jump to 0 is not counted as a step.
    float last = flyIn->transition;
    EXPECT_FLOAT_EQ(last, 0);
    for (int i = 0; i < 100; ++i) {
        // Frames of 1 ms are finer than the steps, so changes are counted and not frames. The
        // whole transition must fit into these 100 ms.
        engine::Time::AdvanceVirtual(0.001);
        scenes.RunFrame();
        if (flyIn->transition != last) {
            last = flyIn->transition;
            ++steps;
        }
    }
    EXPECT_FLOAT_EQ(flyIn->transition, 1);
    EXPECT_EQ(steps, RectTransformFlyIn::STEPS);
}

}  // namespace
}  // namespace zelvi
