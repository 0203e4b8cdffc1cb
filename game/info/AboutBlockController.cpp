/*
 * Fills one about row from its block and decides what a tap on it does. InitializeBlock has to run
 * before a tap can have an effect, because OnClick reads the block and callback stored there.
 * Recolouring works on a copy, so the stored block keeps its original markup.
 */
#include "game/info/AboutBlockController.h"

#include <utility>

#include "engine/platform/Platform.h"
#include "engine/scene/Element.h"
#include "engine/ui/Text.h"
#include "game/text/TextProvider.h"

namespace zelvi {

void AboutBlockController::InitializeBlock(const AboutBlock& block,
                                           std::function<void(const std::string&)> showDetails) {
    aboutBlock = block;
    onShowDetails = std::move(showDetails);
    if (text != nullptr) text->SetText(ShownText());
    GetElement()->SetActive(!aboutBlock.Text.empty());
}

std::string AboutBlockController::ShownText() const {
    std::string shown = aboutBlock.Text;
    if (linkColor.empty()) return shown;
    // Links are marked in the texts' own colour for them; the row shows
    // them in the one that reads on its background.
    const std::string from = std::string("<color=") + TextProvider::LINK_COLOR + ">";
    const std::string to = "<color=" + linkColor + ">";
    // The search goes on behind the inserted tag, so the loop ends even when linkColor equals the
    // texts' own colour and `to` matches `from` again.
    for (std::size_t at = shown.find(from); at != std::string::npos; at = shown.find(from, at + to.size()))
        shown.replace(at, from.size(), to);
    return shown;
}

void AboutBlockController::OnClick() {
    if (!aboutBlock.DetailsText.empty()) {
        if (onShowDetails) onShowDetails(aboutBlock.DetailsText);
    } else if (!aboutBlock.Url.empty()) {
        engine::Platform::Current().OpenURL(aboutBlock.Url);
    }
}

}  // namespace zelvi
