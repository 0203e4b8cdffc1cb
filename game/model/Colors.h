#pragma once

#include <vector>

#include "engine/render/Color.h"

namespace zelvi {

// The player palette: 22 fixed colours, more than the 20 players a match can
// have. The first is also the colour of the card preview.
class Colors {
public:
    static constexpr int NUM_PLAYER_COLORS = 22;

    // Built on the first call; the same list afterwards.
    static const std::vector<engine::Color>& GetPlayerColors();

    // How the palette is shown: the colour chooser lays it out in rows of
    // DISPLAY_COLUMNS, and new players take the free colours in the same
    // order. The stored values stay those of GetPlayerColors; only their
    // order differs. Neighbours in the order and in the grid (beside and
    // above each other) are far apart in OKLab, so no two near-alike colours
    // meet, and the three dull ones (greys and olive) come last, never
    // beside each other.
    static constexpr int DISPLAY_COLUMNS = 5;
    // Indices into GetPlayerColors, in display order.
    static const std::vector<int>& GetDisplayOrder();
    static const std::vector<engine::Color>& GetPlayerColorsInDisplayOrder();

    // The distance of two colours in OKLab, the colour space in which equal
    // distances look equally different (0 the same, about 0.07 for the
    // palette's closest pair FD3700 and EA002D, 1 black to white).
    static float OklabDistance(const engine::Color& a, const engine::Color& b);
    // Colours closer than this read as near alike when they are side by side.
    static constexpr float MIN_NEIGHBOUR_DISTANCE = 0.15f;
    // Greys and greyish colours: their OKLab chroma is below DULL_CHROMA.
    static constexpr float DULL_CHROMA = 0.1f;
    static bool IsDull(const engine::Color& color);
};

}  // namespace zelvi
