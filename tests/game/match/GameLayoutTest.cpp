#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/TextLayout.h"
#include "engine/scene/Element.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTools.h"
#include "game/match/CardController.h"
#include "game/match/GameSceneLook.h"
#include "game/model/Card.h"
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

// The choices grow into a tall screen's room, but the card stops at its
// largest height: every number of choices must still fit inside it (five
// of the largest ran out of the card's bottom on a tall phone).
TEST_F(GameLayoutTest, EveryNumberOfChoicesLiesInsideTheCardAtEveryShape) {
    StartMatch({"Ana", "Ben", "Cleo"}, 1);
    ContinueHandOver();
    ASSERT_TRUE(manager->IsShowingCardPanel());
    CardController* controller = manager->cardController;
    engine::Element* card = controller->GetElement()->FindChild("Card");
    ASSERT_NE(card, nullptr);
    for (int count = 2; count <= Card::MAX_CHOICES; ++count) {
        std::vector<std::string> choices;
        for (int i = 0; i < count; ++i) choices.push_back("Choice " + std::to_string(i + 1));
        controller->SetCard(
            Card(CardId::CreateStock(0), "A question on two lines of the card, or so", choices),
            engine::Color::White());
        for (engine::Vec2 size : SHAPES) {
            SCOPED_TRACE(std::to_string(count) + " choices at " + Name(size));
            Resize(size);
            const engine::Rect c = RectOf(card);
            int shown = 0;
            for (engine::Button* choice : controller->choiceButtons) {
                const engine::Rect r = RectOf(choice->GetElement());
                if (r.h <= 0) continue;
                ++shown;
                EXPECT_GE(r.y, c.y);
                EXPECT_LE(r.Bottom(), c.Bottom() + 0.5f);
            }
            EXPECT_EQ(shown, count);
        }
    }
}

// The header's title names the player holding the device. A usual name
// with "your turn" stays on one line (smaller if it must) rather than
// wrapping at full size against the header's edges; only a very long one
// takes two lines, and every one stays inside the header.
TEST_F(GameLayoutTest, TheHeaderTitleKeepsToOneLineUnlessTheNameIsVeryLong) {
    StartMatch({"Ana", "Ben", "Cleo"}, 1);
    ContinueHandOver();
    engine::Text* title = manager->headerText;
    ASSERT_NE(title, nullptr);
    engine::Element* header = title->GetElement()->GetParent();
    struct Case {
        const char* text;
        int maxLines;
    };
    const Case cases[] = {
        {"Ana's turn", 1},
        {"Валентин, твой ход!", 1},
        {"Maximiliano, it is your turn!", 1},
        {"Maximiliano Alejandro de la Cruz, твой ход!", 2},
    };
    for (const Case& c : cases) {
        title->SetText(c.text);
        for (engine::Vec2 size : {engine::Vec2{1080, 1920}, engine::Vec2{1080, 2340}}) {
            SCOPED_TRACE(std::string(c.text) + " at " + Name(size));
            Resize(size);
            title->UpdateLayout();  // as the next draw will
            const engine::TextLayout& layout = title->GetLayout();
            EXPECT_GE(layout.GetLineCount(), 1);
            EXPECT_LE(layout.GetLineCount(), c.maxLines);
            const engine::Rect h = RectOf(header), t = RectOf(title->GetElement());
            EXPECT_LE(layout.GetHeight(), t.h + 0.5f);
            EXPECT_GE(t.y, h.y);
            EXPECT_LE(t.Bottom(), h.Bottom());
        }
    }
}

// Moving a card down for a picture above it: only while the picture's
// element is shown, never out of the room, and not at all when the card
// is already low enough or fills the room.
TEST(FitCardHeightTest, MakesRoomAboveTheCardOnlyWhileAskedAndWithinTheRoom) {
    engine::Element root{"Root"};
    root.GetRectTransform().SetFixed({0, 0}, {0, 0}, {1080, 1920}, {0, 0});
    engine::Element* card = root.AddChild("Card");
    card->GetRectTransform().SetAnchors({0.5f, 0}, {0.5f, 1});
    card->GetRectTransform().SetOffsets({-400, 0}, {400, 0});
    engine::Element* with = root.AddChild("With");
    auto* fit = root.AddComponent<gamelook::FitCardHeight>();
    fit->target = card;
    fit->marginTop = fit->marginBottom = 120;  // a room of 1680
    fit->roomAbove = 440;
    fit->roomAboveWith = with;
    float wanted = 0;
    fit->wantedHeight = [&wanted] { return wanted; };
    struct Case {
        const char* name;
        float wanted;
        bool withShown;
        float top;
    };
    const Case cases[] = {
        {"not asked: centred", 1000, false, 120 + 340},
        {"asked: moved down", 1000, true, 120 + 440},
        {"asked, low enough already", 400, true, 120 + 640},
        {"asked, but only so far as the room goes", 1400, true, 120 + 280},
        {"filling the room", 2000, true, 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        wanted = c.wanted;
        with->SetActive(c.withShown);
        engine::LayoutNow(root);
        const engine::Rect r = card->GetRectTransform().GetLocalRect();
        const engine::Rect f = root.GetRectTransform().GetLocalRect();
        EXPECT_NEAR(r.y - f.y, c.top, 0.5f);
        EXPECT_NEAR(r.h, std::min(c.wanted, 1680.0f), 0.5f);
    }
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

// A language whose final title is an empty text (Polish) gets its lines
// right under the trophy, not under a blank band; with a title the lines
// stay under it. Either way the card ends under its button.
TEST_F(GameLayoutTest, AnEmptyFinalTitleLeavesNoBandBetweenTheTrophyAndTheLines) {
    StartMatch({"Ana", "Ben", "Cleo"}, 1);
    manager->OnClickRanking();
    Wait(0.6);
    ASSERT_TRUE(manager->IsShowingOverlayScoreController());
    OverlayScoreController* scores = manager->overlayScoreController;
    scores->titleCurrentPoints->SetActive(false);
    scores->titleFinalPoints->SetActive(true);
    engine::Element* trophy = scores->titleFinalPoints->FindChild("FinalTrophy");
    engine::Element* titleElement = scores->titleFinalPoints->FindChild("Title");
    ASSERT_NE(trophy, nullptr);
    ASSERT_NE(titleElement, nullptr);
    auto* title = titleElement->GetComponent<engine::Text>();
    engine::Element* card = Find("Canvas/SafeAreaPanel/ScoreOverlay/Card");
    engine::Element* ok = Find("Canvas/SafeAreaPanel/ScoreOverlay/Card/ButtonOk");
    for (const char* text : {"Scores", ""}) {
        SCOPED_TRACE(std::string("title \"") + text + "\"");
        title->SetText(text);
        Resize({1080, 1920});
        const engine::Rect first = RectOf(scores->GetLines().front()->GetElement());
        const engine::Rect last = RectOf(scores->GetLines().back()->GetElement());
        const engine::Rect t = RectOf(trophy), c = RectOf(card), b = RectOf(ok);
        if (*text != 0) {
            EXPECT_GE(first.y, RectOf(titleElement).Bottom() - 0.5f);
        } else {
            EXPECT_GT(first.y, t.Bottom());
            EXPECT_LT(first.y - t.Bottom(), 60);
        }
        EXPECT_GT(b.y, last.Bottom());
        EXPECT_LT(b.y - last.Bottom(), b.h);
        EXPECT_LE(b.Bottom(), c.Bottom());
    }
}

// The result takes the card's place, so it sits where the card sat: in the
// middle of the room under the header, as tall as its rows.
TEST_F(GameLayoutTest, TheTripResultCardEndsUnderItsRowsInTheMiddleOfTheRoom) {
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
        EXPECT_NEAR(c.y - r.y, r.Bottom() - c.Bottom(), 1.0f);
        EXPECT_LE(c.Bottom(), r.Bottom());
        EXPECT_GT(b.y, last.Bottom());
        EXPECT_LT(b.y - last.Bottom(), b.h);
        EXPECT_LE(b.Bottom(), c.Bottom());
    }
}

// Twenty players do not fit the score card: the card takes the room there
// is, the lines scroll under soft edges and the button stays under them.
TEST_F(GameLayoutTest, TwentyScoreLinesScrollInsideTheCardUnderSoftEdges) {
    std::vector<std::string> names;
    for (int i = 0; i < 20; ++i) names.push_back("Player " + std::to_string(i + 1));
    StartMatch(names, 1);
    manager->OnClickRanking();
    Wait(0.6);
    ASSERT_TRUE(manager->IsShowingOverlayScoreController());
    engine::Element* lines = Find("Canvas/SafeAreaPanel/ScoreOverlay/Card/Lines");
    ASSERT_NE(lines, nullptr);
    engine::Element* top = lines->FindChild("TopFade");
    engine::Element* bottom = lines->FindChild("BottomFade");
    ASSERT_NE(top, nullptr);
    ASSERT_NE(bottom, nullptr);
    const auto alpha = [](engine::Element* e) { return e->GetComponent<engine::Image>()->GetColor().a; };
    Resize({1080, 1920});
    const engine::Rect card = RectOf(Find("Canvas/SafeAreaPanel/ScoreOverlay/Card"));
    const engine::Rect ok = RectOf(Find("Canvas/SafeAreaPanel/ScoreOverlay/Card/ButtonOk"));
    EXPECT_GE(card.y, 0);
    EXPECT_LE(card.Bottom(), 1920);
    EXPECT_GT(ok.y, RectOf(lines).Bottom());
    EXPECT_EQ(alpha(top), 0.0f);
    EXPECT_EQ(alpha(bottom), 1.0f);
    // Scrolled to the end, the veil moves to the top.
    lines->GetComponent<engine::ScrollRect>()->SetVerticalNormalizedPosition(0);
    Frame();
    Frame();
    EXPECT_EQ(alpha(top), 1.0f);
    EXPECT_EQ(alpha(bottom), 0.0f);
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

// Players type their names and cards as they like; a tag among them is
// shown as typed on every part of the game screen (the text widget would
// otherwise read "<color=...>" as markup and colour or hide part of it).
TEST_F(GameLayoutTest, TagsInPlayersNamesAreShownAsTypedThroughTheMatch) {
    const std::vector<std::string> names = {"<color=red>Ann</color>", "<color=red>Ben</color>"};
    StartMatch(names, 1);
    const auto expectShownAsTyped = [&](const char* step, const std::string& name) {
        SCOPED_TRACE(step);
        bool named = false;
        for (engine::Text* text :
             scenes->GetActiveScene().GetRoot()->GetComponentsInChildren<engine::Text>()) {
            if (!text->GetElement()->IsActiveInHierarchy()) continue;
            EXPECT_EQ(text->GetDisplayText(), text->GetText()) << text->GetElement()->GetName();
            named = named || text->GetText().find(name) != std::string::npos;
        }
        EXPECT_TRUE(named) << "no text on screen names " << name;
    };
    expectShownAsTyped("the hand-over", names[0]);
    ContinueHandOver();
    expectShownAsTyped("the card", names[0]);
    Choose(0);
    expectShownAsTyped("the guesser's hand-over", names[1]);
    ContinueHandOver();
    expectShownAsTyped("the guesser's card", names[0]);
    Choose(1);
    ASSERT_TRUE(manager->IsShowingTripResult());
    expectShownAsTyped("the trip result", names[1]);
    manager->OnClickRanking();
    Wait(0.6);
    ASSERT_TRUE(manager->IsShowingOverlayScoreController());
    expectShownAsTyped("the scores", names[1]);
}

}  // namespace
}  // namespace zelvi
