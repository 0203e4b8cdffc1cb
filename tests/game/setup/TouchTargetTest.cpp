// The small controls of the match configuration screen take a touch over a
// full fingertip (48 dp, 144 px on the 1080 x 1920 reference) while they
// look as small as before.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/Input.h"
#include "engine/scene/Element.h"
#include "game/model/MatchSettings.h"
#include "tests/game/setup/MatchConfigTestFixture.h"

namespace zelvi::testing {
namespace {

constexpr float MIN_TARGET = 144;

bool IsWithin(const engine::Element* hit, const engine::Element* control) {
    for (const engine::Element* e = hit; e; e = e->GetParent())
        if (e == control) return true;
    return false;
}

engine::Vec2 Centre(const engine::Rect& r) {
    return {r.x + r.w / 2, r.y + r.h / 2};
}

class TouchTargetTest : public MatchConfigFixture {
protected:
    engine::Element* Find(const char* name) const { return scenes.GetActiveScene().Find(name); }

    // A touch anywhere within `reach` of the centre of `visible`, along
    // both axes and on the diagonals, lands on `control`.
    static void ExpectTouchesAround(const engine::Element* visible, const engine::Element* control,
                                    float reachX, float reachY) {
        const engine::Vec2 c = Centre(visible->GetRectTransform().GetWorldRect());
        for (float dx : {-reachX, 0.0f, reachX})
            for (float dy : {-reachY, 0.0f, reachY}) {
                SCOPED_TRACE("offset " + std::to_string(dx) + ", " + std::to_string(dy));
                EXPECT_TRUE(IsWithin(engine::Input::Raycast({c.x + dx, c.y + dy}), control));
            }
    }
};

TEST_F(TouchTargetTest, TheRoundsHandleTakesAFingertipAtEveryPosition) {
    StorePlayers({"Ann", "Bob"}, 3);
    InterfaceMatchConfig* screen = Open();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->sliderRounds, nullptr);
    engine::Element* slider = screen->sliderRounds->GetElement();
    engine::Element* handle = Find("Handle");
    engine::Element* hitArea = Find("HandleHitArea");
    ASSERT_NE(handle, nullptr);
    ASSERT_NE(hitArea, nullptr);
    for (float value : {screen->sliderRounds->GetMinValue(), 3.0f, screen->sliderRounds->GetMaxValue()}) {
        SCOPED_TRACE("value " + std::to_string(value));
        screen->sliderRounds->SetValue(value);
        Frame();
        const engine::Rect area = hitArea->GetRectTransform().GetWorldRect();
        EXPECT_GE(area.w, MIN_TARGET);
        EXPECT_GE(area.h, MIN_TARGET);
        // Centred on the handle, which still looks as small as it was.
        const engine::Rect drawn = handle->GetRectTransform().GetWorldRect();
        EXPECT_NEAR(Centre(area).x, Centre(drawn).x, 0.5f);
        EXPECT_NEAR(Centre(area).y, Centre(drawn).y, 0.5f);
        EXPECT_LT(drawn.w, MIN_TARGET);
        ExpectTouchesAround(handle, slider, MIN_TARGET / 2 - 1, MIN_TARGET / 2 - 1);
    }
}

TEST_F(TouchTargetTest, TheChangeButtonTakesAFingertipAroundItsPill) {
    InterfaceMatchConfig* screen = Open();
    ASSERT_NE(screen, nullptr);
    engine::Element* button = Find("ButtonEditCards");
    ASSERT_NE(button, nullptr);
    engine::Element* pill = button->FindChild("Pill");
    ASSERT_NE(pill, nullptr);
    const engine::Rect area = button->GetRectTransform().GetWorldRect();
    EXPECT_GE(area.w, MIN_TARGET);
    EXPECT_GE(area.h, MIN_TARGET);
    // The pill looks as before, and the touch area stays inside its card.
    EXPECT_NEAR(pill->GetRectTransform().GetWorldRect().h, 110, 0.5f);
    const engine::Rect card = Find("CardsCard")->GetRectTransform().GetWorldRect();
    EXPECT_GE(area.y, card.y);
    EXPECT_LE(area.y + area.h, card.y + card.h);
    ExpectTouchesAround(pill, button, area.w / 2 - 1, MIN_TARGET / 2 - 1);

    // A touch at the edge of the area, outside the drawn pill, opens the
    // card groups.
    const engine::Vec2 c = Centre(area);
    const engine::Vec2 edge{c.x, c.y + MIN_TARGET / 2 - 2};
    ASSERT_FALSE(pill->GetRectTransform().GetWorldRect().Contains(edge));
    HeadlessScreenFixture::Frame(0, TapInput(edge));
    Frame();
    Frame();
    EXPECT_EQ(scenes.GetActiveSceneName(), "GroupList");
}

}  // namespace
}  // namespace zelvi::testing
