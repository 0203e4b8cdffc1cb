#include "game/match/ListEdgeFades.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/scene/Element.h"
#include "engine/ui/Image.h"

namespace zelvi {

namespace {

// A vertical fade from white (at the top of the picture when `opaqueAtTop`)
// to nothing; the image tints it.
std::shared_ptr<engine::Sprite> FadeSprite(bool opaqueAtTop) {
    // Solid right at the edge, where the row is cut, then eased out.
    const auto stop = [opaqueAtTop](float offset, float opacity) {
        if (!opaqueAtTop) offset = 1.0f - offset;
        return "<stop offset='" + std::to_string(offset) + "' stop-color='#fff' stop-opacity='" +
               std::to_string(opacity) + "'/>";
    };
    // The gradient in the picture's own units: the rasteriser reads those
    // reliably.
    const std::string stops = opaqueAtTop ? stop(0, 1) + stop(0.12f, 1) + stop(0.45f, 0.55f) + stop(1, 0)
                                          : stop(1, 0) + stop(0.45f, 0.55f) + stop(0.12f, 1) + stop(0, 1);
    const std::string svg =
        "<svg xmlns='http://www.w3.org/2000/svg' width='4' height='64'><defs>"
        "<linearGradient id='f' gradientUnits='userSpaceOnUse' x1='0' y1='0' x2='0' y2='64'>" +
        stops + "</linearGradient></defs><rect width='4' height='64' fill='url(#f)'/></svg>";
    return engine::Sprite::FromBytes(svg, 4, 64);
}

}  // namespace

void ListEdgeFades::OnUpdate() {
    if (!viewport || !content) return;
    const engine::Rect view = viewport->GetRectTransform().GetWorldRect();
    const engine::Rect rows = content->GetRectTransform().GetWorldRect();
    // In output pixels, like the fades' own heights.
    const auto show = [](engine::Image* fade, float beyond) {
        if (!fade) return;
        const float height = fade->GetElement()->GetRectTransform().GetWorldRect().h;
        engine::Color c = fade->GetColor();
        // Less than half a pixel is rounding, not a row beyond the edge.
        c.a = height > 0 && beyond >= 0.5f ? std::clamp(beyond / height, 0.0f, 1.0f) : 0.0f;
        fade->SetColor(c);
    };
    show(top, view.y - rows.y);
    show(bottom, rows.Bottom() - view.Bottom());
}

ListEdgeFades* AddListEdgeFades(engine::Element& list, engine::Element* viewport, engine::Element* content,
                                engine::Color surface, float height) {
    auto* fades = list.AddComponent<ListEdgeFades>();
    fades->viewport = viewport;
    fades->content = content;
    const auto addFade = [&](const char* name, bool atTop) {
        engine::Element* fade = list.AddChild(name);
        fade->GetRectTransform().SetAnchors({0, atTop ? 0.0f : 1.0f}, {1, atTop ? 0.0f : 1.0f});
        fade->GetRectTransform().SetOffsets({0, atTop ? 0 : -height}, {0, atTop ? height : 0});
        auto* image = fade->AddComponent<engine::Image>();
        image->SetSprite(FadeSprite(atTop));
        image->SetColor({surface.r, surface.g, surface.b, 0});
        image->SetRaycastTarget(false);
        return image;
    };
    fades->top = addFade("TopFade", true);
    fades->bottom = addFade("BottomFade", false);
    return fades;
}

}  // namespace zelvi
