#include "game/match/MatchManager.h"

#include <algorithm>

#include "engine/scene/Element.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/match/CardController.h"
#include "game/match/InterfaceGame.h"
#include "game/match/MatchMotion.h"
#include "game/match/MatchSounds.h"
#include "game/match/MenuOverlayController.h"
#include "game/match/NextPlayerOverlayController.h"
#include "game/match/OverlayScoreController.h"
#include "game/match/SentenceDirection.h"
#include "game/match/ShownName.h"
#include "game/match/TripResultController.h"
#include "game/model/GameState.h"
#include "game/model/Repository.h"
#include "game/text/AppTextProvider.h"

namespace zelvi {

void MatchManager::OnCreate() {
    match = std::make_unique<Match>();
    tripAnswerIndexes.assign(static_cast<std::size_t>(std::max(0, match->GetSettings().GetNumPlayers())), -1);
    ResetAnswerIndexes();
    lastSelectedAnswer = -1;
}

void MatchManager::OnStart() {
    GameState* state = GameState::Current();
    if (Repository* repository = state != nullptr ? state->GetRepository() : nullptr)
        deck = repository->GetDeck(match->GetSettings());
    StartTask(DoGame());
}

void MatchManager::OnUpdate() {
    if (IsShowingMenu() || IsShowingOverlayScoreController()) BeginWait();
}

// ------------------------------------------------------------ click handlers

void MatchManager::BeginWait() {
    waitBeganAt = engine::Time::RealTimeSinceStartup();
}

bool MatchManager::IsTooEarlyForClick() const {
    return engine::Time::RealTimeSinceStartup() - waitBeganAt < MIN_SECONDS_BEFORE_CLICK;
}

void MatchManager::OnClickNextPlayerOverlay() {
    if (!waitingForNextPlayer || IsTooEarlyForClick()) return;
    waitingForNextPlayer = false;
}

void MatchManager::OnClickChoice(int index) {
    // Only the first click of a wait counts: a second tap, on the same or
    // another choice, must neither change the answer nor reach the next step.
    if (!waitingForPlayerChoice || IsTooEarlyForClick()) return;
    lastSelectedAnswer = index;
    waitingForPlayerChoice = false;
    MatchSounds::Play(MatchSounds::ANSWER_CHOSEN);
    // Marked at once, not at the turn loop's next look.
    MarkChoice();
}

void MatchManager::MarkChoice() {
    if (!matchMotion || matchMotion->IsChoiceMarked() || currentPlayer < 0) return;
    matchMotion->MarkChoice(lastSelectedAnswer, match->GetSettings().GetPlayerColour(currentPlayer));
}

void MatchManager::OnClickTripResults() {
    if (!waitingForTripResultsClick || IsTooEarlyForClick()) return;
    waitingForTripResultsClick = false;
}

void MatchManager::OnClickMenu() {
    if (menuOverlayController) menuOverlayController->Show(true);
}

void MatchManager::OnClickRanking() {
    if (interfaceGame) interfaceGame->ShowScores(false);
}

bool MatchManager::IsShowingTripResult() const {
    return tripResultController && tripResultController->IsVisible();
}
bool MatchManager::IsShowingCardPanel() const {
    return cardController && cardController->IsVisible();
}
bool MatchManager::IsShowingNextPlayerOverlay() const {
    return nextPlayerOverlayController && nextPlayerOverlayController->IsVisible();
}
bool MatchManager::IsShowingMenu() const {
    return menuOverlayController && menuOverlayController->IsVisible();
}
bool MatchManager::IsShowingOverlayScoreController() const {
    return overlayScoreController && overlayScoreController->GetElement()->IsActiveInHierarchy();
}

// ----------------------------------------------------------------- the loop

engine::Task MatchManager::DoGame() {
    const int numRounds = match->GetSettings().GetRounds();
    CurrentRound = 0;
    while (CurrentRound < numRounds) {
        co_await DoRound();
        CurrentRound += 1;
    }
    matchOver = true;
    if (interfaceGame) interfaceGame->ShowScores(true);
    if (matchMotion && IsShowingOverlayScoreController()) matchMotion->CelebrateFinalScores(*match);
    MatchSounds::Play(MatchSounds::FINAL_RANKING);
}

engine::Task MatchManager::DoRound() {
    CurrentTrip = 0;
    while (CurrentTrip < match->GetSettings().GetNumPlayers()) {
        // A deck that ran dry (none of the rotation's cards exists any
        // more) ends the match with the points so far instead of dealing
        // empty cards nobody can answer.
        if (deck.GetNumCards() == 0) co_return;
        if (cardController) cardController->UpdateProgress(deck.GetNumCards());
        co_await DoTrip(CurrentRound, CurrentTrip);
        CurrentTrip += 1;
    }
}

engine::Task MatchManager::DoTrip(int round, int trip) {
    MatchSettings& settings = match->GetSettings();
    // The card names players as the rest of the screen does: a very long
    // name is shortened, so that a choice never overflows its button. Only
    // the choice's position counts as the answer, so nothing else depends
    // on the text.
    std::vector<Player> shownPlayers = settings.GetPlayers();
    for (Player& player : shownPlayers) player.SetName(ShownName(player.GetName()));
    Card card = deck.GetNextCard(shownPlayers, trip);
    if (cardController) cardController->SetCard(card, settings.GetPlayerColour(trip));
    const int n = settings.GetNumPlayers();
    int idx = trip;
    co_await WaitForNextPlayer(trip, std::nullopt);

    co_await AskCurrentPlayer(idx);
    SetAnswerIndex(idx, lastSelectedAnswer);
    idx = (idx + 1) % n;

    // Every other player in turn after the trip player, wrapping round.
    while (idx != trip) {
        co_await WaitForNextPlayer(idx, trip);
        co_await Guess(idx, trip);
        SetAnswerIndex(idx, lastSelectedAnswer);
        idx = (idx + 1) % n;
    }

    Scoreboard& board = match->GetBoard();
    for (int p = 0; p < n; ++p) {
        if (p == trip) continue;
        board.SetResult(round, trip, p, tripAnswerIndexes[trip] == tripAnswerIndexes[p]);
    }
    // The last guess is marked before the result covers it.
    waitingForTripResultsClick = true;
    co_await LetMotionEnd();
    BeginWait();
    ShowTripPlayerInHeader(trip);
    if (tripResultController) tripResultController->ShowPanel(true);
    if (cardController) cardController->ShowPanel(false);
    if (tripResultController && cardController && cardController->GetCard())
        tripResultController->UpdatePanel(settings.GetPlayers(), trip, tripAnswerIndexes,
                                          *cardController->GetCard());
    std::vector<bool> guessesRight;
    for (int p = (trip + 1) % n; p != trip; p = (p + 1) % n)
        guessesRight.push_back(tripAnswerIndexes[trip] == tripAnswerIndexes[p]);
    // The rows come in with their sounds; without motion only the sounds.
    if (matchMotion)
        matchMotion->RevealTripResult(guessesRight);
    else
        for (bool right : guessesRight)
            MatchSounds::Play(right ? MatchSounds::GUESS_RIGHT : MatchSounds::GUESS_WRONG);
    co_await WaitForTripResultsClick();
    // A tap that went past the reveal (a key, a press from code) leaves
    // nothing of it moving behind the next step, nor its sounds to come.
    if (matchMotion) matchMotion->FinishAll();
    if (tripResultController) tripResultController->ShowPanel(false);
}

engine::Task MatchManager::AskCurrentPlayer(int playerIndex) {
    UpdateHeader(playerIndex);
    if (cardController)
        cardController->UpdateCard(match->GetSettings().GetPlayerColour(playerIndex), std::nullopt);
    co_await WaitForPlayerChoice();
}

engine::Task MatchManager::Guess(int currentPlayerIndex, int tripPlayerIndex) {
    UpdateHeader(currentPlayerIndex);
    const MatchSettings& settings = match->GetSettings();
    if (cardController)
        cardController->UpdateCard(settings.GetPlayerColour(currentPlayerIndex),
                                   ShownName(settings.GetPlayerName(tripPlayerIndex)));
    co_await WaitForPlayerChoice();
}

void MatchManager::UpdateHeader(int p) {
    currentPlayer = p;
    const MatchSettings& settings = match->GetSettings();
    if (headerImage) headerImage->SetColor(settings.GetPlayerColour(p));
    if (headerText)
        headerText->SetText(
            LeftToRightSentence(AppTextProvider::GetTurnText(ShownName(settings.GetPlayerName(p)))));
}

void MatchManager::ShowTripPlayerInHeader(int trip) {
    // The result is about the trip player's question, not about whoever
    // guessed last: the header names the trip player, in their colour.
    const MatchSettings& settings = match->GetSettings();
    if (headerImage) headerImage->SetColor(settings.GetPlayerColour(trip));
    if (headerText) headerText->SetText(LeftToRightSentence(ShownName(settings.GetPlayerName(trip))));
}

engine::Task MatchManager::WaitForNextPlayer(int currentPlayerIndex, std::optional<int> tripPlayerIndex) {
    waitingForNextPlayer = true;
    // The previous player's choice is marked before the hand-over covers it.
    co_await LetMotionEnd();
    BeginWait();
    const MatchSettings& settings = match->GetSettings();
    if (nextPlayerOverlayController) {
        nextPlayerOverlayController->ShowOverlay(true);
        std::optional<std::string> tripName;
        if (tripPlayerIndex) tripName = ShownName(settings.GetPlayerName(*tripPlayerIndex));
        nextPlayerOverlayController->UpdateOverlay(ShownName(settings.GetPlayerName(currentPlayerIndex)),
                                                   tripName);
        nextPlayerOverlayController->ShowPlayer(settings.GetPlayerName(currentPlayerIndex),
                                                settings.GetPlayerColour(currentPlayerIndex));
    }
    MatchSounds::Play(MatchSounds::HAND_OVER);
    do {
        co_await engine::WaitRealSeconds(PAUSE_SECONDS);
    } while (waitingForNextPlayer);
    if (nextPlayerOverlayController) nextPlayerOverlayController->ShowOverlay(false);
    if (cardController) cardController->ShowPanel(true);
    if (matchMotion) matchMotion->CardArrives();
}

engine::Task MatchManager::WaitForPlayerChoice() {
    waitingForPlayerChoice = true;
    BeginWait();
    if (matchMotion) matchMotion->ForgetChoiceMark();
    do {
        co_await engine::WaitRealSeconds(PAUSE_SECONDS);
    } while (waitingForPlayerChoice);
    // A choice made without a click (the store capture sets it) is marked
    // as well.
    MarkChoice();
}

engine::Task MatchManager::WaitForTripResultsClick() {
    // Its flag and guard were set as the result came up.
    do {
        co_await engine::WaitRealSeconds(PAUSE_SECONDS);
    } while (waitingForTripResultsClick);
}

engine::Task MatchManager::LetMotionEnd() {
    // A wait this short on the scaled clock ends each frame, and never while
    // the time scale is 0, when the motion stands still too.
    while (matchMotion && matchMotion->IsPlaying()) co_await engine::WaitSeconds(1e-4f);
}

void MatchManager::ResetAnswerIndexes() {
    for (int& answer : tripAnswerIndexes) answer = -1;
}

void MatchManager::SetAnswerIndex(int playerIndex, int answerIndex) {
    if (playerIndex < 0 || playerIndex >= static_cast<int>(tripAnswerIndexes.size())) return;
    tripAnswerIndexes[static_cast<std::size_t>(playerIndex)] = answerIndex;
}

}  // namespace zelvi
