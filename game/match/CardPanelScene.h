#pragma once

#include <functional>

namespace engine {
class Element;
}

namespace zelvi {

class CardController;

// The card panel with the game's look, filling parent: the white card with
// the progress counter, the title, the instruction line and five choice
// buttons whose labels whiten while pressed. onClickChoice hears the index of
// a tapped choice. The card editor's preview can build it too and set
// showHeaderAndRound to false before it starts.
CardController* BuildCardPanel(engine::Element& parent, std::function<void(int)> onClickChoice);

}  // namespace zelvi
