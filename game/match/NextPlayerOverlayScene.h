#pragma once

namespace engine {
class Element;
}

namespace zelvi {

class InterfaceGame;
class MatchManager;
class NextPlayerOverlayController;

// The hand-over overlay: the game's colour edge to edge, one big button,
// with the next player's badge, the title and the instruction on a card.
NextPlayerOverlayController* BuildNextPlayerOverlay(engine::Element& parent, MatchManager* manager,
                                                    InterfaceGame* game);

}  // namespace zelvi
