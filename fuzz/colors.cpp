// Colours stored as hexadecimal text: "RRGGBB" and "RRGGBBAA".

#include <cctype>

#include "fuzz/FuzzSupport.h"
#include "game/tools/QuorvelToolsColor.h"

namespace {

// Looks only at the first `digits` characters, so longer text with any tail still passes. The cast
// matters: isxdigit is undefined for negative char values.
bool HexPrefix(const std::string& text, std::size_t digits) {
    if (text.size() < digits) return false;
    for (std::size_t i = 0; i < digits; ++i) {
        if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
    }
    return true;
}

std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using zelvi::QuorvelColorTools;
    const std::string text(fuzz::AsText(data, size));

    const engine::Color32 bytes = QuorvelColorTools::StringToColor32(text);
    // Text written in lower case must come back in upper case: "ff8000cc" gives "FF8000CC". Fewer
    // than eight leading digits must give all zero bytes, so "ff8000" fails here yet must still
    // read back below.
    if (HexPrefix(text, 8)) {
        fuzz::Require(QuorvelColorTools::Color32ToString(bytes) == Upper(text.substr(0, 8)),
                      "a byte colour does not read back");
    } else {
        fuzz::Require(QuorvelColorTools::Color32Is0000(bytes), "a bad byte colour is not all zero");
    }

    const engine::Color color = QuorvelColorTools::StringToColor(text);
    if (HexPrefix(text, 6)) {
        fuzz::Require(QuorvelColorTools::ColorToString(color) == Upper(text.substr(0, 6)),
                      "a colour does not read back");
    }
    // The answers are ignored; these calls only have to survive text that may be no colour at all.
    QuorvelColorTools::IsSameColor(color, text);
    QuorvelColorTools::IsSameColor(bytes, text);
    return 0;
}
