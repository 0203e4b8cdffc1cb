#pragma once

#include "game/core/StartCoverController.h"

namespace engine {
class Element;
}

namespace zelvi {

// The cover as the game draws it, on its own canvas under parent (the
// persistent root, so it lies above every screen): the game's colour edge to
// edge with the game's name where the start screen shows it. Its picture
// starts switched off.
StartCoverController* BuildStartCover(engine::Element& parent);

}  // namespace zelvi
