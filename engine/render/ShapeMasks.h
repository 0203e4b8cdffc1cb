#pragma once

#include <cstdint>

#include "engine/render/Color.h"

namespace engine {

// The pixels of the renderer's two shape textures, written into 32-bit ARGB
// rows (pitch in bytes), each pixel the colour with its alpha scaled by the
// shape's coverage there.

// A disc of the radius filling a (2 radius)² square: each pixel's coverage
// sampled 4 x 4 times, so edges are smooth at any radius.
void PaintDisc(uint32_t* pixels, int pitch, int radius, Color32 color);

// A soft rounded rectangle in a square of side size: full colour from half a
// blur inside the shape's edge to nothing half a blur outside it, the edge
// lying blur pixels in from the square's sides and rounded by the radius.
void PaintShadow(uint32_t* pixels, int pitch, int size, int radius, int blur, Color32 color);

}  // namespace engine
