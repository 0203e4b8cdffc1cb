/*
 * Checks how anchors, offsets, pivot and scale become rectangles, and when a change asks for a
 * redraw. Some tests call Compute directly with a parent rectangle, others run a whole layout
 * through SceneManager. The dirty flag is static and shared by the whole program, so tests that
 * read it clear it first.
 */
#include <gtest/gtest.h>

#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneManager.h"

namespace engine {
namespace {

// Each edge is the parent's size times the anchor, plus the offset. With margins {10, 20} and
// {-30, -40} the edges are 10 and 970 across and 20 and 1960 down, which gives the size 960 x
// 1940.
struct RectCase {
    const char* name;
    Vec2 anchorMin, anchorMax, offsetMin, offsetMax;
    Rect expected;  // in a 1000 x 2000 parent at the origin
};

class RectCases : public ::testing::TestWithParam<RectCase> {};

TEST_P(RectCases, LocalRectFollowsAnchorsAndOffsets) {
    const RectCase& c = GetParam();
    RectTransform rt;
    rt.SetAnchors(c.anchorMin, c.anchorMax);
    rt.SetOffsets(c.offsetMin, c.offsetMax);
    // With the parent at the origin and a scale of 1, local and world rectangles must be equal, so
    // one expected value serves both.
    rt.Compute({0, 0, 1000, 2000}, {1, 1}, {0, 0});
    EXPECT_EQ(rt.GetLocalRect(), c.expected) << c.name;
    EXPECT_EQ(rt.GetWorldRect(), c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, RectCases,
    ::testing::Values(
        RectCase{"stretch", {0, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0, 1000, 2000}},
        RectCase{"stretch with margins", {0, 0}, {1, 1}, {10, 20}, {-30, -40}, {10, 20, 960, 1940}},
        RectCase{"centred box", {0.5f, 0.5f}, {0.5f, 0.5f}, {-50, -25}, {50, 25}, {450, 975, 100, 50}},
        RectCase{"top band", {0, 0}, {1, 0}, {0, 0}, {0, 200}, {0, 0, 1000, 200}},
        RectCase{"bottom-right corner", {1, 1}, {1, 1}, {-100, -100}, {0, 0}, {900, 1900, 100, 100}}),
    [](const auto& row) {
        // GoogleTest does not accept spaces or hyphens in parameter names, so "top band" becomes
        // "top_band". The names must stay unique after this replacement.
        std::string n = row.param.name;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST(RectTransformTest, AnchoredPositionAndSizeDeltaEditTheSameOffsets) {
    RectTransform rt;
    rt.SetAnchors({0.5f, 0}, {0.5f, 0});
    rt.SetPivot({0.5f, 0});
    rt.SetSizeDelta({600, 120});
    rt.SetAnchoredPosition({0, 40});
    // The anchored position places the pivot. At pivot x 0.5 a width of 600 spreads from -300 to
    // 300, and at pivot y 0 the height of 120 runs from 40 to 160.
    EXPECT_EQ(rt.GetOffsetMin(), (Vec2{-300, 40}));
    EXPECT_EQ(rt.GetOffsetMax(), (Vec2{300, 160}));
    EXPECT_EQ(rt.GetSizeDelta(), (Vec2{600, 120}));
    EXPECT_EQ(rt.GetAnchoredPosition(), (Vec2{0, 40}));
    RectTransform fixed;
    fixed.SetFixed({0.5f, 0}, {0, 40}, {600, 120}, {0.5f, 0});
    fixed.Compute({0, 0, 1080, 1920}, {1, 1}, {0, 0});
    rt.Compute({0, 0, 1080, 1920}, {1, 1}, {0, 0});
    EXPECT_EQ(fixed.GetLocalRect(), rt.GetLocalRect());
    // The anchor lies at 0.5 * 1080 = 540, so the left edge is 540 - 300 = 240.
    EXPECT_EQ(rt.GetLocalRect(), (Rect{240, 40, 600, 120}));
}

TEST(RectTransformTest, ScaleActsAroundThePivotAndMultipliesDownTheTree) {
    SceneManager scenes;
    Element* canvas = scenes.GetActiveScene().GetRoot()->AddChild("Canvas");
    // A canvas-like parent: 1080 x 1920 reference units shown at half size.
    canvas->GetRectTransform().SetAnchors({0, 0}, {0, 0});
    canvas->GetRectTransform().SetPivot({0, 0});
    canvas->GetRectTransform().SetOffsets({0, 0}, {1080, 1920});
    canvas->GetRectTransform().SetScale(0.5f);
    Element* box = canvas->AddChild("Box");
    box->GetRectTransform().SetFixed({0, 0}, {100, 100}, {200, 100}, {0.5f, 0.5f});
    box->GetRectTransform().SetScale(2.0f);
    scenes.Layout({540, 960});
    EXPECT_EQ(canvas->GetRectTransform().GetWorldRect(), (Rect{0, 0, 540, 960}));
    // Local 0..200 x 50..150 around the pivot (100, 100), doubled, then halved.
    EXPECT_EQ(box->GetRectTransform().GetLocalRect(), (Rect{0, 50, 200, 100}));
    // The pivot lands at (50, 50) and the scales multiply to 0.5 * 2 = 1, so the left edge is 50 -
    // 100 = -50 and the top edge 50 - 50 = 0.
    EXPECT_EQ(box->GetRectTransform().GetWorldRect(), (Rect{-50, 0, 200, 100}));
    EXPECT_EQ(box->GetRectTransform().GetWorldScale(), (Vec2{1, 1}));
    // The pivot is the fixed point of the box's own scale, so only the canvas scale moves it, from
    // 100 to 50.
    Vec2 world = box->GetRectTransform().LocalToWorld({100, 100});
    EXPECT_EQ(world, (Vec2{50, 50}));
    EXPECT_EQ(box->GetRectTransform().WorldToLocal(world), (Vec2{100, 100}));
}

TEST(RectTransformTest, LayoutMarksTheFrameDirtyOnlyWhenSomethingMoved) {
    SceneManager scenes;
    Element* e = scenes.GetActiveScene().GetRoot()->AddChild("E");
    e->GetRectTransform().SetStretch(10, 10, 10, 10);
    scenes.Layout({100, 100});
    // The first layout gives the element its rectangle and so counts as a move. Clearing the flag
    // here leaves only the effect of the repeated layout.
    SceneManager::ClearDirty();
    scenes.Layout({100, 100});
    EXPECT_FALSE(SceneManager::IsDirty());
    scenes.Layout({50, 50});
    EXPECT_TRUE(SceneManager::IsDirty());
    EXPECT_EQ(e->GetRectTransform().GetWorldRect(), (Rect{10, 10, 30, 30}));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(RectTransformTest, SettingTheSameValuesAsksForNoRedraw) {
    RectTransform rt;
    rt.SetStretch(1, 2, 3, 4);
    rt.SetScale(2.0f);
    SceneManager::ClearDirty();
    rt.SetStretch(1, 2, 3, 4);
    rt.SetScale(2.0f);
    // Position is derived from the offsets, so writing back what was read must reproduce exactly
    // the same offsets.
    rt.SetPivot(rt.GetPivot());
    rt.SetAnchoredPosition(rt.GetAnchoredPosition());
    EXPECT_FALSE(SceneManager::IsDirty());
    // Stretching with positive margins yields a negative size delta, so this is a real change.
    rt.SetSizeDelta({10, 10});
    EXPECT_TRUE(SceneManager::IsDirty());
}

}  // namespace
}  // namespace engine
