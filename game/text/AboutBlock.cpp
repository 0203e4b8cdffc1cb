/*
 * Builds an about entry and appends a translated, link-formatted suffix when its details are to be
 * shown.
 */
#include "game/text/AboutBlock.h"

#include "engine/platform/Log.h"
#include "game/text/TextProvider.h"

namespace zelvi {

AboutBlock::AboutBlock(const std::string& text, const std::string& detailsText, const std::string& url)
    : Text(text), DetailsText(detailsText), Url(url) {
    if (!DetailsText.empty() && DetailsText != ABOUT_BLOCK_COPY_LOG) {
        Text += " - " + TextProvider::FormatLink(TextProvider::GetText("AboutViewDetails"));
    }
    if (!DetailsText.empty() && !Url.empty()) {
        // Logs the parameter, which lacks the suffix that Text may carry.
        engine::LogError("AboutBlock. Error for " + text);
    }
}

}  // namespace zelvi
