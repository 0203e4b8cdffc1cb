/*
 * Places a contrast ring behind a coloured mark and recolours it when the mark's colour changes.
 * AddMarkOutline copies the mark's rectangle and corner radius once, so both must be final before
 * the call. After that OnUpdate follows the colour alone, through MarkRingColor.
 */
#include "game/match/MarkOutline.h"

#include "engine/scene/Element.h"
#include "engine/ui/Image.h"
#include "game/match/ReadableColor.h"

namespace zelvi {

engine::Color MarkRingColor(const engine::Color& color, const engine::Color& surface) {
    engine::Color opaque = color;
    // Contrast is judged on the solid colour, so a mark's transparency does not change the
    // outcome.
    opaque.a = 1;
    if (ContrastRatio(opaque, surface) >= MIN_MARK_CONTRAST) return engine::Color::Clear();
    return ReadableColor(opaque, surface, MIN_MARK_CONTRAST);
}

void MarkOutline::OnUpdate() {
    if (mark == nullptr || ring == nullptr) return;
    const engine::Color color = mark->GetColor();
    // The applied flag forces the first pass, when last is not yet a colour taken from the mark.
    if (applied && color == last) return;
    applied = true;
    last = color;
    ring->SetColor(MarkRingColor(color, surface));
}

MarkOutline* AddMarkOutline(engine::Element& markElement, engine::Color surface, float width) {
    auto* mark = markElement.GetComponent<engine::Image>();
    engine::Element* parent = markElement.GetParent();
    // Checked before anything is added, so a null return leaves the tree unchanged.
    if (mark == nullptr || parent == nullptr) return nullptr;
    engine::Element* ringElement = parent->AddChild(markElement.GetName() + "Ring");
    // Taking the mark's own index puts the ring just before it, so the mark covers the ring's
    // middle.
    ringElement->SetSiblingIndex(markElement.GetSiblingIndex());
    const engine::RectTransform& from = markElement.GetRectTransform();
    engine::RectTransform& rt = ringElement->GetRectTransform();
    rt.SetAnchors(from.GetAnchorMin(), from.GetAnchorMax());
    rt.SetPivot(from.GetPivot());
    // With width 4, a 40 by 40 mark gets a 48 by 48 ring, and a corner radius of 20 becomes 24.
    rt.SetOffsets(from.GetOffsetMin() - engine::Vec2{width, width},
                  from.GetOffsetMax() + engine::Vec2{width, width});
    auto* ring = ringElement->AddComponent<engine::Image>();
    ring->SetColor(engine::Color::Clear());
    ring->SetCornerRadius(mark->GetCornerRadius() + width);
    ring->SetRaycastTarget(false);
    auto* outline = markElement.AddComponent<MarkOutline>();
    outline->mark = mark;
    outline->ring = ring;
    outline->surface = surface;
    return outline;
}

}  // namespace zelvi
