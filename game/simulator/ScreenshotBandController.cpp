/*
 * Fills a caption band from the catalogue. Nothing is returned: a caller reads the outcome from
 * the element's active flag, as ShowBand does before it shrinks the screen.
 */
#include "game/simulator/ScreenshotBandController.h"

#include <string>

#include "engine/scene/Element.h"
#include "engine/ui/Text.h"
#include "game/text/TextProvider.h"

namespace zelvi {

void ScreenshotBandController::InitializeBand(int bandIndex) {
    const std::string index = std::to_string(bandIndex);
    const std::string title = TextProvider::GetText("TextBand" + index + "title");
    const std::string description = TextProvider::GetText("TextBand" + index + "desc");
    const bool show = !title.empty() && !description.empty();
    if (show) {
        if (textTitle != nullptr) textTitle->SetText(title);
        if (textDescription != nullptr) textDescription->SetText(description);
    }
    // Hiding leaves the text components with whatever they held before.
    GetElement()->SetActive(show);
}

}  // namespace zelvi
