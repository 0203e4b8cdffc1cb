// Thai word boundaries from the browser's own segmenter (Intl.Segmenter),
// which carries a Thai dictionary; libthai's is not bundled with the page.
#include "engine/render/ThaiWordBreaks.h"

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

bool IsThai(uint32_t codepoint) {
    return codepoint >= 0x0E00 && codepoint <= 0x0E7F;
}

std::vector<bool> ThaiWordBreaks(const uint32_t* codepoints, std::size_t count) {
    std::vector<bool> breaks(count, false);
    for (std::size_t start = 0; start < count;) {
        if (!IsThai(codepoints[start])) {
            ++start;
            continue;
        }
        std::size_t end = start;
        while (end < count && IsThai(codepoints[end])) ++end;
        const std::size_t length = end - start;
        std::vector<uint8_t> found(length, 0);
        if (length > 1 && SegmentThaiWords(codepoints + start, static_cast<int>(length), found.data()) != 0) {
            for (std::size_t k = 1; k < length; ++k) breaks[start + k] = found[k] != 0;
        } else {
            for (std::size_t k = start + 1; k < end; ++k) breaks[k] = true;
        }
        start = end;
    }
    return breaks;
}

}  // namespace engine
