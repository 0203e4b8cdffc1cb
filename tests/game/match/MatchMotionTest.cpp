/*
 * Plays matches through the game scene and checks that each motion ends in the same final state
 * whether it runs out at time scale 1, runs out at 10, or is cut short by a tap or a key. Most
 * tests loop over the ending cases: Start builds a fresh match, the hand-over and pick helpers
 * drive the turn loop up to a motion, EndMotion ends it, and the checks follow. A tap or key that
 * ends a motion must do nothing else, so the tests also look at what lies beneath it. The time
 * scale is global, so it has to be put back after every test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameSceneFixture.h"
#include "engine/motion/Confetti.h"
#include "engine/motion/Tweener.h"
#include "engine/ui/Image.h"
#include "game/match/MatchMotion.h"
#include "game/match/RectTransformFlyIn.h"

namespace zelvi::testing {
namespace {

// How a motion is brought to its end: left to play at time scale 1 or 10,
// or cut short by a tap in its first frames.
enum class Ending { TimeScaleOne, TimeScaleTen, Tap };

struct EndingCase {
    const char* name;
    Ending ending;
};
constexpr EndingCase ENDINGS[] = {
    {"time scale 1", Ending::TimeScaleOne}, {"time scale 10", Ending::TimeScaleTen}, {"a tap", Ending::Tap}};

// Helpers shared by the motion tests. The ASSERT macros inside them leave only the helper, not the
// calling test, so after a failed helper the test body still runs on.
class MatchMotionTest : public GameSceneFixture {
protected:
    // The time scale is static and outlives the fixture; without this a case at scale 10 would
    // speed up whichever test runs next.
    void TearDown() override {
        engine::Time::SetTimeScale(1);
        GameSceneFixture::TearDown();
    }
    MatchMotion* Motion() const { return manager->matchMotion; }
    engine::Vec2 ScreenCentre() const { return {frameSize.x / 2, frameSize.y / 2}; }

    // Starts a match and leaves the clock at the case's time scale.
    void Start(const EndingCase& c, const std::vector<std::string>& names) {
        // A case of a table starts from nothing, as a test does.
        scenes.reset();
        appHolder.reset();
        // The match is built at scale 1 in every case, even if the case before left the clock at
        // 10.
        engine::Time::SetTimeScale(1);
        StartMatch(names, 1);
        // The tap case also runs at scale 1, so its motion is still under way when the tap comes.
        engine::Time::SetTimeScale(c.ending == Ending::TimeScaleTen ? 10.0f : 1.0f);
    }
    // Lets the motion that just began end the case's way; the tap must be
    // taken by the motion alone.
    void EndMotion(const EndingCase& c) {
        // One frame passes before the check, so a motion requested just now has had an update in
        // which to begin.
        Frame();
        ASSERT_TRUE(Motion()->IsPlaying()) << "a motion was expected to play";
        if (c.ending == Ending::Tap) {
            TapAt(ScreenCentre());
            EXPECT_FALSE(Motion()->IsPlaying()) << "the tap finishes it at once";
        } else {
            // The cap of 600 frames turns a motion that never ends into a failed assertion below
            // instead of a hang.
            for (int i = 0; i < 600 && Motion()->IsPlaying(); ++i) Frame();
        }
        ASSERT_FALSE(Motion()->IsPlaying());
    }
    // Frames until the turn loop has put up what comes next and takes taps.
    void Settle() {
        for (int i = 0; i < 60; ++i) Frame();
    }
    // Frames until `ready` holds (two seconds at most).
    template <typename Ready>
    void Until(Ready ready) {
        // The condition is tested before each frame, so no frame passes if it already holds.
        // Running out of frames is not reported here; callers that depend on the condition assert
        // it themselves.
        for (int i = 0; i < 120 && !ready(); ++i) Frame();
    }
    // Presses the overlay's button directly, then stops on the first frame that shows the card
    // panel. Stopping that early matters to the card test, which wants to see the panel still
    // rising.
    void HandOver() {
        ASSERT_TRUE(manager->IsShowingNextPlayerOverlay());
        manager->nextPlayerOverlayController->GetElement()->GetComponent<engine::Button>()->Press();
        for (int i = 0; i < 12 && !manager->IsShowingCardPanel(); ++i) Frame();
    }
    void Pick(int index) {
        manager->cardController->choiceButtons.at(static_cast<std::size_t>(index))->Press();
    }
};

TEST_F(MatchMotionTest, TheCardArrivesExactlyWhereItBelongs) {
    for (const EndingCase& c : ENDINGS) {
        SCOPED_TRACE(c.name);
        Start(c, {"Ana", "Ben"});
        RectTransformFlyIn* flyIn = Motion()->cardFlyIn;
        engine::Element* panel = manager->cardController->GetElement();
        // Read before the hand-over, while the panel has not yet been moved by its fly-in; this is
        // the position it must come back to.
        const engine::Vec2 home = panel->GetRectTransform().GetAnchoredPosition();
        HandOver();
        ASSERT_TRUE(manager->IsShowingCardPanel());
        Frame();
        // Only scale 1 is checked halfway: at 10 the same few frames cover ten times as much of
        // the motion.
        if (c.ending == Ending::TimeScaleOne) {
            EXPECT_LT(flyIn->transition, 1.0f);
            EXPECT_GT(panel->GetRectTransform().GetWorldRect().y, frameSize.y * 0.2f) << "still rising";
        }
        EndMotion(c);
        Frame();
        EXPECT_EQ(flyIn->transition, 1.0f);
        EXPECT_EQ(panel->GetRectTransform().GetAnchoredPosition(), home);
        // The tap that finished it chose nothing.
        EXPECT_TRUE(manager->GetWaitingForPlayerChoice());
        // -1 means no answer yet; a pick stores the choice's index, as the next test shows with 1.
        EXPECT_EQ(manager->GetTripAnswerIndexes()[0], -1);
    }
}

TEST_F(MatchMotionTest, TheChosenAnswerIsMarkedThenTheMarkIsGoneBeforeTheHandOver) {
    for (const EndingCase& c : ENDINGS) {
        SCOPED_TRACE(c.name);
        Start(c, {"Ana", "Ben"});
        HandOver();
        Settle();
        Pick(1);
        // Fetched while the mark is up, so the same two elements can be checked again once the
        // motion is over.
        engine::Element* halo = Motion()->GetMarkHalo();
        engine::Element* tick = Motion()->GetMarkTick();
        ASSERT_NE(halo, nullptr);
        ASSERT_NE(tick, nullptr);
        EXPECT_TRUE(halo->IsActiveInHierarchy());
        EXPECT_EQ(halo->GetParent(), manager->cardController->choiceButtons[1]->GetElement());
        EXPECT_FALSE(manager->IsShowingNextPlayerOverlay()) << "the mark is seen first";
        EndMotion(c);
        EXPECT_FALSE(halo->IsActiveSelf());
        EXPECT_FALSE(tick->IsActiveSelf());
        Settle();
        ASSERT_TRUE(manager->IsShowingNextPlayerOverlay());
        EXPECT_TRUE(manager->GetWaitingForNextPlayer()) << "the tap was no hand-over";
        EXPECT_EQ(manager->GetTripAnswerIndexes()[0], 1);
    }
}

TEST_F(MatchMotionTest, TheTripResultRevealsEveryRowWithItsIconAndStaysUp) {
    for (const EndingCase& c : ENDINGS) {
        SCOPED_TRACE(c.name);
        Start(c, {"Ana", "Ben", "Cleo", "Dan"});
        // Ana answers 0; Ben right, Cleo wrong, Dan right.
        const int answers[] = {0, 0, 1, 0};
        // The first answer is the trip player's and the other three are guesses, so four players
        // give three rows: rows[0] is Ben, rows[1] Cleo, rows[2] Dan.
        for (int answer : answers) {
            Until([this] { return manager->IsShowingNextPlayerOverlay(); });
            Settle();
            HandOver();
            Settle();
            Pick(answer);
        }
        Until([this] { return manager->IsShowingTripResult(); });
        ASSERT_TRUE(manager->IsShowingTripResult());
        const std::vector<TripResultPlayerController*>& rows = manager->tripResultController->GetRows();
        ASSERT_EQ(rows.size(), 3u);
        // Whatever has come in so far, the rows already say the truth.
        EXPECT_TRUE(rows[1]->iconWrong->IsActiveSelf());
        if (c.ending == Ending::TimeScaleOne) {
            // One after the other: the first in, the last still outside.
            for (int i = 0; i < 18; ++i) Frame();
            // The slide's anchor tells how far a row has come in: a minimum x of 0 is in place,
            // above 0.5 is still more than half a width to the right.
            EXPECT_EQ(rows[0]->GetElement()->FindChild("Slide")->GetRectTransform().GetAnchorMin().x, 0.0f);
            EXPECT_GT(rows[2]->GetElement()->FindChild("Slide")->GetRectTransform().GetAnchorMin().x, 0.5f);
        } else {
            // A fresh reveal restarts from outside.
            Frame();
        }
        // EndMotion demands a running motion, so it is skipped when the reveal has already played
        // out.
        if (Motion()->IsPlaying()) EndMotion(c);
        const bool right[] = {true, false, true};
        for (std::size_t k = 0; k < rows.size(); ++k) {
            SCOPED_TRACE(k);
            engine::Element* slide = rows[k]->GetElement()->FindChild("Slide");
            // The parentheses around the Vec2 are needed: the macro would otherwise split its
            // arguments at the comma inside the braces.
            EXPECT_EQ(slide->GetRectTransform().GetAnchorMin(), (engine::Vec2{0, 0}));
            EXPECT_EQ(slide->GetRectTransform().GetAnchorMax(), (engine::Vec2{1, 1}));
            engine::Element* icon = right[k] ? rows[k]->iconOk : rows[k]->iconWrong;
            EXPECT_TRUE(icon->IsActiveSelf());
            EXPECT_EQ(icon->GetRectTransform().GetScale(), (engine::Vec2{1, 1}));
        }
        Settle();
        EXPECT_TRUE(manager->IsShowingTripResult()) << "the tap was no Continue";
        EXPECT_TRUE(manager->GetWaitingForTripResultsClick());
    }
}

// Plays a whole match of one round in which trip player t answers 0 and
// each guesser the choice of `guesses[guesser]` (the same every trip).
class FinalRankingTest : public MatchMotionTest {
protected:
    void PlayToTheEnd(const std::vector<std::string>& names, const std::vector<int>& guesses) {
        const int n = static_cast<int>(names.size());
        for (int trip = 0; trip < n; ++trip) {
            for (int k = 0; k < n; ++k) {
                // The turn order rotates with the trip: with three players, trip 1 is played by 1,
                // 2, 0. The first in each trip is the trip player, whose entry in `guesses` goes
                // unused for that trip.
                const int player = (trip + k) % n;
                Until([this] { return manager->IsShowingNextPlayerOverlay(); });
                Settle();
                HandOver();
                Settle();
                Pick(k == 0 ? 0 : guesses[static_cast<std::size_t>(player)]);
            }
            Until([this] { return manager->IsShowingTripResult(); });
            ASSERT_TRUE(manager->IsShowingTripResult());
            // Ends the reveal in whatever state it is, so that the Continue press below meets a
            // finished trip result at any time scale.
            Motion()->FinishAll();
            Settle();
            manager->tripResultController->continueButton->Press();
            // After the last trip the match is over; after the others the next hand-over comes up.
            // Waiting stops on the first such frame, so callers see the final ranking's motion
            // from its start.
            Until([this] { return manager->IsMatchOver() || manager->IsShowingNextPlayerOverlay(); });
        }
        ASSERT_TRUE(manager->IsMatchOver());
        ASSERT_TRUE(manager->IsShowingOverlayScoreController());
    }
};

TEST_F(FinalRankingTest, PointsCountUpToTheScoresAndEveryTiedWinnerIsCelebrated) {
    for (const EndingCase& c : ENDINGS) {
        SCOPED_TRACE(c.name);
        Start(c, {"Ana", "Ben", "Cleo"});
        // Ana and Ben always right (2 points each), Cleo always wrong.
        PlayToTheEnd({"Ana", "Ben", "Cleo"}, {0, 0, 1});
        const std::vector<PlayerScoreController*>& lines = manager->overlayScoreController->GetLines();
        ASSERT_EQ(lines.size(), 3u);
        Frame();
        if (c.ending == Ending::TimeScaleOne) {
            EXPECT_EQ(lines[0]->textScore->GetText(), "0") << "counting from nothing";
            for (int i = 0; i < 70; ++i) Frame();
            // The confetti flies in both winners' colours.
            const std::vector<engine::Color>& palette = Colors::GetPlayerColors();
            bool first = false, second = false, loser = false;
            // Pieces carry the palette colours unchanged, so exact comparison works; palette
            // entries follow the order of the players.
            for (const engine::Confetti::Piece& p : Motion()->confetti->GetPieces()) {
                first |= p.color == palette[0];
                second |= p.color == palette[1];
                loser |= p.color == palette[2];
            }
            EXPECT_TRUE(first && second);
            EXPECT_FALSE(loser);
        }
        EndMotion(c);
        const char* scores[] = {"2", "2", "0"};
        for (std::size_t i = 0; i < lines.size(); ++i) {
            SCOPED_TRACE(i);
            const bool winner = i < 2;
            EXPECT_EQ(lines[i]->textScore->GetText(), scores[i]);
            EXPECT_EQ(lines[i]->trophy->IsActiveSelf(), winner);
            if (winner) {
                EXPECT_EQ(lines[i]->trophy->GetRectTransform().GetScale(), (engine::Vec2{1, 1}));
            }
            const engine::Color fill = lines[i]->GetElement()->GetComponent<engine::Image>()->GetColor();
            // Checked in both directions: winners have exactly the winner fill, and the loser must
            // not have it.
            EXPECT_EQ(fill == MatchMotion::WINNER_FILL, winner);
        }
        EXPECT_FALSE(Motion()->confetti->IsRunning());
        EXPECT_TRUE(Motion()->confetti->GetPieces().empty());
        Settle();
        EXPECT_EQ(ActiveScene(), "Game") << "the tap was no OK";
        // Once it is over, the next tap is the OK.
        Tap(manager->overlayScoreController->GetElement()->FindChild("ButtonOk"));
        Frame();
        EXPECT_EQ(ActiveScene(), "Start");
    }
}

TEST_F(FinalRankingTest, WhenNobodyScoredEveryoneSharesTheCelebration) {
    const EndingCase atTen{"time scale 10", Ending::TimeScaleTen};
    Start(atTen, {"Ana", "Ben"});
    // Both guess 1 while the trip player answers 0, so both end on 0 points. That is also the top
    // score, which makes the two of them tied winners.
    PlayToTheEnd({"Ana", "Ben"}, {1, 1});
    EndMotion(atTen);
    for (PlayerScoreController* line : manager->overlayScoreController->GetLines()) {
        EXPECT_EQ(line->textScore->GetText(), "0");
        EXPECT_TRUE(line->trophy->IsActiveSelf());
        EXPECT_EQ(line->GetElement()->GetComponent<engine::Image>()->GetColor(), MatchMotion::WINNER_FILL);
    }
}

TEST_F(FinalRankingTest, TheSameSeedThrowsTheSameConfetti) {
    const EndingCase atOne{"time scale 1", Ending::TimeScaleOne};
    std::vector<engine::Confetti::Piece> first;
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        Start(atOne, {"Ana", "Ben"});
        PlayToTheEnd({"Ana", "Ben"}, {0, 1});
        // Both runs advance the same number of frames at the same scale, so the pieces can be
        // compared one by one in mid-flight.
        for (int i = 0; i < 90; ++i) Frame();
        // A copy, since the next run's Start tears down the match that owns the confetti.
        const std::vector<engine::Confetti::Piece> pieces = Motion()->confetti->GetPieces();
        ASSERT_FALSE(pieces.empty());
        if (run == 0)
            first = pieces;
        else
            EXPECT_EQ(pieces, first);
    }
}

TEST_F(MatchMotionTest, AKeyFinishesAMotionBeforeItActsOnWhatLiesBelow) {
    StartMatch({"Ana", "Ben"}, 1);
    HandOver();
    Settle();
    Pick(0);
    Frame();
    ASSERT_TRUE(Motion()->IsPlaying());
    // Enter arrives while the answer's mark is playing. It must end the mark and go no further:
    // the overlay that follows still waits for its player.
    Key(engine::Key::Enter);
    EXPECT_FALSE(Motion()->IsPlaying());
    Settle();
    EXPECT_TRUE(manager->IsShowingNextPlayerOverlay());
    EXPECT_TRUE(manager->GetWaitingForNextPlayer());
}

}  // namespace
}  // namespace zelvi::testing
