#pragma once

#include "engine/render/Color.h"
#include "engine/scene/Component.h"

namespace engine {
class Element;
class Image;
}  // namespace engine

namespace zelvi {

// A player's colour as a filled mark on a light surface (the swatch of a
// player row, the dot of a score line): yellow, mint or lime would hardly
// show on white. The mark keeps the exact colour; a ring just around it
// takes a darker shade of the same hue wherever the colour alone does not
// stand out from the surface by MIN_MARK_CONTRAST, the usual minimum for
// graphics (text asks for more, see ReadableColor).
inline constexpr float MIN_MARK_CONTRAST = 3.0f;

// The ring's colour for a mark of `color` on `surface`; clear when the mark
// stands out on its own.
engine::Color MarkRingColor(const engine::Color& color, const engine::Color& surface);

// Keeps the ring of a mark in step with the mark's colour.
class MarkOutline : public engine::Component {
public:
    engine::Image* mark = nullptr;
    engine::Image* ring = nullptr;
    engine::Color surface = engine::Color::White();

    void OnUpdate() override;

private:
    engine::Color last;
    bool applied = false;
};

// Puts a ring `width` wide under the mark on `markElement` (a sibling drawn
// just before it, named "<name>Ring") and keeps it in step.
MarkOutline* AddMarkOutline(engine::Element& markElement, engine::Color surface, float width);

}  // namespace zelvi
