#include "game/match/NextPlayerOverlayController.h"

#include "engine/render/Utf8.h"
#include "engine/scene/Element.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/tools/QuorvelTools.h"
#include "game/match/SentenceDirection.h"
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
    if (title) title->SetText(LeftToRightSentence(AppTextProvider::GetTurnText(currentPlayerName)));
    if (description)
        description->SetText(LeftToRightSentence(
            tripPlayerName ? AppTextProvider::GetOtherTurnText(currentPlayerName, *tripPlayerName)
                           : TextProvider::GetText("YourTurn")));
}

void NextPlayerOverlayController::ShowPlayer(const std::string& playerName, const engine::Color& colour) {
    if (playerBadge) playerBadge->SetColor(colour);
    if (playerInitial) playerInitial->SetText(GetInitial(playerName));
}

std::string NextPlayerOverlayController::GetInitial(const std::string& name) {
    const std::string trimmed = QuorvelTools::TrimWhiteSpace(name);
    if (trimmed.empty()) return "";
    const std::size_t end = engine::NextCharBoundary(trimmed, 0);
    std::string initial = trimmed.substr(0, end);
    if (initial.size() == 1 && initial[0] >= 'a' && initial[0] <= 'z')
        initial[0] = static_cast<char>(initial[0] - 'a' + 'A');
    return initial;
}

}  // namespace zelvi
