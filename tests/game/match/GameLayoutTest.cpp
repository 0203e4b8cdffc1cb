#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Element.h"
#include "game/text/AppTextProvider.h"
#include "tests/game/match/GameSceneFixture.h"

namespace zelvi {
namespace {

// How the game screen's cards sit at the shapes a player meets: the card
// never runs off the screen, never leaves an empty half on a tall phone,
// and the lists' buttons stay clear of their rows.
class GameLayoutTest : public testing::GameSceneFixture {
protected:
    static engine::Rect RectOf(const engine::Element* e) { return e->GetRectTransform().GetWorldRect(); }
    void Resize(engine::Vec2 size) {
        frameSize = size;
        Frame();
        Frame();
    }
};

const std::vector<engine::Vec2> SHAPES{{1080, 1920}, {1080, 2340}, {1536, 2048}, {900, 700}};

std::string Name(engine::Vec2 size) {
    return std::to_string(static_cast<int>(size.x)) + "x" + std::to_string(static_cast<int>(size.y));
}

TEST_F(GameLayoutTest, TheQuestionCardStaysOnScreenAndIsCentredWhenCapped) {
    StartMatch({"Ana", "Ben", "Cleo"}, 1);
    ContinueHandOver();
    ASSERT_TRUE(manager->IsShowingCardPanel());
    engine::Element* panel = manager->cardController->GetElement();
    engine::Element* card = panel->FindChild("Card");
    ASSERT_NE(card, nullptr);
    for (engine::Vec2 size : SHAPES) {
        SCOPED_TRACE(Name(size));
        Resize(size);
        const engine::Rect p = RectOf(panel), c = RectOf(card);
        EXPECT_GE(c.y, p.y);
        EXPECT_LE(c.Bottom(), p.Bottom() + 0.5f);
        // As much room above the card as below it.
        EXPECT_NEAR(c.y - p.y, p.Bottom() - c.Bottom(), 1.0f);
        // Every choice lies inside the card.
        for (engine::Button* choice : manager->cardController->choiceButtons) {
            const engine::Rect r = RectOf(choice->GetElement());
            EXPECT_GE(r.y, c.y);
            EXPECT_LE(r.Bottom(), c.Bottom());
        }
    }
    // A tall phone gets a phone-sized card, not a stretched one.
    Resize({1080, 1920});
    const float phone = RectOf(card).h;
    Resize({1080, 2340});
    const float tall = RectOf(card).h;
    EXPECT_LT(tall, phone * 1.1f);
    EXPECT_LT(tall, RectOf(panel).h * 0.95f);
}

TEST_F(GameLayoutTest, TheScoreCardIsAsTallAsItsLinesWithTheButtonUnderThem) {
    StartMatch({"Ana", "Ben", "Cleo"}, 1);
    manager->OnClickRanking();
    Wait(0.6);
    ASSERT_TRUE(manager->IsShowingOverlayScoreController());
    OverlayScoreController* scores = manager->overlayScoreController;
    ASSERT_EQ(scores->GetLines().size(), 3u);
    engine::Element* card = Find("Canvas/SafeAreaPanel/ScoreOverlay/Card");
    engine::Element* ok = Find("Canvas/SafeAreaPanel/ScoreOverlay/Card/ButtonOk");
    ASSERT_NE(card, nullptr);
    ASSERT_NE(ok, nullptr);
    for (engine::Vec2 size : SHAPES) {
        SCOPED_TRACE(Name(size));
        Resize(size);
        const engine::Rect c = RectOf(card), b = RectOf(ok);
        const engine::Rect last = RectOf(scores->GetLines().back()->GetElement());
        EXPECT_GE(c.y, 0);
        EXPECT_LE(c.Bottom(), size.y);
        // The button follows the last line closely: no empty half card.
        EXPECT_GT(b.y, last.Bottom());
        EXPECT_LT(b.y - last.Bottom(), b.h);
        EXPECT_LE(b.Bottom(), c.Bottom());
        // Centred on the screen.
        EXPECT_NEAR(c.y, size.y - c.Bottom(), 1.0f);
    }
}

TEST_F(GameLayoutTest, TheTripResultCardEndsUnderItsRowsRightBelowTheHeader) {
    StartMatch({"Ana", "Ben", "Cleo"}, 1);
    PlayTrip(0, {0, 1});
    ASSERT_TRUE(manager->IsShowingTripResult());
    engine::Element* root = manager->tripResultController->GetElement();
    engine::Element* card = root->FindChild("Card");
    engine::Element* next = manager->tripResultController->continueButton->GetElement();
    const std::vector<TripResultPlayerController*>& rows = manager->tripResultController->GetRows();
    ASSERT_EQ(rows.size(), 2u);
    for (engine::Vec2 size : SHAPES) {
        SCOPED_TRACE(Name(size));
        Resize(size);
        const engine::Rect r = RectOf(root), c = RectOf(card), b = RectOf(next);
        const engine::Rect last = RectOf(rows.back()->GetElement());
        EXPECT_GT(c.y, r.y);
        EXPECT_LT(c.y - r.y, r.h * 0.1f);
        EXPECT_LE(c.Bottom(), r.Bottom());
        EXPECT_GT(b.y, last.Bottom());
        EXPECT_LT(b.y - last.Bottom(), b.h);
        EXPECT_LE(b.Bottom(), c.Bottom());
    }
}

// A Hebrew name at the start of a sentence leaves the sentence reading left
// to right, on the hand-over, the header and the card.
TEST_F(GameLayoutTest, SentencesAroundARightToLeftNameStayLeftToRight) {
    const std::string lrm = "\u200E", name = "שרה";
    StartMatch({name, "Ben"}, 1);
    EXPECT_EQ(OverlayTitle(), lrm + AppTextProvider::GetTurnText(name));
    ContinueHandOver();
    EXPECT_EQ(HeaderText(), lrm + AppTextProvider::GetTurnText(name));
    Choose(0);
    EXPECT_EQ(OverlayTitle(), AppTextProvider::GetTurnText("Ben"));
    ContinueHandOver();
    const std::string info = AppTextProvider::GetTheyChooseText(name);
    EXPECT_EQ(TextOf(manager->cardController->info), info.rfind(name, 0) == 0 ? lrm + info : info);
}

}  // namespace
}  // namespace zelvi
