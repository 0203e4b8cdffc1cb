#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/tasks/Task.h"
#include "game/model/Deck.h"
#include "game/model/Match.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace zelvi {

class CardController;
class InterfaceGame;
class MatchMotion;
class MenuOverlayController;
class NextPlayerOverlayController;
class OverlayScoreController;
class TripResultController;

// Plays one match on the game screen: every round, every trip of a round and
// the hand-over of the device from player to player within a trip. At each
// step it puts the right overlay or panel up and waits for the click that
// ends the step. Nothing of a running match is stored; leaving the screen
// abandons it.
//
// The waits are flags that a click handler clears and the running step
// looks at every PAUSE_SECONDS. Each wait sets its flag afresh and pauses
// before its first look, so a click made before a wait began never ends it.
class MatchManager : public engine::Component {
public:
    // Time between two looks of a wait, on the real clock: a click is taken
    // as soon at any time scale (a store capture at 10, a paused clock at 0).
    static constexpr float PAUSE_SECONDS = 0.1f;
    // Real seconds a wait ignores clicks after it began, so that the second
    // tap of a double tap never ends the step that follows the first one
    // (a hand-over skipped, a choice made for the next player unseen).
    static constexpr double MIN_SECONDS_BEFORE_CLICK = 0.4;

    // Set in the scene.
    CardController* cardController = nullptr;
    NextPlayerOverlayController* nextPlayerOverlayController = nullptr;
    TripResultController* tripResultController = nullptr;
    MenuOverlayController* menuOverlayController = nullptr;
    OverlayScoreController* overlayScoreController = nullptr;
    InterfaceGame* interfaceGame = nullptr;
    engine::Image* headerImage = nullptr;
    engine::Text* headerText = nullptr;
    // The screen's motion; without it every step simply appears.
    MatchMotion* matchMotion = nullptr;

    // Creation: the match on the application's current settings and a
    // fresh board. Start: the deck, then the match begins.
    void OnCreate() override;
    void OnStart() override;
    // While the menu or the scores are up, and for MIN_SECONDS_BEFORE_CLICK
    // after they close, the step underneath takes no click: the second tap
    // on their button must not land on it.
    void OnUpdate() override;

    Match& GetMatch() { return *match; }
    const Match& GetMatch() const { return *match; }
    Deck& GetDeck() { return deck; }
    void SetDeck(Deck value) { deck = std::move(value); }
    int GetCurrentRound() const { return CurrentRound; }
    void SetCurrentRound(int value) { CurrentRound = value; }
    int GetCurrentTrip() const { return CurrentTrip; }
    void SetCurrentTrip(int value) { CurrentTrip = value; }
    int GetLastSelectedAnswer() const { return lastSelectedAnswer; }
    void SetLastSelectedAnswer(int value) { lastSelectedAnswer = value; }
    bool GetWaitingForNextPlayer() const { return waitingForNextPlayer; }
    void SetWaitingForNextPlayer(bool value) { waitingForNextPlayer = value; }
    bool GetWaitingForPlayerChoice() const { return waitingForPlayerChoice; }
    void SetWaitingForPlayerChoice(bool value) { waitingForPlayerChoice = value; }
    bool GetWaitingForTripResultsClick() const { return waitingForTripResultsClick; }
    void SetWaitingForTripResultsClick(bool value) { waitingForTripResultsClick = value; }
    // The choice each player gave in the running trip, by player index; -1 for none.
    const std::vector<int>& GetTripAnswerIndexes() const { return tripAnswerIndexes; }
    // The player who holds the device in the running step; -1 before the first.
    int GetCurrentPlayer() const { return currentPlayer; }
    // The last trip has been dismissed and the final scores are up.
    bool IsMatchOver() const { return matchOver; }

    // Click handlers: they only change the manager's state; the running wait
    // acts at its next look. A click while no wait of its kind runs, or in
    // the first MIN_SECONDS_BEFORE_CLICK of that wait, is ignored.
    void OnClickNextPlayerOverlay();
    void OnClickChoice(int index);
    void OnClickTripResults();
    void OnClickMenu();
    void OnClickRanking();

    bool IsShowingTripResult() const;
    bool IsShowingCardPanel() const;
    bool IsShowingNextPlayerOverlay() const;
    bool IsShowingMenu() const;
    bool IsShowingOverlayScoreController() const;

private:
    engine::Task DoGame();
    engine::Task DoRound();
    engine::Task DoTrip(int round, int trip);
    engine::Task AskCurrentPlayer(int playerIndex);
    engine::Task Guess(int currentPlayerIndex, int tripPlayerIndex);
    engine::Task WaitForNextPlayer(int currentPlayerIndex, std::optional<int> tripPlayerIndex);
    engine::Task WaitForPlayerChoice();
    engine::Task WaitForTripResultsClick();
    // Until the screen's motion has ended (a choice's mark), so the next
    // step does not cover it; a tap ends it at once.
    engine::Task LetMotionEnd();
    void MarkChoice();
    void UpdateHeader(int currentPlayerIndex);
    void ShowTripPlayerInHeader(int tripPlayerIndex);
    void ResetAnswerIndexes();
    void SetAnswerIndex(int playerIndex, int answerIndex);
    // Starts the current wait's guard time.
    void BeginWait();
    bool IsTooEarlyForClick() const;

    std::unique_ptr<Match> match;
    Deck deck;
    std::vector<int> tripAnswerIndexes;
    int lastSelectedAnswer = -1;
    bool waitingForNextPlayer = false;
    bool waitingForPlayerChoice = false;
    bool waitingForTripResultsClick = false;
    int CurrentRound = 0;
    int CurrentTrip = 0;
    int currentPlayer = -1;
    bool matchOver = false;
    double waitBeganAt = 0;
};

}  // namespace zelvi
