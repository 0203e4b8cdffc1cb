#pragma once

namespace engine {
class Element;
}

namespace zelvi {

// The band template: a caption across the top of the screen, a title over
// one or two lines of description, on the game's dark colour. Returns the
// band's root, which carries the ScreenshotBandController.
engine::Element* BuildScreenshotBand(engine::Element& parent);

}  // namespace zelvi
