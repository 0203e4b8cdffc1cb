/*
 * Plays whole matches through the game screen and checks what the players see against what the
 * scoreboard and the answer list hold. Most tests go through the fixture's helpers: StartMatch
 * builds the scene and sets the manager pointer, then ContinueHandOver, Choose and ContinueResult
 * press buttons and run the virtual clock on. The helpers must follow the order of the turn loop,
 * because each one first asserts that its own panel is up. Where the exact timing or the source of
 * an input matters, a test uses raw presses, taps, keys or the manager's flags instead. Expected
 * sentences come from the same text providers as the screen, so the wording of a text can change
 * without touching the tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameSceneFixture.h"
#include "engine/ui/Image.h"
#include "game/match/MenuOverlayController.h"
#include "game/match/ShownName.h"
#include "game/model/Scoreboard.h"
#include "game/text/AppTextProvider.h"
#include "game/text/TextProvider.h"

namespace zelvi::testing {
namespace {

using MatchFlowTest = GameSceneFixture;

// Reads the rows in the order the result lists them. A right guess shows the bare name and a wrong
// one the FormatLine text with the choice made, so comparing these strings checks the turn order
// and the verdicts together.
std::vector<std::string> RowTexts(const TripResultController& result) {
    std::vector<std::string> rows;
    for (TripResultPlayerController* row : result.GetRows()) rows.push_back(row->textPlayerName->GetText());
    return rows;
}

// One round of two players is two trips, one per player. Ben guesses right in Ana's trip and Ana
// guesses wrong in his, so the match must end 0 to 1.
TEST_F(MatchFlowTest, TwoPlayersOneRoundFromFirstHandOverToFinalScores) {
    StartMatch({"Ana", "Ben"}, 1);
    // Trip of Ana: the hand-over names her, the card is already dealt.
    ASSERT_TRUE(manager->IsShowingNextPlayerOverlay());
    EXPECT_EQ(OverlayTitle(), AppTextProvider::GetTurnText("Ana"));
    EXPECT_EQ(OverlayDescription(), TextProvider::GetText("YourTurn"));
    // The total is players times rounds, here 2 × 1. The counter is read while the hand-over still
    // covers the card.
    EXPECT_EQ(Progress(), "1/2");
    ContinueHandOver();
    EXPECT_EQ(HeaderText(), AppTextProvider::GetTurnText("Ana"));
    EXPECT_EQ(TextOf(manager->cardController->info), TextProvider::GetText("YouChoose"));
    Choose(1);
    // Ben guesses what Ana chose.
    EXPECT_EQ(OverlayTitle(), AppTextProvider::GetTurnText("Ben"));
    EXPECT_EQ(OverlayDescription(), AppTextProvider::GetOtherTurnText("Ben", "Ana"));
    ContinueHandOver();
    EXPECT_EQ(HeaderText(), AppTextProvider::GetTurnText("Ben"));
    EXPECT_EQ(TextOf(manager->cardController->info), AppTextProvider::GetTheyChooseText("Ana"));
    // The same index as Ana's answer, so this guess is right.
    Choose(1);
    ASSERT_TRUE(manager->IsShowingTripResult());
    EXPECT_FALSE(manager->IsShowingCardPanel());
    // The result is about Ana's question: the header names her, in her colour,
    // not Ben, who guessed last.
    EXPECT_EQ(HeaderText(), "Ana");
    EXPECT_EQ(manager->headerImage->GetColor(), manager->GetMatch().GetSettings().GetPlayerColour(0));
    EXPECT_NE(manager->headerImage->GetColor(), manager->GetMatch().GetSettings().GetPlayerColour(1));
    EXPECT_EQ(RowTexts(*manager->tripResultController), std::vector<std::string>{"Ben"});
    // The arguments are the round, the trip player and the guesser, all counted from 0: round 0,
    // Ana's trip, Ben's guess.
    EXPECT_TRUE(manager->GetMatch().GetBoard().GetResult(0, 0, 1));
    ContinueResult();
    EXPECT_FALSE(manager->IsShowingTripResult());

    // Trip of Ben: Ana guesses wrong.
    EXPECT_EQ(Progress(), "2/2");
    EXPECT_EQ(OverlayTitle(), AppTextProvider::GetTurnText("Ben"));
    EXPECT_EQ(OverlayDescription(), TextProvider::GetText("YourTurn"));
    // Ben answers 0 and Ana picks 2, so her row must carry the text of the third choice. The pick
    // needs a card with at least three choices; StartMatch seeds the random generator with a fixed
    // value before anything is dealt.
    PlayTrip(0, {2});
    // The controller still holds the card just played while the trip result is up, so the text of
    // the wrong choice can be read from it.
    const Card* card = manager->cardController->GetCard();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(RowTexts(*manager->tripResultController),
              std::vector<std::string>{
                  TripResultPlayerController::FormatLine(false, "Ana", card->GetChoices()[2])});
    // The last trip's result waits for its own button first: the match is not over until that is
    // pressed.
    EXPECT_FALSE(manager->IsShowingOverlayScoreController());
    EXPECT_FALSE(manager->IsMatchOver());
    ContinueResult();

    // The final scores, once, after the last trip result.
    EXPECT_TRUE(manager->IsMatchOver());
    ASSERT_TRUE(manager->IsShowingOverlayScoreController());
    OverlayScoreController* scores = manager->overlayScoreController;
    EXPECT_TRUE(scores->titleFinalPoints->IsActiveSelf());
    EXPECT_FALSE(scores->titleCurrentPoints->IsActiveSelf());
    ASSERT_EQ(scores->GetLines().size(), 2u);
    EXPECT_EQ(scores->GetLines()[0]->textName->GetText(), "Ana");
    // ContinueResult has already waited for the count-up to end, so these are the final numbers
    // and not a step on the way.
    EXPECT_EQ(scores->GetLines()[0]->textScore->GetText(), "0");
    EXPECT_EQ(scores->GetLines()[1]->textScore->GetText(), "1");
    EXPECT_FALSE(scores->GetLines()[0]->trophy->IsActiveSelf());
    EXPECT_TRUE(scores->GetLines()[1]->trophy->IsActiveSelf());
    // Its OK leads to the start screen.
    Key(engine::Key::Enter);
    EXPECT_EQ(ActiveScene(), "Start");
}

// The guessers follow the trip player in seat order and wrap round, so the last player's trip is
// the one where the first guesser is player 0.
TEST_F(MatchFlowTest, FivePlayersTripOfTheLastPlayerIsGuessedFromTheFirstOn) {
    StartMatch({"P0", "P1", "P2", "P3", "P4"}, 1);
    // Plays the trips of P0 to P3, each with four guessers, only to bring the turn to P4.
    for (int trip = 0; trip < 4; ++trip) {
        PlayTrip(0, {0, 0, 0, 0});
        ContinueResult();
    }
    // Trip of P4: answered by P4, then the device goes to P0, P1, P2, P3.
    EXPECT_EQ(OverlayTitle(), AppTextProvider::GetTurnText("P4"));
    ContinueHandOver();
    Choose(1);
    // Against P4's answer of 1, the guesses of P0 and P2 are right and those of P1 and P3 are
    // wrong.
    const std::vector<int> guesses = {1, 0, 1, 2};
    for (int g = 0; g < 4; ++g) {
        EXPECT_EQ(OverlayTitle(), AppTextProvider::GetTurnText("P" + std::to_string(g)));
        ContinueHandOver();
        EXPECT_EQ(HeaderText(), AppTextProvider::GetTurnText("P" + std::to_string(g)));
        Choose(guesses[static_cast<std::size_t>(g)]);
    }
    const Scoreboard& board = manager->GetMatch().GetBoard();
    EXPECT_TRUE(board.GetResult(0, 4, 0));
    EXPECT_FALSE(board.GetResult(0, 4, 1));
    EXPECT_TRUE(board.GetResult(0, 4, 2));
    EXPECT_FALSE(board.GetResult(0, 4, 3));
    // The trip player's own entry is never scored.
    EXPECT_FALSE(board.GetResult(0, 4, 4));
    const Card& card = *manager->cardController->GetCard();
    EXPECT_EQ(RowTexts(*manager->tripResultController),
              (std::vector<std::string>{
                  "P0", TripResultPlayerController::FormatLine(false, "P1", card.GetChoices()[0]), "P2",
                  TripResultPlayerController::FormatLine(false, "P3", card.GetChoices()[2])}));
    EXPECT_TRUE(manager->tripResultController->GetRows()[0]->iconOk->IsActiveSelf());
    EXPECT_FALSE(manager->tripResultController->GetRows()[0]->iconWrong->IsActiveSelf());
    EXPECT_FALSE(manager->tripResultController->GetRows()[1]->iconOk->IsActiveSelf());
    EXPECT_TRUE(manager->tripResultController->GetRows()[1]->iconWrong->IsActiveSelf());
}

// The trip of D, at index 3, starts its guesses at index 4 and wraps after index 5: E, F, A, B, C.
// Both parts of the wrapped order hold several players, so a list sorted by seat would fail.
TEST_F(MatchFlowTest, SixPlayersTripOfPlayerThreeListsTheGuessersInTurnOrder) {
    StartMatch({"A", "B", "C", "D", "E", "F"}, 1);
    for (int trip = 0; trip < 3; ++trip) {
        PlayTrip(0, {0, 0, 0, 0, 0});
        ContinueResult();
    }
    PlayTrip(0, {0, 0, 0, 0, 0});
    EXPECT_EQ(RowTexts(*manager->tripResultController), (std::vector<std::string>{"E", "F", "A", "B", "C"}));
}

TEST_F(MatchFlowTest, ProgressCountsEveryCardOfTheMatch) {
    StartMatch({"A", "B", "C"}, 2);
    std::vector<std::string> seen;
    for (int trip = 0; trip < 6; ++trip) {
        // Read before the trip is played, while its hand-over is up. Three players in two rounds
        // give 3 × 2 = 6 cards.
        seen.push_back(Progress());
        PlayTrip(0, {0, 0});
        ContinueResult();
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"1/6", "2/6", "3/6", "4/6", "5/6", "6/6"}));
    EXPECT_TRUE(manager->IsMatchOver());
    // Everybody guessed everything: 2 rounds × 2 trips guessed each.
    for (PlayerScoreController* line : manager->overlayScoreController->GetLines()) {
        EXPECT_EQ(line->textScore->GetText(), "4");
        EXPECT_TRUE(line->trophy->IsActiveSelf());
    }
}

// Each step of the loop must be ended by its own click. The test presses twice in a row at a
// choice, at a hand-over and at a trip result, with waits shorter than the helpers use.
TEST_F(MatchFlowTest, AClickThatEndedOneWaitNeverEndsTheNext) {
    StartMatch({"A", "B"}, 1);
    ContinueHandOver();
    // Two clicks on choices before the loop looks: only the first counts,
    // and nothing of them reaches the hand-over that follows.
    manager->cardController->choiceButtons[1]->Press();
    manager->cardController->choiceButtons[0]->Press();
    // Shorter than the wait in Choose, so the hand-over has only just come up when the next press
    // arrives.
    Wait(0.15 + MatchMotion::MARK_SECONDS);
    ASSERT_TRUE(manager->IsShowingNextPlayerOverlay());
    EXPECT_EQ(manager->GetTripAnswerIndexes()[0], 1);
    // A click on the overlay right after it appeared (the second tap of a
    // double tap) is not taken; the hand-over is still waiting.
    manager->nextPlayerOverlayController->GetElement()->GetComponent<engine::Button>()->Press();
    Wait(0.5);
    EXPECT_TRUE(manager->IsShowingNextPlayerOverlay());
    // The half second before this has let the overlay begin to take clicks, so the same press now
    // works.
    ContinueHandOver();
    EXPECT_EQ(HeaderText(), AppTextProvider::GetTurnText("B"));
    // A double tap on B's choice scores once.
    engine::Element* choice = manager->cardController->choiceButtons[1]->GetElement();
    Tap(choice);
    Tap(choice);
    // B is the only guesser, so the trip result comes next. A tap on its button this soon after
    // the choice must not dismiss it.
    Wait(0.2);
    Tap(manager->tripResultController->continueButton->GetElement());
    Wait(0.5);
    ASSERT_TRUE(manager->IsShowingTripResult());
    Scoreboard& board = manager->GetMatch().GetBoard();
    // The scores are read after an explicit UpdateRanking. B's one right guess gives 1; counting
    // both taps would give 2.
    board.UpdateRanking();
    EXPECT_EQ(board.GetPlayerScore(1), 1);
    EXPECT_EQ(board.GetPlayerScore(0), 0);
}

TEST_F(MatchFlowTest, ChoiceClicksOutsideAChoiceWaitAreIgnored) {
    StartMatch({"A", "B"}, 1);
    // The hand-over waits; a choice click (from a script or the simulator's
    // timing) must not pre-load an answer.
    manager->OnClickChoice(3);
    // The value -1 means that no answer has been picked. It must survive the click, or the coming
    // choice would start with an answer of 3.
    EXPECT_EQ(manager->GetLastSelectedAnswer(), -1);
    ContinueHandOver();
    Choose(1);
    EXPECT_EQ(manager->GetTripAnswerIndexes()[0], 1);
}

// Opens and closes the menu and the scores in the middle of a guess, by key and by button, and
// then checks that the turn has not moved on.
TEST_F(MatchFlowTest, MenuAndRankingDuringAGuessLeaveTheSamePlayerOnTheSameGuess) {
    StartMatch({"A", "B", "C"}, 1);
    // B and C both guess A's answer, which gives each of them the one point the ranking shows
    // later.
    PlayTrip(1, {1, 1});
    ContinueResult();
    ContinueHandOver();
    // B is the trip player now and answers 0. C is the next seat, so C guesses before A.
    Choose(0);
    ContinueHandOver();  // C guesses B's answer
    ASSERT_EQ(HeaderText(), AppTextProvider::GetTurnText("C"));

    Back();
    EXPECT_TRUE(manager->IsShowingMenu());
    Wait(1.0);
    Back();
    EXPECT_FALSE(manager->IsShowingMenu());
    Tap(Find("Canvas/SafeAreaPanel/Header/ButtonMenu"));
    EXPECT_TRUE(manager->IsShowingMenu());
    Tap(Find("Canvas/SafeAreaPanel/MenuOverlay/Card/ButtonResume"));
    EXPECT_FALSE(manager->IsShowingMenu());

    Tap(Find("Canvas/SafeAreaPanel/Header/ButtonRanking"));
    ASSERT_TRUE(manager->IsShowingOverlayScoreController());
    OverlayScoreController* scores = manager->overlayScoreController;
    EXPECT_TRUE(scores->titleCurrentPoints->IsActiveSelf());
    EXPECT_FALSE(scores->titleFinalPoints->IsActiveSelf());
    // Points of finished trips only, no trophies during the match.
    EXPECT_EQ(scores->GetLines()[1]->textScore->GetText(), "1");
    EXPECT_EQ(scores->GetLines()[2]->textScore->GetText(), "1");
    for (PlayerScoreController* line : scores->GetLines()) EXPECT_FALSE(line->trophy->IsActiveSelf());
    // Keys do not reach the card under the scores.
    Key(engine::Key::Digit1);
    Wait(0.3);
    // The flag shows that the loop still waits for C's choice: the key pressed over the scores was
    // dropped and not kept for later.
    EXPECT_TRUE(manager->GetWaitingForPlayerChoice());
    EXPECT_FALSE(manager->IsShowingNextPlayerOverlay());
    Tap(Find("Canvas/SafeAreaPanel/ScoreOverlay/Card/ButtonOk"));
    EXPECT_FALSE(manager->IsShowingOverlayScoreController());
    // A key right after the scores closed is the tail of closing them.
    Key(engine::Key::Digit1);
    Wait(0.2);
    EXPECT_TRUE(manager->GetWaitingForPlayerChoice());
    // Lets the quiet time after closing run out, so that the same key counts when it is pressed
    // again below.
    Wait(0.5);

    // Still C's guess; the choice counts for C.
    EXPECT_EQ(HeaderText(), AppTextProvider::GetTurnText("C"));
    EXPECT_TRUE(manager->IsShowingCardPanel());
    Key(engine::Key::Digit1);
    Wait(0.5);
    // The answers are indexed by player and not by turn: C guessed first but sits at index 2.
    // Digit1 stands for choice 0.
    EXPECT_EQ(manager->GetTripAnswerIndexes()[2], 0);
    ASSERT_TRUE(manager->IsShowingNextPlayerOverlay());
    EXPECT_EQ(OverlayTitle(), AppTextProvider::GetTurnText("A"));
}

TEST_F(MatchFlowTest, BackManyTimesInOneFrameOpensTheMenuOnceAndTheNextBackClosesIt) {
    StartMatch({"A", "B"}, 1);
    // Presses within one frame count as one, however many there are.
    Back(5);
    EXPECT_TRUE(manager->IsShowingMenu());
    Frame();
    EXPECT_TRUE(manager->IsShowingMenu());
    Back(3);
    EXPECT_FALSE(manager->IsShowingMenu());
    // Under the menu the hand-over still waits for its own click.
    EXPECT_TRUE(manager->IsShowingNextPlayerOverlay());
    Back();
    Key(engine::Key::Enter);
    Wait(0.5);
    EXPECT_TRUE(manager->IsShowingNextPlayerOverlay()) << "Enter under the menu must not hand over";
    Back();
    // Gives the screen time to take keys again after the menu has closed, as the other tests do
    // after closing an overlay.
    Wait(0.5);
    Key(engine::Key::Enter);
    Wait(0.5);
    EXPECT_TRUE(manager->IsShowingCardPanel());
    EXPECT_FALSE(manager->IsShowingNextPlayerOverlay());
}

TEST_F(MatchFlowTest, BackAtEveryStepOfATripNeverSkipsOrScores) {
    StartMatch({"A", "B", "C"}, 1);
    // The counts are even on purpose: if each press toggled the menu, four would leave it shut and
    // two would leave it open, and the assertions would fail. The closing wait lets the next step
    // take clicks. A failed ASSERT here leaves only the lambda, not the test.
    const auto backTwice = [this] {
        Back(4);
        ASSERT_TRUE(manager->IsShowingMenu());
        Back(2);
        ASSERT_FALSE(manager->IsShowingMenu());
        Wait(0.5);
    };
    backTwice();
    ContinueHandOver();
    backTwice();
    Choose(1);
    for (int g = 0; g < 2; ++g) {
        backTwice();
        ContinueHandOver();
        backTwice();
        Choose(1);
    }
    backTwice();
    ASSERT_TRUE(manager->IsShowingTripResult());
    // Bare names mean that both guesses were taken as right, so no press of back changed or
    // skipped an answer.
    EXPECT_EQ(RowTexts(*manager->tripResultController), (std::vector<std::string>{"B", "C"}));
    Scoreboard& board = manager->GetMatch().GetBoard();
    board.UpdateRanking();
    EXPECT_EQ(board.GetPlayerScore(0), 0);
    EXPECT_EQ(board.GetPlayerScore(1), 1);
    EXPECT_EQ(board.GetPlayerScore(2), 1);
}

TEST_F(MatchFlowTest, KeysPickChoicesAndContinueButDeadChoicesStayDead) {
    StartMatch({"A", "B"}, 1);
    Key(engine::Key::Enter);
    Wait(0.5);
    ASSERT_TRUE(manager->IsShowingCardPanel());
    const int numChoices = static_cast<int>(manager->cardController->GetCard()->GetChoices().size());
    // A card with all five choices has no dead button to try, so the step is left out for it.
    if (numChoices < 5) {
        // Counting on from Digit1 gives the key of the first choice the card lacks: with three
        // choices, Digit1 + 3 is Digit4. This relies on the digit keys being consecutive in the
        // enum.
        Key(static_cast<engine::Key>(static_cast<int>(engine::Key::Digit1) + numChoices));
        Wait(0.5);
        EXPECT_TRUE(manager->IsShowingCardPanel()) << "a key for a choice the card lacks does nothing";
    }
    Key(engine::Key::Digit2);
    Wait(0.5);
    EXPECT_EQ(manager->GetTripAnswerIndexes()[0], 1);
    EXPECT_TRUE(manager->IsShowingNextPlayerOverlay());
}

TEST_F(MatchFlowTest, MenuHomeAndRestartLeaveAtOnce) {
    StartMatch({"A", "B"}, 1);
    Back();
    Tap(Find("Canvas/SafeAreaPanel/MenuOverlay/Card/ButtonRestart"));
    // Checked with no wait after the tap: leaving must not depend on the turn loop reaching its
    // next look.
    EXPECT_EQ(ActiveScene(), "MatchConfig");
    // The players are kept for the next match.
    EXPECT_EQ(zelviApp->GetMatchSettings()->GetNumPlayers(), 2);

    // The screen is loaded anew with the kept settings. Only StartMatch sets the manager pointer,
    // so it still belongs to the scene that was left; from here on the test must use only Find and
    // ActiveScene.
    scenes->Load(GameScene::SCENE_NAME);
    scenes->EndOfFrame();
    Wait(0.5);
    Back();
    Tap(Find("Canvas/SafeAreaPanel/MenuOverlay/Card/ButtonExit"));
    EXPECT_EQ(ActiveScene(), "Start");
}

TEST_F(MatchFlowTest, WithoutAnyCardTheMatchEndsWithTheScoresInsteadOfDealingEmptyCards) {
    engine::Time::ResetForTesting();
    StartMatch({"A", "B"}, 1);
    // A deck emptied before the second trip.
    PlayTrip(0, {0});
    // Swapped while the first trip's result is up, before the second card is dealt. Two players in
    // one round would otherwise still have Ben's seat, the second trip, to play.
    manager->SetDeck(Deck());
    ContinueResult();
    EXPECT_TRUE(manager->IsMatchOver());
    EXPECT_TRUE(manager->IsShowingOverlayScoreController());
    EXPECT_FALSE(manager->IsShowingNextPlayerOverlay());
}

// When nobody scores, the top score is 0 and every player has it, so the rule for ties gives each
// line a trophy.
TEST_F(MatchFlowTest, FinalScoresShareTheTrophyAmongTiesAndGiveItToAllWhenNobodyScored) {
    StartMatch({"A", "B", "C"}, 1);
    PlayTrip(0, {1, 1});  // B and C wrong
    ContinueResult();
    PlayTrip(0, {1, 1});  // C and A wrong
    ContinueResult();
    PlayTrip(0, {1, 1});  // A and B wrong
    ContinueResult();
    ASSERT_TRUE(manager->IsMatchOver());
    for (PlayerScoreController* line : manager->overlayScoreController->GetLines()) {
        EXPECT_EQ(line->textScore->GetText(), "0");
        EXPECT_TRUE(line->trophy->IsActiveSelf());
    }
}

TEST_F(MatchFlowTest, FinalScoresShowTrophiesOnlyForTheSharedTop) {
    StartMatch({"A", "B", "C"}, 1);
    PlayTrip(0, {0, 1});  // B right
    ContinueResult();
    // The guesses are listed in turn order, so in B's trip the first is C's and the second is A's.
    // After three trips A and B have 1 point each and C has 0.
    PlayTrip(0, {1, 0});  // A right
    ContinueResult();
    PlayTrip(0, {1, 1});  // nobody
    ContinueResult();
    const auto& lines = manager->overlayScoreController->GetLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(lines[0]->trophy->IsActiveSelf());
    EXPECT_TRUE(lines[1]->trophy->IsActiveSelf());
    EXPECT_FALSE(lines[2]->trophy->IsActiveSelf());
    EXPECT_EQ(lines[2]->textScore->GetText(), "0");
    // Lines stay in player order whatever the ranking.
    EXPECT_EQ(lines[2]->textName->GetText(), "C");
}

TEST_F(MatchFlowTest, VeryLongNamesAreCutInTheSentencesButKeptInTheSettings) {
    std::string longName;
    // Twelve characters with the space, 25 times, make a name of 300.
    for (int i = 0; i < 25; ++i) longName += "Bartholomew ";
    StartMatch({longName, "Zo\xC3\xAB"}, 1);
    EXPECT_EQ(OverlayTitle(), AppTextProvider::GetTurnText(ShownName(longName)));
    ContinueHandOver();
    EXPECT_EQ(HeaderText(), AppTextProvider::GetTurnText(ShownName(longName)));
    Choose(0);
    // The two-byte letter in the short name must come through whole, and a name of this length is
    // expected uncut.
    EXPECT_EQ(OverlayDescription(), AppTextProvider::GetOtherTurnText("Zo\xC3\xAB", ShownName(longName)));
    ContinueHandOver();
    EXPECT_EQ(TextOf(manager->cardController->info), AppTextProvider::GetTheyChooseText(ShownName(longName)));
    // Shortening belongs to the display alone: the settings must give back the name exactly as it
    // was entered.
    EXPECT_EQ(manager->GetMatch().GetSettings().GetPlayerName(0), longName);
}

TEST_F(MatchFlowTest, CardsNameVeryLongPlayersAsShortenedInTheirChoices) {
    std::string bart, alex;
    // Eleven letters 45 times make 495 characters without a space, so there is no word break to
    // cut at.
    for (int i = 0; i < 45; ++i) {
        bart += "Bartholomew";
        alex += "Alexandrina";
    }
    constexpr int ROUNDS = 10;
    StartMatch({bart, alex}, ROUNDS);
    int choicesNamingAPlayer = 0;
    // Two players in ten rounds make twenty trips, each with one answer and one guess.
    for (int trip = 0; trip < 2 * ROUNDS; ++trip) {
        ContinueHandOver();
        for (const engine::Text* label : manager->cardController->choiceTexts) {
            // Buttons the card does not use have their labels switched off; they are not part of
            // what the player sees.
            if (!label->GetElement()->IsActiveSelf()) continue;
            const std::string text = label->GetText();
            for (const std::string& name : {bart, alex}) {
                EXPECT_EQ(text.find(name), std::string::npos) << "a choice shows a whole 495-character name";
                // The first eleven letters find a name in whole or shortened form. Where they
                // appear, the text must hold exactly what ShownName gives, so a cut at some other
                // length fails too.
                if (text.find(name.substr(0, 11)) != std::string::npos) {
                    // Counted so that the test cannot pass merely because no card dealt happened
                    // to name a player.
                    ++choicesNamingAPlayer;
                    EXPECT_NE(text.find(ShownName(name)), std::string::npos) << text;
                }
            }
        }
        Choose(0);
        ContinueHandOver();
        Choose(0);
        ContinueResult();
    }
    // Twenty cards of the English set hold some that name the players.
    EXPECT_GT(choicesNamingAPlayer, 0);
    EXPECT_EQ(manager->GetMatch().GetSettings().GetPlayerName(0), bart);
}

// The simulator presses no buttons: it clears the manager's waiting flags, and the loop notices at
// its next look. Those looks must keep to real time even when the game clock runs ten times as
// fast.
TEST_F(MatchFlowTest, ASimulatorAtTimeScaleTenDrivesTheMatchThroughItsFlagsWithPausesOfATenthOfARealSecond) {
    engine::Time::ResetForTesting();
    engine::Time::SetTimeScale(10);
    StartMatch({"A", "B"}, 1);
    // Set a second time because StartMatch resets the engine before it builds the scene.
    engine::Time::SetTimeScale(10);
    ASSERT_TRUE(manager->IsShowingNextPlayerOverlay());
    Frame(0.1);  // the look just after this frame starts a fresh pause
    manager->SetWaitingForNextPlayer(false);
    // Two frames add up to 0.06 real seconds, short of the 0.1 pause. On the scaled clock they
    // would be 0.6 and the overlay would already be gone.
    Frame(0.03);
    Frame(0.03);
    EXPECT_TRUE(manager->IsShowingNextPlayerOverlay())
        << "a pause is a tenth of a real second, not of a scaled one";
    // Two more frames bring the total to 0.18 real seconds, past the pause, so the loop has looked
    // and seen the cleared flag.
    Frame(0.06);
    Frame(0.06);
    EXPECT_FALSE(manager->IsShowingNextPlayerOverlay());
    // The simulator writes the answer, then clears the choice flag.
    manager->SetLastSelectedAnswer(1);
    // Cleared last, so that the answer is already in place whenever the loop finds the wait over.
    manager->SetWaitingForPlayerChoice(false);
    Frame(0.1);
    Frame(0.1);
    EXPECT_EQ(manager->GetTripAnswerIndexes()[0], 1);
    EXPECT_TRUE(manager->IsShowingNextPlayerOverlay());
    // The time scale is global, so it is put back to normal for whatever runs next in the same
    // process.
    engine::Time::SetTimeScale(1);
}

}  // namespace
}  // namespace zelvi::testing
