#pragma once

#include "engine/render/Color.h"

namespace zelvi {

// Player colours drawn as text or thin marks on a light surface (the card's
// instruction line, the names of the score list): a yellow or mint player
// would vanish on white. The colour keeps its hue and is darkened just
// enough to stand out from the surface; colours that already do are
// returned exactly as they are. Filled surfaces in a player's colour (the
// header, panels, swatches) keep the exact colour and never go through
// this.
//
// Contrast is the ratio of relative luminances (L1 + 0.05) / (L2 + 0.05)
// of sRGB colours; 4.5:1 is the usual minimum for body text, and these
// lines are not large enough to count as large text.
inline constexpr float MIN_READABLE_CONTRAST = 4.5f;

// The relative luminance of an sRGB colour, 0 (black) to 1 (white); alpha
// is ignored.
float RelativeLuminance(const engine::Color& color);

// The contrast ratio of two colours, 1 (equal) to 21 (black on white).
float ContrastRatio(const engine::Color& a, const engine::Color& b);

// `colour` as drawn on `surface`: unchanged when it already reaches
// `minContrast`, else scaled towards black (towards white on a dark
// surface) by the smallest step that reaches it. Scaling the channels
// keeps their ratios, so the hue stays. The alpha is kept.
engine::Color ReadableColor(const engine::Color& color, const engine::Color& surface = engine::Color::White(),
                            float minContrast = MIN_READABLE_CONTRAST);

// The colour of text drawn on a filled surface of any colour (a player's
// header, a pressed choice): white where white reaches the minimum
// contrast, else `dark` where it does, else black. Every fill gets at least
// MIN_READABLE_CONTRAST from white or black (the two meet at about 4.58:1),
// so the text always reaches it; a mid-bright fill such as orange takes
// black rather than a white that would not read.
engine::Color TextColorOn(const engine::Color& fill, const engine::Color& dark);

}  // namespace zelvi
