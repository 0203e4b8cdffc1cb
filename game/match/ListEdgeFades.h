#pragma once

#include "engine/render/Color.h"
#include "engine/scene/Component.h"

namespace engine {
class Element;
class Image;
}  // namespace engine

namespace zelvi {

// Soft edges for a scrolling list: rows scrolled past the top or the bottom
// of the list's window fade into the surface behind the list, so a row cut
// by the edge reads as part of a scrolled list. Each edge's fade shows only
// while rows lie beyond that edge, in step with how far they do, so a list
// that fits, or is scrolled to its end, shows its rows unveiled.
class ListEdgeFades : public engine::Component {
public:
    // Set by AddListEdgeFades.
    engine::Element* viewport = nullptr;
    engine::Element* content = nullptr;
    engine::Image* top = nullptr;
    engine::Image* bottom = nullptr;

    // From the rectangles of the last layout pass: a frame behind a scroll
    // at most.
    void OnUpdate() override;
};

// Adds the fades "TopFade" and "BottomFade", `height` tall in `list`'s
// units, over the top and bottom edges of `list` (which holds or is the
// viewport), in the colour of `surface`; they take no taps.
ListEdgeFades* AddListEdgeFades(engine::Element& list, engine::Element* viewport, engine::Element* content,
                                engine::Color surface, float height);

}  // namespace zelvi
