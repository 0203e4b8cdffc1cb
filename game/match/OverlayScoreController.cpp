/*
 * Fills the ranking overlay's lines and keeps them up to date. The lines are made once, in player
 * order; InitializeScores then only rewrites points, trophies and the choice of title at each
 * showing, reading the score of player i for entry i of the list. The OK action comes with each
 * showing and is kept until the next one replaces it.
 */
#include "game/match/OverlayScoreController.h"

#include <string>
#include <utility>

#include "engine/scene/Element.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/look/Look.h"
#include "game/match/MatchManager.h"
#include "game/match/ReadableColor.h"
#include "game/match/ShownName.h"

namespace zelvi {

// ----------------------------------------------------------------- one line

void PlayerScoreController::InitializePlayerScore(const Player& player, int score) {
    // Each pointer is tested by itself, so a line built without one of its parts still fills the
    // others.
    if (textName) {
        look::SetPlainText(*textName, ShownName(player.GetName()));
        // The name is text on the line's light fill; the dot keeps the
        // exact colour.
        textName->SetColor(ReadableColor(player.GetColor(), lineColor));
    }
    if (imagePlayer) imagePlayer->SetColor(player.GetColor());
    if (textScore) textScore->SetText(std::to_string(score));
    if (trophy) trophy->SetActive(false);
}

void PlayerScoreController::UpdateScore(int score, bool showTrophy) {
    if (textScore) textScore->SetText(std::to_string(score));
    if (trophy) trophy->SetActive(showTrophy);
}

// -------------------------------------------------------------- the overlay

void OverlayScoreController::OnStart() {
    CreateLines();
}

void OverlayScoreController::CreateLines() {
    // A call made before the scene has set all three leaves linesCreated false, so a later call
    // can still make the lines.
    if (linesCreated || !matchManager || !lineContainer || !lineTemplate) return;
    linesCreated = true;
    Match& match = matchManager->GetMatch();
    const std::vector<Player>& players = match.GetSettings().GetPlayers();
    for (std::size_t i = 0; i < players.size(); ++i) {
        engine::Element* line = engine::Instantiate(lineTemplate, *lineContainer);
        if (!line) continue;
        line->GetRectTransform().SetScale(1);
        auto* controller = line->GetComponent<PlayerScoreController>();
        if (!controller) continue;
        controller->InitializePlayerScore(players[i], match.GetBoard().GetPlayerScore(static_cast<int>(i)));
        playerScoreControllers.push_back(controller);
    }
}

void OverlayScoreController::InitializeScores(Match& match, bool finish, std::function<void()> onOkAction) {
    // This may run before OnStart, so missing lines are made here first.
    CreateLines();
    onOk = std::move(onOkAction);
    Scoreboard& board = match.GetBoard();
    board.UpdateRanking();
    const int max = board.GetMaxScore();
    for (std::size_t i = 0; i < playerScoreControllers.size(); ++i) {
        const int score = board.GetPlayerScore(static_cast<int>(i));
        // With final scores 5, 3 and 5 the maximum is 5, so the first and third lines get a
        // trophy; during a match finish is false and no line does.
        playerScoreControllers[i]->UpdateScore(score, finish && score == max);
    }
    if (titleCurrentPoints) titleCurrentPoints->SetActive(!finish);
    if (titleFinalPoints) titleFinalPoints->SetActive(finish);
}

void OverlayScoreController::OnOk() {
    // Copied first: the action may hide this overlay or leave the screen.
    std::function<void()> action = onOk;
    // Calling an empty std::function throws, so without an action OK does nothing.
    if (action) action();
}

}  // namespace zelvi
