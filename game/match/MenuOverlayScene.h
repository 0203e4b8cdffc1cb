#pragma once

namespace engine {
class Element;
}

namespace zelvi {

class MenuOverlayController;

// The match menu: resume, restart and leave, on a card over the dim.
MenuOverlayController* BuildMenu(engine::Element& parent);

}  // namespace zelvi
