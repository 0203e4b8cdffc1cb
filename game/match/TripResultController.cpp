/*
 * Fills the trip result panel and keeps its list of player rows. Rows are made from a template,
 * one fewer than there are players, and are made anew when UpdatePanel is given a different number
 * of players. UpdatePanel then colours the panel for the trip player, writes the texts and hands
 * the guesses to the rows in guessing order. The fields set in the scene may be null; whatever is
 * null is passed over.
 */
#include "game/match/TripResultController.h"

#include "engine/scene/Element.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/look/Look.h"
#include "game/match/SentenceDirection.h"
#include "game/match/ShownName.h"
#include "game/model/GameState.h"
#include "game/model/MatchSettings.h"
#include "game/text/TextProvider.h"
#include "game/tools/QuorvelTools.h"
#include "game/tools/QuorvelToolsColor.h"

namespace zelvi {

// ------------------------------------------------------------------ one row

void TripResultPlayerController::OnCreate() {
    if (engine::Element* e = GetElement()->FindChild("PlayerName"))
        textPlayerName = e->GetComponent<engine::Text>();
    iconOk = GetElement()->FindChild("IconOk");
    iconWrong = GetElement()->FindChild("IconWrong");
}

std::string TripResultPlayerController::FormatLine(bool correct, const std::string& playerName,
                                                   const std::string& answer) {
    // "Maximilian" with the wrong answer "A weekend by the sea" makes 33 units, over the limit of
    // 30, so the first 27 are kept and the dots fill the last three: "Maximilian (A weekend by
    // th...". A line of exactly 30 stays whole.
    std::string line = correct ? playerName : playerName + " (" + answer + ")";
    if (QuorvelTools::GetUtf16Length(line) > MAX_LINE_CHARS) {
        constexpr int ellipsisLength = 3;
        line = QuorvelTools::TruncateToUtf16Length(line, MAX_LINE_CHARS - ellipsisLength) + ELLIPSIS;
    }
    return line;
}

void TripResultPlayerController::UpdateItem(bool correct, const std::string& playerName,
                                            const std::string& answer) {
    if (iconOk) iconOk->SetActive(correct);
    if (iconWrong) iconWrong->SetActive(!correct);
    if (textPlayerName) look::SetPlainText(*textPlayerName, FormatLine(correct, playerName, answer));
}

// --------------------------------------------------------------- the panel

void TripResultController::OnCreate() {
    // Without a game state or match settings the count stays 0 and no rows are made; UpdatePanel
    // makes them later from the players it is given.
    int numPlayers = 0;
    if (GameState* state = GameState::Current())
        if (const MatchSettings* settings = state->GetMatchSettings()) numPlayers = settings->GetNumPlayers();
    Initialize(numPlayers);
}

void TripResultController::Initialize(int numPlayers) {
    for (TripResultPlayerController* row : listTripResultPlayerController) {
        // Hidden at once: the destroy only lands at the end of the frame.
        row->GetElement()->SetActive(false);
        row->GetElement()->Destroy();
    }
    // The destroyed rows are gone after this frame, so their pointers must not stay in the list.
    listTripResultPlayerController.clear();
    if (!contentPlayerList || !rowTemplate) return;
    // Four players give three rows. Written as i + 1 < numPlayers, the loop also makes none for a
    // count of 0 or 1.
    for (int i = 0; i + 1 < numPlayers; ++i) {
        engine::Element* row = engine::Instantiate(rowTemplate, *contentPlayerList);
        if (!row) continue;
        row->GetRectTransform().SetScale(1);
        if (auto* controller = row->GetComponent<TripResultPlayerController>())
            listTripResultPlayerController.push_back(controller);
    }
}

namespace {

// Returns a reference, so the text for an index outside the choices has to be a static string; a
// local one would be gone on return. Otherwise the reference points into the card and lasts no
// longer than its choices.
const std::string& ChoiceAt(const Card& card, int index) {
    static const std::string none;
    const std::vector<std::string>& choices = card.GetChoices();
    return index >= 0 && index < static_cast<int>(choices.size()) ? choices[static_cast<std::size_t>(index)]
                                                                  : none;
}

}  // namespace

void TripResultController::UpdatePanel(const std::vector<Player>& players, int trip,
                                       const std::vector<int>& answers, const Card& card) {
    const int n = static_cast<int>(players.size());
    // Every player needs an answer at their own index, the trip player included. If not, the panel
    // is left exactly as it was.
    if (trip < 0 || trip >= n || static_cast<int>(answers.size()) < n) return;
    if (static_cast<int>(listTripResultPlayerController.size()) != n - 1) Initialize(n);
    const engine::Color c = players[static_cast<std::size_t>(trip)].GetColor();
    if (panelImage) panelImage->SetColor(c);
    if (continueButton) {
        engine::ColorBlock colors = continueButton->GetColors();
        // Normal, highlighted and selected share the player's colour, so the button changes its
        // look only while it is pressed.
        colors.normalColor = c;
        colors.highlightedColor = c;
        colors.selectedColor = c;
        colors.pressedColor = engine::Color::FromColor32(QuorvelColorTools::ColorToColor32(c, 160));
        continueButton->SetColors(colors);
    }
    // The name is shortened before it goes into the sentence, and the direction is judged on the
    // finished sentence, where a name counts only if no strong letter stands before it.
    const std::string tripName = ShownName(players[static_cast<std::size_t>(trip)].GetName());
    if (title)
        look::SetPlainText(*title, LeftToRightSentence(TextProvider::GetText("QuestionResultPre") + tripName +
                                                       TextProvider::GetText("QuestionResultPost")));
    if (question) look::SetPlainText(*question, card.GetTitle());
    const int tripAnswer = answers[static_cast<std::size_t>(trip)];
    if (answer) look::SetPlainText(*answer, ChoiceAt(card, tripAnswer));

    // The guessing players, in the order in which they guessed.
    std::size_t k = 0;
    // Starts with the player after the trip player and wraps round: with four players and trip 2,
    // players 3, 0 and 1 go to rows 0, 1 and 2. With a single player the loop ends before its
    // first step.
    for (int i = (trip + 1) % n; i != trip; i = (i + 1) % n, ++k) {
        // There can be fewer rows than guessers, for instance when no template was set.
        if (k >= listTripResultPlayerController.size()) break;
        const int guess = answers[static_cast<std::size_t>(i)];
        listTripResultPlayerController[k]->UpdateItem(
            guess == tripAnswer, players[static_cast<std::size_t>(i)].GetName(), ChoiceAt(card, guess));
    }
}

void TripResultController::ShowPanel(bool show) {
    GetElement()->SetActive(show);
}

bool TripResultController::IsVisible() const {
    return GetElement()->IsActiveInHierarchy();
}

}  // namespace zelvi
