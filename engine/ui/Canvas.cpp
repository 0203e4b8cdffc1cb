/*
 * Fits a canvas's element to its parent and scales it so that its children are laid out in
 * reference units. The setters only store clamped values and mark the component dirty. OnLayout
 * derives the factor from the parent's rectangle and world scale, so GetScaleFactor() keeps the
 * previous result until the next pass.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Element.h"
#include "engine/ui/UiTools.h"

namespace engine {

void Canvas::SetScaleMode(ScaleMode value) {
    scaleMode = value;
    MarkDirty();
}

void Canvas::SetMatchWidthOrHeight(float value) {
    matchWidthOrHeight = std::clamp(value, 0.0f, 1.0f);
    MarkDirty();
}

void Canvas::SetReferenceResolution(Vec2 value) {
    // At least 1 on each axis, as ComputeScaleFactor() divides by both.
    referenceResolution = {std::max(1.0f, value.x), std::max(1.0f, value.y)};
    MarkDirty();
}

float Canvas::ComputeScaleFactor(Vec2 output) const {
    if (output.x <= 0 || output.y <= 0) return 1;
    const float rw = output.x / referenceResolution.x, rh = output.y / referenceResolution.y;
    if (scaleMode == ScaleMode::Fit) return std::min(rw, rh);
    // A weighted geometric mean: at 0.5, ratios of 2 and 0.5 cancel out to 1.
    return std::exp(std::log(rw) * (1 - matchWidthOrHeight) + std::log(rh) * matchWidthOrHeight);
}

void Canvas::OnLayout() {
    Element* self = GetElement();
    Element* parent = self->GetParent();
    RectTransform& rt = self->GetRectTransform();
    Rect parentLocal = parent ? parent->GetRectTransform().GetLocalRect() : rt.GetLocalRect();
    Vec2 parentScale = parent ? parent->GetRectTransform().GetWorldScale() : Vec2{1, 1};
    const Vec2 outputPixels = parentLocal.Size().Scale(parentScale);
    scaleFactor = ComputeScaleFactor(outputPixels);
    // The parent's own scale is divided out: a factor of 1 under a parent scale of 2 leaves 0.5 to
    // set here.
    const float relative = parentScale.x > 0 ? scaleFactor / parentScale.x : scaleFactor;
    // Top-left pinned, so the scale acts around the parent's corner and the
    // scaled rectangle covers the parent exactly.
    const Vec2 zero{0, 0};
    // A parent 540 units wide with relative 0.5 gives 1080 local units.
    const Vec2 size{parentLocal.w / relative, parentLocal.h / relative};
    if (!(rt.GetAnchorMin() == zero) || !(rt.GetAnchorMax() == zero)) rt.SetAnchors(zero, zero);
    if (!(rt.GetPivot() == zero)) rt.SetPivot(zero);
    const auto far = [](Vec2 a, Vec2 b) {
        return std::abs(a.x - b.x) > 1e-3f || std::abs(a.y - b.y) > 1e-3f;
    };
    if (far(rt.GetOffsetMin(), zero) || far(rt.GetOffsetMax(), size)) rt.SetOffsets(zero, size);
    if (far(rt.GetScale(), Vec2{relative, relative})) rt.SetScale(relative);
    RecomputeRect(*self);
}

}  // namespace engine
