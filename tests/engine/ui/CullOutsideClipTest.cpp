#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/ScrollRect.h"

namespace engine {
namespace {

// Counts the frames in which its element was drawn.
class DrawCounter : public Component {
public:
    void OnDraw(Renderer&) override { ++draws; }
    int draws = 0;
};

TEST(CullOutsideClipTest, RowsWhollyOutsideTheClipAndItsMarginAreNotDrawnNorTheirChildren) {
    Time::ResetForTesting();
    SceneManager scenes;
    auto renderer = Renderer::CreateForSurface(400, 400);
    Element* viewport = scenes.GetActiveScene().GetRoot()->AddChild("Viewport");
    viewport->GetRectTransform().SetFixed({0, 0}, {0, 100}, {400, 100}, {0, 0});
    viewport->AddComponent<RectMask>();
    Element* content = viewport->AddChild("Content");
    content->GetRectTransform().SetStretch();
    content->AddComponent<CullOutsideClip>(20.0f);

    // Rows 50 high at these tops, relative to the viewport (100 .. 200 in the
    // output): in view, cut by the top edge, within the margin below, just
    // beyond it, far above, and beside the clip to the right.
    struct Row {
        const char* name;
        float x, y;
        bool drawn;
    };
    const std::vector<Row> rows = {{"inside", 0, 20, true},      {"cutByTop", 0, -30, true},
                                   {"inMargin", 0, 115, true},   {"beyondMargin", 0, 121, false},
                                   {"farAbove", 0, -500, false}, {"right", 430, 20, false}};
    std::vector<DrawCounter*> counters, childCounters;
    for (const Row& row : rows) {
        Element* e = content->AddChild(row.name);
        e->GetRectTransform().SetFixed({0, 0}, {row.x, row.y}, {300, 50}, {0, 0});
        counters.push_back(e->AddComponent<DrawCounter>());
        childCounters.push_back(e->AddChild("Child")->AddComponent<DrawCounter>());
    }
    scenes.Update();
    scenes.Layout({400, 400});
    renderer->BeginFrame(Color::Black());
    scenes.Draw(*renderer);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].name);
        EXPECT_EQ(counters[i]->draws, rows[i].drawn ? 1 : 0);
        EXPECT_EQ(childCounters[i]->draws, rows[i].drawn ? 1 : 0);
    }

    // Scrolled into view, a row is drawn again.
    content->GetRectTransform().SetOffsets({0, -100}, {0, -100});
    scenes.Layout({400, 400});
    renderer->BeginFrame(Color::Black());
    scenes.Draw(*renderer);
    EXPECT_EQ(counters[3]->draws, 1);
    EXPECT_EQ(counters[0]->draws, 1) << "scrolled out of view";
}

}  // namespace
}  // namespace engine
