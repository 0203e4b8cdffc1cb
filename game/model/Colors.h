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
};

}  // namespace zelvi
