/*
 * Cuts a paragraph into unbroken runs of Thai code points and has each run's inner word starts
 * marked in one shared table.
 */
#include "engine/render/ThaiWordBreaks.h"

#include "engine/render/ThaiRunBreaks.h"

namespace engine {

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
        // A lone Thai character has no inner position. Without a dictionary, a run over indices 2
        // to 4 opens 3 and 4; 2 stays false.
        if (length > 1 && !FindThaiRunBreaks(codepoints + start, length, breaks, start)) {
            for (std::size_t k = start + 1; k < end; ++k) breaks[k] = true;
        }
        start = end;
    }
    return breaks;
}

}  // namespace engine
