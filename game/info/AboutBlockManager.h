#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Template.h"

namespace engine {
class Button;
class ScrollRect;
class Text;
}  // namespace engine

namespace zelvi {

class AboutBlockController;

// Owns the about list and the details overlay: one row per block of the
// application's about list, and the overlay that shows a block's long text.
class AboutBlockManager : public engine::Component {
public:
    // Set in the scene.
    engine::Element* content = nullptr;
    engine::Template aboutBlockTemplate;
    engine::Element* detailsOverlay = nullptr;
    engine::ScrollRect* scrollRectDetails = nullptr;
    engine::Text* textDetails = nullptr;
    engine::Button* buttonCloseDetails = nullptr;

    // A row for each block of the application's about list, in order.
    void InitializeBlocks();
    // The copy-log marker copies the application's log to the clipboard and
    // says so in a short toast; any other text opens the overlay with it,
    // scrolled to its top.
    void OnShowDetails(const std::string& detailsText);
    bool IsShowingDetailsOverlay() const;
    void CloseDetailsOverlay();

    const std::vector<AboutBlockController*>& GetRows() const { return rows; }

private:
    std::vector<AboutBlockController*> rows;  // owned by the content element
};

}  // namespace zelvi
