#include "game/match/NextPlayerOverlayController.h"

#include "engine/scene/Element.h"
#include "engine/ui/Text.h"
#include "game/text/AppTextProvider.h"
#include "game/text/TextProvider.h"

namespace zelvi {

void NextPlayerOverlayController::ShowOverlay(bool show) {
    GetElement()->SetActive(show);
}

bool NextPlayerOverlayController::IsVisible() const {
    return GetElement()->IsActiveInHierarchy();
}

void NextPlayerOverlayController::UpdateOverlay(const std::string& currentPlayerName,
                                                const std::optional<std::string>& tripPlayerName) {
    if (title) title->SetText(AppTextProvider::GetTurnText(currentPlayerName));
    if (description)
        description->SetText(tripPlayerName
                                 ? AppTextProvider::GetOtherTurnText(currentPlayerName, *tripPlayerName)
                                 : TextProvider::GetText("YourTurn"));
}

}  // namespace zelvi
