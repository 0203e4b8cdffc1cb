/*
 * Shows one card in the card panel of an overlay that is switched on and off rather than rebuilt.
 */
#include "game/cardeditors/OverlayEditCardPreviewController.h"

#include <optional>

#include "engine/input/Input.h"
#include "engine/scene/Element.h"
#include "game/match/CardController.h"
#include "game/model/Card.h"
#include "game/model/Colors.h"

namespace zelvi {

void OverlayEditCardPreviewController::Initialize(const Card& card) {
    GetElement()->SetActive(true);
    if (cardController) {
        const auto& palette = Colors::GetPlayerColors();
        // An empty palette falls back to white, since front() on an empty container is undefined.
        const engine::Color color = palette.empty() ? engine::Color::White() : palette.front();
        cardController->SetCard(card, color);
        // As the first sample player, the trip player, sees it.
        cardController->UpdateCard(color, std::nullopt);
    }
}

void OverlayEditCardPreviewController::OnClose() {
    GetElement()->SetActive(false);
}

bool OverlayEditCardPreviewController::IsShown() const {
    // Asks the hierarchy, so the overlay also counts as hidden while a parent is inactive.
    return GetElement()->IsActiveInHierarchy();
}

void OverlayEditCardPreviewController::OnUpdate() {
    if (engine::Input::BackReleased()) OnClose();
}

}  // namespace zelvi
