#pragma once

#include "engine/scene/Component.h"

namespace zelvi {

class Card;
class CardController;

// The card editor's preview: the card panel of the game screen, showing the
// edited card as a match deals it. Hidden until a preview; its close control
// and the back key hide it again, and it stays in the screen for the next.
class OverlayEditCardPreviewController : public engine::Component {
public:
    // Set in the scene: the card panel inside the overlay.
    CardController* cardController = nullptr;

    // Shows the overlay with the card, in the first player colour.
    void Initialize(const Card& card);
    void OnClose();
    bool IsShown() const;

    void OnUpdate() override;
};

}  // namespace zelvi
