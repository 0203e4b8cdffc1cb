/*
 * Fills one row of the group list and keeps its colour in step with its switch. One of the two
 * Initialize methods sets the row up as stock or user group; after that, switch changes only
 * recolour it and clicks go to the stored callback with the group's index. The element pointers
 * are checked before use, so a template may leave some out.
 */
#include "game/cardeditors/GroupItemController.h"

#include <utility>

#include "engine/scene/Element.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/tools/QuorvelToolsColor.h"
#include "game/usercards/UserCardGroupInfo.h"

namespace zelvi {

namespace {

// A group of 12 cards with 5 switched on gives "5/12".
std::string CountText(int selected, int all) {
    return std::to_string(selected) + "/" + std::to_string(all);
}

}  // namespace

// The stock cards count as all selected, so 200 cards show "200/200". The index of -1 and the
// cleared callback mean that a click on this row leads nowhere, even if the row served a user
// group before.
void GroupItemController::InitializeGroupItemStock(const std::string& title, int numCards, bool selected) {
    userGroupIndex = -1;
    if (textTitle) textTitle->SetText(title);
    if (emptyTitleHint) emptyTitleHint->SetActive(false);
    if (textNumCards) textNumCards->SetText(CountText(numCards, numCards));
    // Set without notifying, so OnToggleSelectedValueChanged does not run; the colour is therefore
    // refreshed explicitly below.
    if (toggleSelected) toggleSelected->SetIsOnWithoutNotify(selected);
    onClickCallback = nullptr;
    if (buttonEdit) buttonEdit->SetInteractable(false);
    if (lockIcon) lockIcon->SetActive(true);
    UpdateToggleColors();
}

void GroupItemController::InitializeGroupItemUser(const UserCardGroupInfo& group, int groupIndex,
                                                  std::function<void(int)> onClick) {
    userGroupIndex = groupIndex;
    if (textTitle) textTitle->SetText(group.Title);
    if (emptyTitleHint) emptyTitleHint->SetActive(group.Title.empty());
    if (textNumCards)
        textNumCards->SetText(
            CountText(group.GetNumberOfSelectedCards(), static_cast<int>(group.Cards.size())));
    if (toggleSelected) toggleSelected->SetIsOnWithoutNotify(group.Selected);
    if (lockIcon) lockIcon->SetActive(false);
    if (buttonEdit) buttonEdit->SetInteractable(true);
    UpdateToggleColors();
    onClickCallback = std::move(onClick);
}

// Reads the switch through IsSelected, which answers false when there is no switch, so such a row
// gets the deselected colour.
void GroupItemController::UpdateToggleColors() {
    if (!imageSelectedBackground) return;
    imageSelectedBackground->SetColor(
        QuorvelColorTools::StringToColor(IsSelected() ? COLOR_SELECTED : COLOR_DESELECTED));
}

void GroupItemController::OnClickGroup() {
    if (onClickCallback) onClickCallback(userGroupIndex);
}

// The argument is ignored because the colour comes from the switch itself, which must already hold
// its new value when this is called.
void GroupItemController::OnToggleSelectedValueChanged(bool) {
    UpdateToggleColors();
}

bool GroupItemController::IsSelected() const {
    return toggleSelected && toggleSelected->GetIsOn();
}

}  // namespace zelvi
