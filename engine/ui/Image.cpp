/*
 * Draws a graphic as a sprite or a plain rectangle, over an optional shadow. The setters store
 * values and mark the component dirty; OnDraw() reads them and converts layout lengths to output
 * pixels with the vertical world scale. After the shadow it draws a single shape, chosen by
 * whether there is a sprite and by its type.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Element.h"
#include "engine/ui/UiTools.h"

namespace engine {

void Image::SetSprite(std::shared_ptr<Sprite> value) {
    sprite = std::move(value);
    MarkDirty();
}
void Image::SetType(Type value) {
    type = value;
    MarkDirty();
}
void Image::SetPreserveAspect(bool value) {
    preserveAspect = value;
    MarkDirty();
}
void Image::SetCornerRadius(float value) {
    cornerRadius = std::max(0.0f, value);
    MarkDirty();
}
void Image::SetBorderScale(float value) {
    borderScale = std::max(0.0f, value);
    MarkDirty();
}

void Image::SetShadow(Color shadow, float blur, Vec2 offset) {
    shadowColor = shadow;
    shadowBlur = std::max(0.0f, blur);
    shadowOffset = offset;
    MarkDirty();
}

void Image::OnDraw(Renderer& renderer) {
    const Color c = GetDrawColor();
    // A fully transparent image skips its shadow too.
    if (c.a <= 0) return;
    const RectTransform& rt = GetRectTransform();
    const Rect w = rt.GetWorldRect();
    RectF dst{w.x, w.y, w.w, w.h};
    const float pixelsPerUnit = rt.GetWorldScale().y;
    if (shadowColor.a > 0) {
        // Fades with the image, so an overlay fading in brings its shadow.
        const Color sc{shadowColor.r, shadowColor.g, shadowColor.b, shadowColor.a * c.a};
        const float radius = cornerRadius * pixelsPerUnit;
        const Vec2 offset = shadowOffset * pixelsPerUnit;
        // An opaque plain image, drawn next, hides much of its shadow.
        const bool covers = !sprite && c.a >= 1;
        // A sprite or a translucent fill can let the shadow show through, so no covered area is
        // passed for those.
        renderer.FillShadow({dst.x + offset.x, dst.y + offset.y, dst.w, dst.h}, radius,
                            shadowBlur * pixelsPerUnit, sc, covers ? &dst : nullptr, covers ? radius : 0);
    }
    if (!sprite) {
        if (cornerRadius > 0) {
            renderer.FillRoundedRect(dst, cornerRadius * pixelsPerUnit, c);
        } else {
            renderer.FillRect(dst, c);
        }
        return;
    }
    // Tested first, so preserveAspect has no effect on a sliced sprite.
    if (type == Type::Sliced) {
        renderer.DrawNineSlice(*sprite, dst, c, borderScale * pixelsPerUnit);
        return;
    }
    if (preserveAspect && sprite->GetWidth() > 0 && sprite->GetHeight() > 0) {
        // The smaller ratio fits both sides: a 100 x 50 sprite in a 200 x 200 rectangle gets k =
        // 2, is drawn 200 x 100 and starts 50 further along y.
        const float k = std::min(dst.w / sprite->GetWidth(), dst.h / sprite->GetHeight());
        const float sw = sprite->GetWidth() * k, sh = sprite->GetHeight() * k;
        dst = {dst.x + (dst.w - sw) / 2, dst.y + (dst.h - sh) / 2, sw, sh};
    }
    renderer.DrawSprite(*sprite, dst, c);
}

std::string Image::Describe() const {
    // Uses the base colour without the tint, so the description stays the same during a fade.
    return "[Image " + DescribeColor(color) + "]";
}

}  // namespace engine
