/*
 * Covers three scene services: the drag threshold derived from screen density, the callback at the
 * end of an animation, and the panel fitted to the safe area. The threshold is checked first as a
 * pure calculation, then through a component that reads the platform's density and sets the
 * engine's input. That component also keeps a single instance that outlives scene changes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/scene/SceneManager.h"
#include "game/core/InterfaceSceneServices.h"

namespace zelvi {
namespace {

TEST(ClickCorrectorTest, DragThresholdFromDotsPerInch) {
    struct Case {
        float dpi;
        int pixels;
    };
    // The results fit the density divided by 35 with the fraction dropped: 480 / 35 is 13.7 and
    // gives 13, while 34.9 falls short of 1 and gives 0. Zero, negative, infinite and NaN
    // densities all give 0.
    const Case cases[] = {
        {420, 12},
        {160, 4},
        {0, 0},
        {420.9f, 12},
        {35, 1},
        {34.9f, 0},
        {480, 13},
        {640, 18},
        {-160, 0},
        {std::numeric_limits<float>::infinity(), 0},
        {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(ClickCorrector::ComputeDragThreshold(c.dpi), c.pixels) << c.dpi;
}

// Density and input settings are shared by the whole process, so the density is saved and put back
// and the input reset on both sides of each test.
class ClickCorrectorSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Input::ResetForTesting();
        savedDpi = engine::Platform::Current().GetScreenDpi();
    }
    void TearDown() override {
        engine::Platform::Current().SetScreenDpi(savedDpi);
        engine::Input::ResetForTesting();
    }
    float savedDpi = 0;
};

TEST_F(ClickCorrectorSceneTest, InitializeSetsTheEngineThresholdFromThePlatform) {
    engine::SceneManager scenes;
    auto* corrector =
        scenes.GetActiveScene().GetRoot()->AddChild("Corrector")->AddComponent<ClickCorrector>();
    engine::Platform::Current().SetScreenDpi(420);
    corrector->Initialize();
    EXPECT_EQ(engine::Input::GetDragThreshold(), 12);
    engine::Platform::Current().SetScreenDpi(160);
    corrector->Initialize();
    EXPECT_EQ(engine::Input::GetDragThreshold(), 4);
    // A density the platform does not know keeps the last threshold.
    engine::Platform::Current().SetScreenDpi(0);
    // The calculation gives 0 for this density, and that 0 must not replace the 4 already set.
    corrector->Initialize();
    EXPECT_EQ(engine::Input::GetDragThreshold(), 4);
}

TEST_F(ClickCorrectorSceneTest, UnknownDensityKeepsTheEngineDefault) {
    engine::SceneManager scenes;
    auto* corrector =
        scenes.GetActiveScene().GetRoot()->AddChild("Corrector")->AddComponent<ClickCorrector>();
    engine::Platform::Current().SetScreenDpi(0);
    corrector->Initialize();
    EXPECT_EQ(engine::Input::GetDragThreshold(), engine::Input::DEFAULT_DRAG_THRESHOLD);
}

TEST_F(ClickCorrectorSceneTest, OneInstanceSurvivesScenesAndASecondRemovesItself) {
    {
        // The inner block destroys the manager before the last check, which expects the instance
        // pointer to be cleared with it.
        engine::SceneManager scenes;
        scenes.Register("Next", [](engine::Scene& scene) {
            scene.GetRoot()->AddChild("Corrector")->AddComponent<ClickCorrector>();
        });
        auto* first =
            scenes.GetActiveScene().GetRoot()->AddChild("Corrector")->AddComponent<ClickCorrector>();
        // Adding the component is enough: it registers itself and moves its element under the
        // persistent root, out of reach of the scene change.
        EXPECT_EQ(ClickCorrector::Instance(), first);
        EXPECT_EQ(first->GetElement()->GetParent(), scenes.GetPersistentRoot());

        scenes.Load("Next");
        // The second corrector's element is gone once the frame has ended, so the checks come
        // after this call.
        scenes.EndOfFrame();
        EXPECT_EQ(ClickCorrector::Instance(), first);
        engine::Element* copy = scenes.GetActiveScene().Find("Corrector");
        EXPECT_EQ(copy, nullptr);  // destroyed, so no longer found
        EXPECT_EQ(scenes.GetActiveScene().GetRoot()->GetChildCount(), 0u);
    }
    EXPECT_EQ(ClickCorrector::Instance(), nullptr);
}

TEST(QuorvelAnimationControllerTest, FinishRunsTheActionWithItsElement) {
    engine::Element element("Fade");
    auto* controller = element.AddComponent<QuorvelAnimationController>();
    controller->OnAnimationFinished();  // nothing set: nothing happens
    engine::Element* seen = nullptr;
    int calls = 0;
    controller->InitializeAnimation([&](engine::Element* e) {
        seen = e;
        ++calls;
    });
    controller->OnAnimationFinished();
    EXPECT_EQ(seen, &element);
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace zelvi

namespace zelvi {
namespace {

TEST(SafeAreaCheckerTest, AnchorsThePanelToTheSafeAreaAsFractionsOfTheScreen) {
    engine::Element screen("Screen");
    engine::Element* panel = screen.AddChild("SafeAreaPanel");
    auto* checker = screen.AddComponent<SafeAreaChecker>();
    checker->safeAreaPanelRect = panel;
    // A 1080 × 2400 phone with an 80-pixel notch bar on top and 60 at the bottom.
    checker->ApplySafeArea({0, 80, 1080, 2260}, {1080, 2400});
    // The top anchor is 80 / 2400. The bottom one is (80 + 2260) / 2400 = 2340 / 2400, which
    // leaves the 60 pixels below.
    EXPECT_EQ(panel->GetRectTransform().GetAnchorMin(), (engine::Vec2{0, 80.0f / 2400}));
    EXPECT_EQ(panel->GetRectTransform().GetAnchorMax(), (engine::Vec2{1, 2340.0f / 2400}));
    EXPECT_EQ(checker->GetLastSafeArea(), (engine::Rect{0, 80, 1080, 2260}));

    // No output size yet: the area is remembered, the anchors stay.
    checker->ApplySafeArea({10, 10, 100, 100}, {0, 0});
    // A fraction of a zero-sized screen cannot be computed, so the anchors from the first call
    // must remain.
    EXPECT_EQ(panel->GetRectTransform().GetAnchorMin(), (engine::Vec2{0, 80.0f / 2400}));
    EXPECT_EQ(checker->GetLastSafeArea(), (engine::Rect{10, 10, 100, 100}));
}

}  // namespace
}  // namespace zelvi
