/*
 * Computes element rectangles outside the regular layout pass and formats values for descriptions.
 * LayoutNow walks a subtree from the top down, running RecomputeRect on an element before its
 * components and children, which build on that rectangle. PlaceInParent and GetIntendedSize work
 * on anchors and offsets instead, one writing them and the other reading them.
 */
#include "engine/ui/UiTools.h"

#include <cmath>

namespace engine {

void RecomputeRect(Element& element) {
    RectTransform& rt = element.GetRectTransform();
    Element* parent = element.GetParent();
    if (parent == nullptr) {
        // A root has no parent to measure against, so its own local rectangle goes back in with
        // unit scale and zero origin.
        rt.Compute(rt.GetLocalRect(), {1, 1}, {0, 0});
        return;
    }
    const RectTransform& p = parent->GetRectTransform();
    if (rt.Compute(p.GetLocalRect(), p.GetWorldScale(), p.LocalToWorld({0, 0}))) Component::MarkDirty();
}

void LayoutNow(Element& element) {
    if (!element.IsActiveSelf() || element.IsDestroyed()) return;
    RecomputeRect(element);
    for (const auto& c : element.GetAllComponents()) {
        if (c->IsCreated() && c->IsActiveAndEnabled()) c->OnLayout();
    }
    // Children come last because OnLayout above may have resized this element.
    for (const auto& child : element.GetChildren()) LayoutNow(*child);
}

void PlaceInParent(Element& element, float x, float y, float w, float h) {
    RectTransform& rt = element.GetRectTransform();
    const Vec2 zero{0, 0};
    const Vec2 min{x, y}, max{x + w, y + h};
    const auto near = [](Vec2 a, Vec2 b) {
        return std::abs(a.x - b.x) < 1e-3f && std::abs(a.y - b.y) < 1e-3f;
    };
    // With both anchors at zero the offsets are plain distances: x 10 and w 50 give 10 and 60.
    if (!(rt.GetAnchorMin() == zero) || !(rt.GetAnchorMax() == zero)) rt.SetAnchors(zero, zero);
    if (!near(rt.GetOffsetMin(), min) || !near(rt.GetOffsetMax(), max)) rt.SetOffsets(min, max);
}

Vec2 GetIntendedSize(const Element& element) {
    const RectTransform& rt = element.GetRectTransform();
    const Element* parent = element.GetParent();
    const Vec2 parentSize = parent ? parent->GetRectTransform().GetSize() : Vec2{0, 0};
    const Vec2 span = rt.GetAnchorMax() - rt.GetAnchorMin();
    // Anchors 0 to 1 across a parent 200 wide, with offsets 10 and -10, give 200 - 20 = 180.
    return parentSize.Scale(span) + (rt.GetOffsetMax() - rt.GetOffsetMin());
}

std::string DescribeColor(const Color& c) {
    char hex[9];
    Color::ToHex8(c, hex);
    return std::string("#") + hex;
}

std::string QuoteForDescribe(const std::string& text) {
    std::string out = "\"";
    for (char ch : text) {
        if (ch == '"' || ch == '\\') {
            out += '\\';
            out += ch;
        } else if (ch == '\n') {
            out += "\\n";
        } else {
            out += ch;
        }
    }
    return out + "\"";
}

}  // namespace engine
