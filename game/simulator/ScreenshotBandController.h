#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Text;
}

namespace zelvi {

// The caption laid over a store screenshot: a title and a line of
// description from the catalogue ("TextBand<i>title", "TextBand<i>desc").
class ScreenshotBandController : public engine::Component {
public:
    // Set in the scene.
    engine::Text* textTitle = nullptr;
    engine::Text* textDescription = nullptr;

    // Shows band bandIndex when the current language has both of its texts;
    // otherwise the band stays hidden.
    void InitializeBand(int bandIndex);
};

}  // namespace zelvi
