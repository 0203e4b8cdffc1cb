/*
 * Fills and recolours a card panel whose widgets are built elsewhere and handed over as pointers,
 * most of which are checked for null before use. SetCard stores the card and sets its texts and
 * live buttons; UpdateCard then re-tints them for another player, taking the number of choices
 * from the stored card, so it has to come after. Both also record the player's colour, which
 * SelectCardOption reads later to pick a label colour that suits the pressed button.
 */
#include "game/match/CardController.h"

#include "engine/scene/Element.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/look/Look.h"
#include "game/match/ReadableColor.h"
#include "game/match/SentenceDirection.h"
#include "game/model/GameState.h"
#include "game/model/MatchSettings.h"
#include "game/text/AppTextProvider.h"
#include "game/text/TextProvider.h"
#include "game/tools/QuorvelToolsColor.h"

namespace zelvi {

using look::SetPlainText;

void CardController::OnStart() {
    if (objectHeader) objectHeader->SetActive(showHeaderAndRound);
    if (textRound) textRound->GetElement()->SetActive(showHeaderAndRound);
    if (!showHeaderAndRound && info) info->SetText(TextProvider::GetText("YouChoose"));
    if (rectTransformChoices) {
        // Only the y offsets change, so the side insets set by the builder survive. With the area
        // anchored from 0.3 to 1 of a card 1000 high, it runs from 300 + 180 = 480 to 1000 - 22 =
        // 978.
        engine::RectTransform& rt = rectTransformChoices->GetRectTransform();
        // y grows downwards here: the top edge is the minimum.
        rt.SetOffsetMin({rt.GetOffsetMin().x, CHOICES_TOP_MARGIN});
        rt.SetOffsetMax({rt.GetOffsetMax().x, -CHOICES_BOTTOM_MARGIN});
    }
}

void CardController::SetCard(const Card& card, const engine::Color& currentPlayerColour) {
    Card_ = card;
    pressedColor = currentPlayerColour;
    if (title) SetPlainText(*title, card.GetTitle());
    const std::vector<std::string>& choices = card.GetChoices();
    // Labels and buttons are paired by index, so the shorter list sets the limit.
    const std::size_t count = std::min(choiceTexts.size(), choiceButtons.size());
    for (std::size_t i = 0; i < count; ++i) {
        engine::Text* label = choiceTexts[i];
        engine::Button* button = choiceButtons[i];
        const bool used = i < choices.size();
        if (label) {
            if (used) SetPlainText(*label, choices[i]);
            // FitChoicesToRoom reads this flag to count the shown choices and to fold the button
            // of an unused one to zero height, so label and button must change together.
            label->GetElement()->SetActive(used);
        }
        if (!button) continue;
        button->SetInteractable(used);
        if (used) {
            // Changing a copy of the button's present colours keeps its rest, hover and disabled
            // colours and its fade.
            engine::ColorBlock colors = button->GetColors();
            colors.pressedColor = currentPlayerColour;
            colors.selectedColor = currentPlayerColour;
            button->SetColors(colors);
        }
    }
}

void CardController::UpdateCard(const engine::Color& currentPlayerColour,
                                const std::optional<std::string>& tripPlayerName) {
    if (info) {
        SetPlainText(*info,
                     LeftToRightSentence(tripPlayerName ? AppTextProvider::GetTheyChooseText(*tripPlayerName)
                                                        : TextProvider::GetText("YouChoose")));
        // Thin text on the white card: a light player's colour is darkened
        // until it reads.
        info->SetColor(ReadableColor(currentPlayerColour, engine::Color::White()));
    }
    pressedColor = currentPlayerColour;
    // The button the previous player chose stays "selected" until something
    // else is pressed; the next player must not see which one it was.
    engine::Selectable::ClearSelection();
    const engine::Color labelColor = QuorvelColorTools::StringToColor(LABEL_COLOR);
    // Before the first card the count is 0 and no button or label is touched.
    const std::size_t numChoices = Card_ ? Card_->GetChoices().size() : 0;
    for (std::size_t i = 0; i < numChoices; ++i) {
        if (i < choiceButtons.size() && choiceButtons[i]) {
            engine::ColorBlock colors = choiceButtons[i]->GetColors();
            colors.pressedColor = currentPlayerColour;
            colors.selectedColor = currentPlayerColour;
            choiceButtons[i]->SetColors(colors);
        }
        if (i < choiceTexts.size() && choiceTexts[i]) choiceTexts[i]->SetColor(labelColor);
    }
}

void CardController::UpdateProgress(int numRemainingCards) {
    if (!textRound) return;
    int total = 0;
    if (GameState* state = GameState::Current())
        if (const MatchSettings* settings = state->GetMatchSettings()) total = settings->GetNeededCards();
    // The remaining count includes the card about to be played: of 20 cards, 20 remaining gives
    // "1/20" and 1 remaining gives "20/20".
    textRound->SetText(std::to_string(total - numRemainingCards + 1) + "/" + std::to_string(total));
}

void CardController::SelectCardOption(int index) {
    if (index >= 0 && index < static_cast<int>(choiceTexts.size()) && choiceTexts[index])
        choiceTexts[index]->SetColor(
            TextColorOn(pressedColor, QuorvelColorTools::StringToColor(LABEL_COLOR)));
}

void CardController::DeselectCardOption(int index) {
    if (index >= 0 && index < static_cast<int>(choiceTexts.size()) && choiceTexts[index])
        choiceTexts[index]->SetColor(QuorvelColorTools::StringToColor(LABEL_COLOR));
}

void CardController::ShowPanel(bool show) {
    GetElement()->SetActive(show);
}

bool CardController::IsVisible() const {
    // A hidden ancestor also makes this false, even after ShowPanel(true).
    return GetElement()->IsActiveInHierarchy();
}

}  // namespace zelvi
