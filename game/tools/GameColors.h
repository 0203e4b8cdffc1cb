#pragma once

#include "engine/render/Color.h"

namespace zelvi {

// The game's own colour and the colour of its labels, shared by every screen.
inline constexpr engine::Color GAME_COLOR{0xBF / 255.0f, 0x26 / 255.0f, 0x3C / 255.0f, 1.0f};
inline constexpr engine::Color LABEL_COLOR{0x32 / 255.0f, 0x32 / 255.0f, 0x32 / 255.0f, 1.0f};

}  // namespace zelvi
