/*
 * Marks the word starts inside one run of Thai code points in the caller's break table, using
 * libthai. The breaker is made on the first call and shared by later ones. If it could not be
 * made, that result is kept too, so each call returns false before reaching the table.
 */
#include "engine/render/ThaiRunBreaks.h"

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

bool FindThaiRunBreaks(const uint32_t* run, std::size_t length, std::vector<bool>& breaks,
                       std::size_t offset) {
    ThBrk* breaker = Breaker();
    if (breaker == nullptr) return false;
    // The finder takes no length and reads up to a zero, so the run is copied and terminated.
    std::vector<thwchar_t> text(run, run + length);
    text.push_back(0);
    std::vector<int> positions(length);
    const int found = th_brk_wc_find_breaks(breaker, text.data(), positions.data(), positions.size());
    for (int i = 0; i < found; ++i) {
        const int at = positions[static_cast<std::size_t>(i)];
        // Positions count from the run's start. With offset 5 and length 6, position 3 sets
        // breaks[8], while 6 would mark the element after the run.
        if (at > 0 && static_cast<std::size_t>(at) < length)
            breaks[offset + static_cast<std::size_t>(at)] = true;
    }
    return true;
}

}  // namespace engine
