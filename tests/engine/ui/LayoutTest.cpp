/*
 * Checks the rectangles that layout groups, size fitters and scroll views compute, without input
 * routing or rendering. Tests build elements under the scene root, call Layout() to resolve them
 * for a 1080 x 1920 output, and compare local rectangles with sums worked out by hand; changed
 * settings are checked after another Layout(). There is no Canvas here, so one unit is one output
 * pixel. ScrollTest extends the fixture with a ready scroll view and calls the drag, wheel and
 * update handlers directly, moving the virtual clock itself where speed matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

class LayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::ResetForTesting();
        scenes = std::make_unique<SceneManager>();
    }
    void TearDown() override { scenes.reset(); }
    Element* Root() { return scenes->GetActiveScene().GetRoot(); }
    // Makes a child at its parent's top left corner with a fixed size. A group that controls a
    // dimension overwrites it, so the given size only counts in the directions the group leaves
    // alone.
    Element* Box(Element* parent, Vec2 size) {
        Element* e = parent->AddChild("Box");
        e->GetRectTransform().SetFixed({0, 0}, {0, 0}, size, {0, 0});
        return e;
    }
    void Layout() { scenes->Layout({1080, 1920}); }
    // The rectangle relative to the parent, with y growing downwards, so expected values need no
    // offsets from further up the tree.
    static Rect LocalOf(Element* e) { return e->GetRectTransform().GetLocalRect(); }

    std::unique_ptr<SceneManager> scenes;
};

TEST_F(LayoutTest, VerticalGroupStacksChildrenWithPaddingAndSpacing) {
    Element* list = Box(Root(), {600, 1000});
    auto* group = list->AddComponent<VerticalLayoutGroup>();
    // Padding is given as left, right, top, bottom: x = 10, width 600 - 10 - 20 = 570, and the
    // first child starts at y = 30.
    group->SetPadding({10, 20, 30, 40});
    group->SetSpacing(5);
    group->SetChildControlHeight(false);
    Element* a = Box(list, {100, 50});
    // The height of 999 is deliberately large: if the inactive child were counted, the next one
    // would land far below y = 85, which is 30 + 50 + 5.
    Element* hidden = Box(list, {100, 999});
    hidden->SetActive(false);
    Element* b = Box(list, {100, 70});
    Layout();
    EXPECT_EQ(LocalOf(a), (Rect{10, 30, 570, 50}));  // full width: force expand
    EXPECT_EQ(LocalOf(b), (Rect{10, 85, 570, 70}));  // the inactive one takes no room
    EXPECT_FLOAT_EQ(group->GetPreferredHeight(600), 30 + 50 + 5 + 70 + 40);

    // Without width control the children keep their width and follow the
    // alignment; the block sits in the middle of the free height.
    group->SetChildControlWidth(false);
    group->SetChildAlignment(TextAnchor::MiddleRight);
    // The first layout stretched this child to 570, and a group without width control keeps
    // whatever width it finds, so the 100 has to be restored.
    a->GetRectTransform().SetOffsets({0, 0}, {100, 50});  // its own width again
    Layout();
    // The block is 50 + 5 + 70 = 125 high in an inner height of 930, so it starts at 30 + 805 / 2
    // = 432.5.
    const float blockTop = 30 + (1000 - 30 - 40 - 125) / 2.0f;
    // Right alignment puts x at 600 - 20 - 100 = 480, just inside the right padding.
    EXPECT_EQ(LocalOf(a), (Rect{600 - 20 - 100, blockTop, 100, 50}));
}

TEST_F(LayoutTest, HorizontalGroupSharesFreeRoomAndSkipsIgnoredChildren) {
    Element* row = Box(Root(), {1000, 200});
    auto* group = row->AddComponent<HorizontalLayoutGroup>();
    group->SetPadding({20, 20, 10, 10});
    group->SetSpacing(10);
    group->SetChildAlignment(TextAnchor::MiddleCenter);
    group->SetChildControlHeight(false);
    Element* a = Box(row, {100, 50});
    a->AddComponent<LayoutElement>()->SetPreferredWidth(200);
    // Placed between the two laid out children, so that an extra gap or an extra share of the
    // width would shift the second one.
    Element* floating = Box(row, {30, 30});
    floating->AddComponent<LayoutElement>()->SetIgnoreLayout(true);
    Element* b = Box(row, {100, 80});
    b->AddComponent<LayoutElement>()->SetPreferredWidth(300);
    // Controlled widths expand: the 450 units left over are shared.
    Layout();
    // Inner width 960 less one gap of 10 and the preferred 200 + 300 leaves 450, or 225 for each
    // of the two. The widths become 425 and 525, and the second child ends at 20 + 425 + 10 + 525
    // = 980, where the right padding begins.
    const float share = (1000 - 40 - 10 - 500) / 2.0f;
    // The height is not controlled, so the child keeps its 50 and is centred in the inner height
    // of 180, at y = 75.
    EXPECT_EQ(LocalOf(a), (Rect{20, 10 + (180 - 50) / 2.0f, 200 + share, 50}));
    EXPECT_EQ(LocalOf(b), (Rect{20 + 200 + share + 10, 10 + (180 - 80) / 2.0f, 300 + share, 80}));
    EXPECT_EQ(LocalOf(floating), (Rect{0, 0, 30, 30}));  // left where it was
    // Without expansion the block of preferred widths is centred.
    group->SetChildForceExpandWidth(false);
    Layout();
    // The block is 200 + 10 + 300 = 510 wide; half of the 450 left over goes before it, so x is
    // 245.
    EXPECT_FLOAT_EQ(LocalOf(a).x, 20 + (960 - 510) / 2.0f);
    EXPECT_FLOAT_EQ(LocalOf(a).w, 200);
    EXPECT_FLOAT_EQ(group->GetPreferredWidth(), 40 + 200 + 10 + 300);
}

TEST_F(LayoutTest, ContentSizeFitterGrowsTheContentWithItsRows) {
    // Starts only 10 high, so the 430 expected later can only come from the fitter.
    Element* content = Box(Root(), {800, 10});
    auto* group = content->AddComponent<VerticalLayoutGroup>();
    group->SetChildControlHeight(false);
    group->SetSpacing(10);
    content->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    for (int i = 0; i < 4; ++i) Box(content, {800, 100});
    Layout();
    EXPECT_FLOAT_EQ(content->GetRectTransform().GetSize().y, 4 * 100 + 3 * 10);
    // Three rows and three gaps lie above the last row: 3 x (100 + 10) = 330.
    EXPECT_FLOAT_EQ(LocalOf(content->GetChild(3)).y, 330);
}

TEST_F(LayoutTest, TextsReportTheirWrappedHeight) {
    Element* column = Box(Root(), {400, 1000});
    auto* group = column->AddComponent<VerticalLayoutGroup>();
    // Not made with Box: the group controls both dimensions here, so the label's height comes from
    // its text.
    Element* label = column->AddChild("Label");
    auto* text = label->AddComponent<Text>();
    text->SetFontSize(40);
    text->SetText("short");
    Layout();
    const float oneLine = LocalOf(label).h;
    // A line is higher than the font size, so the exact height depends on the font and only a
    // lower bound is checked.
    EXPECT_GT(oneLine, 40);
    text->SetText("a much longer label that cannot possibly fit on a single line of this column");
    Layout();
    // More than two and a half times the height of one line means the text wrapped to at least
    // three.
    EXPECT_GT(LocalOf(label).h, 2.5f * oneLine);
    EXPECT_FLOAT_EQ(LocalOf(label).w, 400);
    (void)group;
}

TEST_F(LayoutTest, GridFillsRowsFromTheTopLeft) {
    Element* grid = Box(Root(), {1000, 1000});
    auto* g = grid->AddComponent<GridLayoutGroup>();
    g->SetCellSize({300, 200});
    g->SetSpacing({20, 10});
    g->SetPadding({10, 10, 10, 10});
    for (int i = 0; i < 7; ++i) Box(grid, {1, 1});
    Layout();
    // Takes the width inside the padding: three columns need 3 x 300 + 2 x 20 = 940 and fit into
    // 980, four would need 1260.
    EXPECT_EQ(g->GetColumnCount(7, 980), 3);
    EXPECT_EQ(LocalOf(grid->GetChild(0)), (Rect{10, 10, 300, 200}));
    // Index 4 is row 1, column 1: x = 10 + 320 and y = 10 + 210. The children's own size of 1 x 1
    // is replaced by the cell size.
    EXPECT_EQ(LocalOf(grid->GetChild(4)), (Rect{330, 220, 300, 200}));
    EXPECT_EQ(LocalOf(grid->GetChild(6)), (Rect{10, 430, 300, 200}));
    // Unlike GetColumnCount this takes the full width, padding included. Seven cells in three
    // columns make three rows, 640 high in total.
    EXPECT_FLOAT_EQ(g->GetPreferredHeight(1000), 10 + 3 * 200 + 2 * 10 + 10);
    g->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount, 2);
    Layout();
    // With two columns index 3 moves to row 1, column 1, the place index 4 had before; with three
    // columns it began the second row at x = 10.
    EXPECT_EQ(LocalOf(grid->GetChild(3)), (Rect{330, 220, 300, 200}));
}

// Adds a view of 800 x 1000 with content 3000 high, which leaves 2000 units to scroll. The
// expected values below divide by that range.
class ScrollTest : public LayoutTest {
protected:
    void SetUp() override {
        // Creates the scene manager that Root() and Layout() use, so it has to come first.
        LayoutTest::SetUp();
        Element* view = Box(Root(), {800, 1000});
        scroll = view->AddComponent<ScrollRect>();
        content = view->AddChild("Content");
        content->GetRectTransform().SetAnchors({0, 0}, {1, 0});
        content->GetRectTransform().SetPivot({0.5f, 0});
        content->GetRectTransform().SetOffsets({0, 0}, {0, 3000});
        scroll->SetContent(content);
        // Off by default here so that content stays where a drag leaves it; the flick test turns
        // it on again.
        scroll->SetInertia(false);
        // The scroll range comes from the sizes of view and content, so both are resolved before a
        // test sets or reads a position.
        Layout();
    }
    ScrollRect* scroll = nullptr;
    Element* content = nullptr;
};

TEST_F(ScrollTest, NormalizedPositionIsOneAtTheTopAndZeroAtTheBottom) {
    EXPECT_FLOAT_EQ(scroll->GetVerticalNormalizedPosition(), 1);
    EXPECT_EQ(scroll->Describe(), "[ScrollRect 1.00]");
    scroll->SetVerticalNormalizedPosition(0);
    Layout();
    EXPECT_FLOAT_EQ(content->GetRectTransform().GetWorldRect().Bottom(), 1000);
    scroll->SetVerticalNormalizedPosition(0.25f);
    // The anchored position goes negative as the content moves up: 0.25 means three quarters of
    // the 2000 units are scrolled, so y = -1500. It is already in place without another layout.
    EXPECT_FLOAT_EQ(content->GetRectTransform().GetAnchoredPosition().y, -0.75f * 2000);
    EXPECT_EQ(scroll->Describe(), "[ScrollRect 0.25]");
    // Values outside 0 to 1 are clamped.
    scroll->SetVerticalNormalizedPosition(7);
    EXPECT_FLOAT_EQ(scroll->GetVerticalNormalizedPosition(), 1);
}

TEST_F(ScrollTest, DragAndWheelMoveTheContentWithinItsEnds) {
    PointerEventData e;
    e.pressPosition = {400, 800};
    e.position = {400, 780};  // past the drag threshold
    scroll->OnBeginDrag(e);
    e.position = {400, 300};  // finger up by 500: content follows
    scroll->OnDrag(e);
    // The distance counts from the press at y = 800 and not from 780, where the drag began: 500 of
    // 2000 gives 0.75, whereas 480 would give 0.76.
    EXPECT_FLOAT_EQ(scroll->GetVerticalNormalizedPosition(), 1 - 500.0f / 2000);
    e.position = {400, -5000};
    // 5800 units above the press is far beyond the range, so the content stops at its end.
    scroll->OnDrag(e);
    EXPECT_FLOAT_EQ(scroll->GetVerticalNormalizedPosition(), 0);
    scroll->OnEndDrag(e);
    e.scrollDelta = {0, 2};  // wheel away from the user: back up two lines
    scroll->OnScroll(e);
    EXPECT_FLOAT_EQ(-content->GetRectTransform().GetAnchoredPosition().y,
                    2000 - 2 * scroll->GetScrollSensitivity());
}

TEST_F(ScrollTest, ShrinkingContentPullsTheScrollBackAndShortContentStaysAtTheTop) {
    scroll->SetVerticalNormalizedPosition(0);
    // Top stays at -2000 while the height becomes 1500. Only 500 units can be scrolled now, so the
    // layout has to bring the offset back from 2000 to 500.
    content->GetRectTransform().SetOffsets({0, -2000}, {0, -2000 + 1500});
    Layout();
    EXPECT_FLOAT_EQ(-content->GetRectTransform().GetAnchoredPosition().y, 500);
    // Content of 400 is shorter than the view, so there is nothing to scroll; the position reads
    // as 1, not as a division by a range of zero or less.
    content->GetRectTransform().SetOffsets({0, 0}, {0, 400});
    Layout();
    EXPECT_FLOAT_EQ(scroll->GetVerticalNormalizedPosition(), 1);
    EXPECT_FLOAT_EQ(content->GetRectTransform().GetAnchoredPosition().y, 0);
}

TEST_F(ScrollTest, AFlickGlidesOnSlowingDownUntilItRests) {
    scroll->SetInertia(true);
    // Starts the clock before the drag, so that the first move already has a time step to derive a
    // speed from.
    Time::BeginFrame();
    PointerEventData e;
    e.pressPosition = e.position = {400, 900};
    scroll->OnBeginDrag(e);
    // 40 units per 1/60 s upwards: a quick flick.
    for (int i = 1; i <= 5; ++i) {
        Time::AdvanceVirtual(1.0 / 60);
        Time::BeginFrame();
        e.position = {400, 900.0f - 40 * i};
        scroll->OnDrag(e);
    }
    scroll->OnEndDrag(e);
    const float released = -content->GetRectTransform().GetAnchoredPosition().y;
    EXPECT_FLOAT_EQ(released, 200);
    // 40 units in 1/60 s is 2400 per second; the loose bound leaves room for how the speed is
    // averaged.
    EXPECT_GT(scroll->GetVelocity().y, 1000);
    std::vector<float> positions;
    // 600 frames are ten seconds, long enough for the glide to end. OnUpdate is called by hand
    // because no scene frame runs here.
    for (int frame = 0; frame < 600; ++frame) {
        Time::AdvanceVirtual(1.0 / 60);
        Time::BeginFrame();
        scroll->OnUpdate();
        positions.push_back(-content->GetRectTransform().GetAnchoredPosition().y);
    }
    EXPECT_GT(positions[0], released);
    // Each step shorter than the one before until it rests.
    EXPECT_LT(positions[20] - positions[19], positions[1] - positions[0]);
    // Exactly zero, not merely small: the glide has to end instead of creeping on.
    EXPECT_EQ(scroll->GetVelocity().y, 0);
    EXPECT_LE(positions.back(), 2000);
    // Without inertia it stops where the finger left it.
    scroll->SetInertia(false);
    scroll->SetVerticalNormalizedPosition(1);
    // The event still carries the press at y = 900 from the flick, so the move to 800 below
    // scrolls by 100 units.
    scroll->OnBeginDrag(e);
    e.position = {400, 800};
    Time::AdvanceVirtual(1.0 / 60);
    Time::BeginFrame();
    scroll->OnDrag(e);
    scroll->OnEndDrag(e);
    const float left = scroll->GetVerticalNormalizedPosition();
    Time::AdvanceVirtual(1.0 / 60);
    Time::BeginFrame();
    scroll->OnUpdate();
    // Compared exactly, since an update without inertia must not move the content at all.
    EXPECT_EQ(scroll->GetVerticalNormalizedPosition(), left);
}

TEST_F(ScrollTest, ScrollViewGetsAClippingMask) {
    // The fixture never adds a mask, so the scroll rect has to bring its own.
    EXPECT_NE(scroll->GetElement()->GetComponent<RectMask>(), nullptr);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Repeats the end positions with the pivot in the middle of the content. It uses no fixture and
// keeps its own scene manager, which must outlive the elements used below.
TEST(ScrollPivotTest, ContentWithACentredPivotScrollsTheSame) {
    SceneManager scenes;
    Element* view = scenes.GetActiveScene().GetRoot()->AddChild("View");
    view->GetRectTransform().SetFixed({0, 0}, {0, 0}, {800, 1000}, {0, 0});
    auto* scroll = view->AddComponent<ScrollRect>();
    Element* content = view->AddChild("Content");
    content->GetRectTransform().SetAnchors({0, 0}, {1, 0});
    content->GetRectTransform().SetOffsets({0, 0}, {0, 3000});
    // Set after the offsets: changing the pivot must not resize the content, which the last check
    // confirms with the height of 3000.
    content->GetRectTransform().SetPivot({0.5f, 0.5f});
    scroll->SetContent(content);
    scenes.Layout({1080, 1920});
    EXPECT_FLOAT_EQ(scroll->GetVerticalNormalizedPosition(), 1);
    scroll->SetVerticalNormalizedPosition(0);
    scenes.Layout({1080, 1920});
    // Checked through the world rectangle because that, unlike the anchored position, says where
    // the content lies whatever its pivot is.
    EXPECT_FLOAT_EQ(content->GetRectTransform().GetWorldRect().Bottom(), 1000);
    EXPECT_FLOAT_EQ(content->GetRectTransform().GetSize().y, 3000);
}

}  // namespace
}  // namespace engine
