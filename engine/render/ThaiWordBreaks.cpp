#include "engine/render/ThaiWordBreaks.h"

#include <thai/thbrk.h>
#include <thai/thwbrk.h>

#include <memory>

#include "engine/platform/Log.h"

namespace engine {

namespace {

struct BreakerDeleter {
    void operator()(ThBrk* breaker) const { th_brk_delete(breaker); }
};

// Loading the dictionary takes a moment, so it is done once, on first use.
ThBrk* Breaker() {
    static const std::unique_ptr<ThBrk, BreakerDeleter> breaker = [] {
        ThBrk* made = th_brk_new(nullptr);
        if (made == nullptr) LogError("Thai word dictionary not found; Thai lines break between any letters");
        return std::unique_ptr<ThBrk, BreakerDeleter>(made);
    }();
    return breaker.get();
}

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
        ThBrk* breaker = length > 1 ? Breaker() : nullptr;
        if (breaker == nullptr) {
            for (std::size_t k = start + 1; k < end; ++k) breaks[k] = true;
        } else {
            std::vector<thwchar_t> run(codepoints + start, codepoints + end);
            run.push_back(0);
            std::vector<int> positions(length);
            const int found = th_brk_wc_find_breaks(breaker, run.data(), positions.data(), positions.size());
            for (int i = 0; i < found; ++i) {
                const int at = positions[static_cast<std::size_t>(i)];
                if (at > 0 && static_cast<std::size_t>(at) < length)
                    breaks[start + static_cast<std::size_t>(at)] = true;
            }
        }
        start = end;
    }
    return breaks;
}

}  // namespace engine
