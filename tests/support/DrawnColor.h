#pragma once

#include "engine/render/Color.h"

namespace zelvi::test_colors {

// A color as a frame holds it: 8 bits a channel.
inline engine::Color AsDrawn(const engine::Color& c) {
    return engine::Color::FromColor32(c.ToColor32());
}

}  // namespace zelvi::test_colors
