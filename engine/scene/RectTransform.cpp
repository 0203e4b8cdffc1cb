#include "engine/scene/RectTransform.h"

#include "engine/scene/Component.h"

namespace engine {

namespace {
void Changed() {
    Component::MarkDirty();
}
}  // namespace

void RectTransform::SetAnchorMin(Vec2 v) {
    anchorMin = v;
    Changed();
}
void RectTransform::SetAnchorMax(Vec2 v) {
    anchorMax = v;
    Changed();
}
void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    anchorMin = min;
    anchorMax = max;
    Changed();
}
void RectTransform::SetOffsetMin(Vec2 v) {
    offsetMin = v;
    Changed();
}
void RectTransform::SetOffsetMax(Vec2 v) {
    offsetMax = v;
    Changed();
}
void RectTransform::SetOffsets(Vec2 min, Vec2 max) {
    offsetMin = min;
    offsetMax = max;
    Changed();
}

void RectTransform::SetPivot(Vec2 v) {
    // The offsets do not depend on the pivot; only the anchored position,
    // which is derived, does. The rectangle therefore stays put.
    pivot = v;
    Changed();
}

void RectTransform::SetScale(Vec2 v) {
    scale = v;
    Changed();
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
    offsetMin = v - size.Scale(pivot);
    offsetMax = offsetMin + size;
    Changed();
}

void RectTransform::SetSizeDelta(Vec2 v) {
    Vec2 position = GetAnchoredPosition();
    offsetMin = position - v.Scale(pivot);
    offsetMax = position + v.Scale(Vec2{1 - pivot.x, 1 - pivot.y});
    Changed();
}

void RectTransform::SetStretch(float left, float top, float right, float bottom) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    offsetMin = {left, top};
    offsetMax = {-right, -bottom};
    Changed();
}

void RectTransform::SetFixed(Vec2 anchorPoint, Vec2 position, Vec2 size, Vec2 pivotPoint) {
    anchorMin = anchorPoint;
    anchorMax = anchorPoint;
    pivot = pivotPoint;
    offsetMin = position - size.Scale(pivot);
    offsetMax = offsetMin + size;
    Changed();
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
