#include "engine/scene/RectTransform.h"

#include "engine/scene/Component.h"

namespace engine {

namespace {
// Setting a value it already has must not ask for a redraw: layout code that
// re-applies the same values every frame would otherwise keep the loop busy.
void Assign(Vec2& field, Vec2 value) {
    if (field == value) return;
    field = value;
    Component::MarkDirty();
}
}  // namespace

void RectTransform::SetAnchorMin(Vec2 v) {
    Assign(anchorMin, v);
}
void RectTransform::SetAnchorMax(Vec2 v) {
    Assign(anchorMax, v);
}
void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    Assign(anchorMin, min);
    Assign(anchorMax, max);
}
void RectTransform::SetOffsetMin(Vec2 v) {
    Assign(offsetMin, v);
}
void RectTransform::SetOffsetMax(Vec2 v) {
    Assign(offsetMax, v);
}
void RectTransform::SetOffsets(Vec2 min, Vec2 max) {
    Assign(offsetMin, min);
    Assign(offsetMax, max);
}

void RectTransform::SetPivot(Vec2 v) {
    // The offsets do not depend on the pivot; only the anchored position,
    // which is derived, does. The rectangle therefore stays put.
    Assign(pivot, v);
}

void RectTransform::SetScale(Vec2 v) {
    Assign(scale, v);
}

Vec2 RectTransform::GetSizeDelta() const {
    return offsetMax - offsetMin;
}

Vec2 RectTransform::GetAnchoredPosition() const {
    Vec2 size = GetSizeDelta();
    return offsetMin + size.Scale(pivot);
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
    Vec2 size = GetSizeDelta();
    Vec2 min = v - size.Scale(pivot);
    SetOffsets(min, min + size);
}

void RectTransform::SetSizeDelta(Vec2 v) {
    Vec2 position = GetAnchoredPosition();
    SetOffsets(position - v.Scale(pivot), position + v.Scale(Vec2{1 - pivot.x, 1 - pivot.y}));
}

void RectTransform::SetStretch(float left, float top, float right, float bottom) {
    SetAnchors({0, 0}, {1, 1});
    SetOffsets({left, top}, {-right, -bottom});
}

void RectTransform::SetFixed(Vec2 anchorPoint, Vec2 position, Vec2 size, Vec2 pivotPoint) {
    SetAnchors(anchorPoint, anchorPoint);
    Assign(pivot, pivotPoint);
    Vec2 min = position - size.Scale(pivot);
    SetOffsets(min, min + size);
}

Vec2 RectTransform::LocalToWorld(Vec2 local) const {
    return local.Scale(worldScale) + worldOffset;
}

Vec2 RectTransform::WorldToLocal(Vec2 world) const {
    Vec2 d = world - worldOffset;
    return {worldScale.x != 0 ? d.x / worldScale.x : 0, worldScale.y != 0 ? d.y / worldScale.y : 0};
}

bool RectTransform::Compute(Rect parent, Vec2 parentWorldScale, Vec2 parentWorldOffset) {
    Vec2 min = parent.Min() + parent.Size().Scale(anchorMin) + offsetMin;
    Vec2 max = parent.Min() + parent.Size().Scale(anchorMax) + offsetMax;
    localRect = Rect::FromMinMax(min, max);
    // The pivot stays fixed while the scale acts around it.
    Vec2 p = localRect.Min() + localRect.Size().Scale(pivot);
    worldScale = parentWorldScale.Scale(scale);
    worldOffset = parentWorldScale.Scale(p - p.Scale(scale)) + parentWorldOffset;
    Rect world = Rect::FromMinMax(LocalToWorld(localRect.Min()), LocalToWorld(localRect.Max()));
    bool moved = !(world == worldRect);
    worldRect = world;
    return moved;
}

}  // namespace engine
