#pragma once

#include <string>

namespace zelvi {

// Details text of an about block that copies the debug log to the clipboard
// instead of showing an overlay.
inline constexpr const char* ABOUT_BLOCK_COPY_LOG = "{link/log}";

// One entry of the about list.
class AboutBlock {
public:
    // A block with details gets " - " and the link-coloured "(view
    // details)" text appended, unless the details are the copy-log marker.
    // A block with both details and a link is logged as an error; the
    // details win when it is tapped.
    AboutBlock(const std::string& text, const std::string& detailsText, const std::string& url);

    std::string Text;
    std::string DetailsText;
    std::string Url;
};

}  // namespace zelvi
