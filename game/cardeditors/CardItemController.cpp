/*
 * Shows one card in a row and reports a press on it with the group and card indices it was given.
 * The toggle itself holds the selection: the colours and IsSelected read it, and nothing here
 * writes it back to the card.
 */
#include "game/cardeditors/CardItemController.h"

#include <string>
#include <utility>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/tools/QuorvelToolsColor.h"
#include "game/usercards/UserCardInfo.h"

namespace zelvi {

void CardItemController::InitializeCardItem(const UserCardInfo& card, int groupIndex, int cardIndex,
                                            std::function<void(int, int)> onClick) {
    // Only the address is kept, so the card must stay alive and in place as long as the row uses
    // it.
    userCardInfo = &card;
    userGroupIndex = groupIndex;
    userCardIndex = cardIndex;
    if (textQuestion) textQuestion->SetText(card.Question);
    if (toggleSelected) toggleSelected->SetIsOnWithoutNotify(card.Selected);
    if (textNumAnswers) textNumAnswers->SetText("x" + std::to_string(card.GetNumberOfNonEmptyAnswers()));
    // The toggle was set without notifying, so the colour has to be refreshed by hand.
    UpdateToggleColors();
    onClickCallback = std::move(onClick);
}

void CardItemController::UpdateToggleColors() {
    if (!imageSelectedBackground) return;
    imageSelectedBackground->SetColor(
        QuorvelColorTools::StringToColor(IsSelected() ? COLOR_SELECTED : COLOR_DESELECTED));
}

void CardItemController::OnClick() {
    if (onClickCallback) onClickCallback(userGroupIndex, userCardIndex);
}

void CardItemController::OnToggleSelectedValueChanged(bool) {
    UpdateToggleColors();
}

bool CardItemController::IsSelected() const {
    // A row without a toggle counts as not selected.
    return toggleSelected && toggleSelected->GetIsOn();
}

}  // namespace zelvi
