// Thai word boundaries from the browser's own segmenter (Intl.Segmenter),
// which carries a Thai dictionary; libthai's is not bundled with the page.
#include "engine/render/ThaiRunBreaks.h"

#include <emscripten.h>

namespace engine {

namespace {

// Writes into `out` (one byte per code point of the run, all Thai and so one
// UTF-16 unit each) 1 where a word starts. Returns 0 when the browser has no
// segmenter.
// clang-format off
EM_JS(int, SegmentThaiWords, (const uint32_t* codepoints, int count, uint8_t* out), {
    if (typeof Intl === "undefined" || typeof Intl.Segmenter !== "function") return 0;
    if (!Module.zelviThaiSegmenter) Module.zelviThaiSegmenter = new Intl.Segmenter("th", {granularity: "word"});
    let text = "";
    for (let i = 0; i < count; ++i) text += String.fromCharCode(HEAPU32[(codepoints >> 2) + i]);
    for (const part of Module.zelviThaiSegmenter.segment(text)) {
        if (part.index > 0 && part.index < count) HEAPU8[out + part.index] = 1;
    }
    return 1;
});
// clang-format on

}  // namespace

bool FindThaiRunBreaks(const uint32_t* run, std::size_t length, std::vector<bool>& breaks,
                       std::size_t offset) {
    std::vector<uint8_t> found(length, 0);
    if (SegmentThaiWords(run, static_cast<int>(length), found.data()) == 0) return false;
    for (std::size_t k = 1; k < length; ++k) breaks[offset + k] = found[k] != 0;
    return true;
}

}  // namespace engine
