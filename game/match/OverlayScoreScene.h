#pragma once

namespace engine {
class Element;
}

namespace zelvi {

class MatchManager;
class OverlayScoreController;

// The ranking overlay: the current or the final title, a scrolling line per
// player with their colour, name, trophy and score, and the continue button.
OverlayScoreController* BuildScoreOverlay(engine::Element& parent, MatchManager* manager);

}  // namespace zelvi
