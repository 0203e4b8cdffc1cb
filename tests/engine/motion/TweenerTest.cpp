/*
 * Plays tweens on a virtual clock and checks which values they apply, when they end and what they
 * leave awake. Recorded writes values and counts into the fixture, and Frame moves the clock and
 * runs the scene. Some tests watch the scheduler and the dirty flag, to see that a held or
 * finished motion asks for no frames. Others send taps through Input to see whether the layer or
 * the button below gets them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/motion/Tweener.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "tests/support/StretchedCanvas.h"

namespace engine {
namespace {

// A button under a full-screen layer that plays the tweens, as a screen
// puts its motion above its content.
class TweenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::ResetForTesting();
        Input::ResetForTesting();
        Element* canvas = zelvi::testing::AddStretchedCanvas(scenes);
        Element* below = canvas->AddChild("Button");
        below->GetRectTransform().SetStretch();
        below->AddComponent<Image>();
        button = below->AddComponent<Button>();
        button->onClick = [this] { ++clicks; };
        // Added after the button, so it lies on top of it and is the first to be hit by a tap.
        Element* layer = canvas->AddChild("Motion");
        layer->GetRectTransform().SetStretch();
        tweener = layer->AddComponent<Tweener>();
        Frame();
    }
    // The time scale is global, and several tests change it.
    void TearDown() override { Time::SetTimeScale(1); }
    void Frame(double dt = 1.0 / 60.0) {
        Input::BeginFrame();
        Time::AdvanceVirtual(dt);
        scenes.RunFrame({540, 960});
    }
    void Tap() {
        // Repeats the steps of Frame instead of calling it, because the press and release have to
        // fall between BeginFrame and the run of the scene.
        Input::BeginFrame();
        Input::SetPointerIsTouch(1, true);
        Input::PointerDown({270, 480}, 1);
        Input::PointerUp({270, 480}, 1);
        Time::AdvanceVirtual(1.0 / 60.0);
        scenes.RunFrame({540, 960});
    }
    // A tween that writes down what it hears.
    Tween Recorded(float duration, float delay = 0) {
        return {.delay = delay,
                .duration = duration,
                .ease = Ease::Linear,
                .apply = [this](float p) { values.push_back(p); },
                .onStart = [this] { ++starts; },
                .onEnd = [this] { ++ends; }};
    }

    SceneManager scenes;
    Button* button = nullptr;
    Tweener* tweener = nullptr;
    std::vector<float> values;
    int starts = 0, ends = 0, clicks = 0;
};

TEST_F(TweenerTest, ATweenEndsExactlyAtItsEndOnceWhateverTheTimeScaleOrWhenFinished) {
    struct Case {
        const char* name;
        float timeScale;
        bool finish;
        double realSeconds;  // frames of real time it is given
    };
    // Both timed rows allow a little more than the tween's half second: 0.55 at scale 1, and 0.055
    // times 10 at scale 10.
    const Case cases[] = {{"time scale 1", 1, false, 0.55},
                          {"time scale 10", 10, false, 0.055},
                          {"finished at once", 1, true, 0.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        values.clear();
        starts = ends = 0;
        Time::SetTimeScale(c.timeScale);
        tweener->Play(Recorded(0.5f));
        ASSERT_FALSE(values.empty());
        EXPECT_EQ(values.front(), 0.0f) << "the start is applied at once";
        if (c.finish) tweener->FinishAll();
        // At scale 10 this makes four frames, at t 0, 0.017, 0.033 and 0.05, which is 0.67 scaled
        // seconds.
        for (double t = 0; t < c.realSeconds; t += 1.0 / 60.0) Frame();
        // One frame beyond the end, so that an end reported twice would show in the counts below.
        Frame();
        EXPECT_FALSE(tweener->IsPlaying());
        EXPECT_EQ(values.back(), 1.0f);
        EXPECT_EQ(ends, 1);
        EXPECT_EQ(starts, 1);
        for (float v : values) EXPECT_LE(v, 1.0f);
    }
}

TEST_F(TweenerTest, MidwayItHasMovedInProportionToTheScaledClock) {
    Time::SetTimeScale(10);
    tweener->Play(Recorded(1.0f));
    for (int i = 0; i < 3; ++i) Frame(0.01);  // 0.3 scaled seconds
    EXPECT_TRUE(tweener->IsPlaying());
    // The ease is linear, so the value is the share of the duration that has passed: 0.3 of 1
    // second, with 0.7 left.
    EXPECT_NEAR(values.back(), 0.3f, 1e-3);
    EXPECT_NEAR(tweener->GetSecondsLeft(), 0.7f, 1e-3);
}

TEST_F(TweenerTest, AtTimeScaleZeroItHoldsAndLetsTheLoopSleep) {
    tweener->Play(Recorded(0.5f));
    Frame();
    Time::SetTimeScale(0);
    Frame();
    // Read after a frame at scale 0, so it is the value that the next thirty frames must not
    // change.
    const float held = values.back();
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_EQ(values.back(), held);
    EXPECT_TRUE(tweener->IsPlaying());
    EXPECT_FALSE(TaskScheduler::SecondsUntilNextWake().has_value())
        << "nothing that time alone ends: the loop may block on input";
    Time::SetTimeScale(1);
    // Forty frames are 0.67 seconds, more than the whole tween needs.
    for (int i = 0; i < 40; ++i) Frame();
    EXPECT_EQ(values.back(), 1.0f);
}

TEST_F(TweenerTest, OnceEverythingHasEndedNothingAsksForAFrameOrARedraw) {
    tweener->Play(Recorded(0.2f));
    EXPECT_TRUE(TaskScheduler::SecondsUntilNextWake().has_value());
    for (int i = 0; i < 20; ++i) Frame();
    ASSERT_FALSE(tweener->IsPlaying());
    // Lets the end of the tween settle before the flag is cleared; the two frames after that must
    // not set it again.
    Frame();
    SceneManager::ClearDirty();
    Frame();
    Frame();
    EXPECT_FALSE(TaskScheduler::SecondsUntilNextWake().has_value());
    EXPECT_FALSE(Time::IsFrameRequested());
    EXPECT_FALSE(SceneManager::IsDirty());
}

TEST_F(TweenerTest, ADelayedTweenHoldsItsStartAndOneFinishedBeforeItsDelayNeverStarts) {
    tweener->Play(Recorded(0.2f, 0.5f));
    // The start value is applied as soon as the tween is played, although onStart waits for the
    // delay to pass.
    EXPECT_EQ(values, std::vector<float>{0.0f});
    for (int i = 0; i < 20; ++i) Frame();  // a third of a second: still waiting
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(values.back(), 0.0f);
    // While it waits, the loop may sleep until the delay is over.
    const std::optional<double> wake = TaskScheduler::SecondsUntilNextWake();
    ASSERT_TRUE(wake.has_value());
    // Of the 0.5 second delay about 0.17 is left after twenty frames, so the wake has to lie
    // further off than 0.1.
    EXPECT_GT(*wake, 0.1);
    // Goes straight to the end: the last value is applied and onEnd runs, but onStart is left out.
    tweener->FinishAll();
    EXPECT_EQ(values.back(), 1.0f);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(starts, 0) << "a sound of its start would play for nothing";
}

TEST_F(TweenerTest, FinishingAlsoFinishesWhatTheEndsStart) {
    int second = 0;
    // The second tween is played from inside the first one's onEnd, so FinishAll has to take in
    // tweens added while it works. The comparison turns into 1 only if the last value applied is
    // exactly 1; the start value sets it to 0.
    tweener->Play({.duration = 1.0f, .onEnd = [this, &second] {
                       tweener->Play({.duration = 1.0f, .apply = [&second](float p) { second = p == 1.0f; }});
                   }});
    tweener->FinishAll();
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(tweener->IsPlaying());
}

TEST_F(TweenerTest, ATapFinishesTheMotionAndGoesNoFurtherThenTapsReachWhatLiesBelow) {
    tweener->Play(Recorded(1.0f));
    Frame();
    Tap();
    EXPECT_FALSE(tweener->IsPlaying());
    EXPECT_EQ(values.back(), 1.0f);
    EXPECT_EQ(clicks, 0) << "the tap that ends the motion is not a press of the button";
    // Nothing is playing any more, so the same tap now falls through the layer to the button.
    Tap();
    EXPECT_EQ(clicks, 1);
}

TEST_F(TweenerTest, WithoutFinishOnTapTapsPassThroughAndTheMotionGoesOn) {
    tweener->finishOnTap = false;
    tweener->Play(Recorded(1.0f));
    Frame();
    Tap();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(tweener->IsPlaying());
}

}  // namespace
}  // namespace engine
