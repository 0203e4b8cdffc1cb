#pragma once

#include "engine/render/Color.h"
#include "engine/scene/RectTransform.h"

namespace engine {
class Element;
}

namespace zelvi {

// The band template: a caption across the top of the screen, a title over
// one or two lines of description, on the game's dark colour. Returns the
// band's root, which carries the ScreenshotBandController.
engine::Element* BuildScreenshotBand(engine::Element& parent);

// What a band's shot shows around the screen it has made room for: the
// whole canvas in the band's colour, and under the screen's scaled layers
// (pivot, scale) a panel of the screen's own background colour.
engine::Element* BuildScreenshotBackdrop(engine::Element& canvas, engine::Color screenColor,
                                         engine::Vec2 pivot, float scale);

}  // namespace zelvi
