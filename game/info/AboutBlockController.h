#pragma once

#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "game/text/AboutBlock.h"

namespace engine {
class Text;
}

namespace zelvi {

// One row of the about list: shows its block's text; a tap shows the
// details (or runs their action), else opens the block's link.
class AboutBlockController : public engine::Component {
public:
    // Set in the scene.
    engine::Text* text = nullptr;
    // The colour links are shown in ("#9A162B"); "" keeps the texts' own.
    std::string linkColor;

    AboutBlock aboutBlock{"", "", ""};
    std::function<void(const std::string&)> onShowDetails;

    // Shows the block's text; a block with no text takes no room.
    void InitializeBlock(const AboutBlock& block, std::function<void(const std::string&)> showDetails);
    // Bound to the row's tap. Details win over a link.
    void OnClick();
    // The text as the row shows it, links in linkColor.
    std::string ShownText() const;
};

}  // namespace zelvi
