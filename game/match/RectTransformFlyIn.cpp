#include "game/match/RectTransformFlyIn.h"

#include <algorithm>
#include <utility>

#include "engine/scene/Element.h"
#include "engine/ui/Canvas.h"

namespace zelvi {

void RectTransformFlyIn::OnCreate() {
    insideAnchored = GetRectTransform().GetAnchoredPosition();
}

engine::Canvas* RectTransformFlyIn::FindRootCanvas() const {
    engine::Canvas* found = nullptr;
    for (engine::Element* e = GetElement()->GetParent(); e; e = e->GetParent())
        if (auto* canvas = e->GetComponent<engine::Canvas>()) found = canvas;
    return found;
}

namespace {

// Output pixels per unit of the element's parent.
engine::Vec2 ParentScale(const engine::Element& element) {
    const engine::Element* parent = element.GetParent();
    return parent ? parent->GetRectTransform().GetWorldScale() : engine::Vec2{1, 1};
}

}  // namespace

engine::Vec2 RectTransformFlyIn::GetInside() const {
    // Where the pivot sits when the panel is at its inside position, from
    // the parent's last layout: independent of where the panel is now.
    const engine::RectTransform& rt = GetRectTransform();
    const engine::Element* parent = GetElement()->GetParent();
    if (!parent) return insideAnchored;
    const engine::RectTransform& prt = parent->GetRectTransform();
    const engine::Rect area = prt.GetLocalRect();
    const engine::Vec2 pivot = rt.GetPivot();
    const engine::Vec2 anchor = rt.GetAnchorMin() + (rt.GetAnchorMax() - rt.GetAnchorMin()).Scale(pivot);
    const engine::Vec2 local = area.Min() + area.Size().Scale(anchor) + insideAnchored;
    return prt.LocalToWorld(local);
}

engine::Vec2 RectTransformFlyIn::GetDifferenceToOutside() const {
    const engine::RectTransform& rt = GetRectTransform();
    engine::Canvas* canvas = FindRootCanvas();
    const float s = canvas ? canvas->GetScaleFactor() : ParentScale(*GetElement()).x;
    const engine::Vec2 size = rt.GetSize();
    const engine::Vec2 pivot = rt.GetPivot();
    engine::Vec2 screen{0, 0};
    if (canvas) {
        const engine::Rect root = canvas->GetRectTransform().GetWorldRect();
        screen = {root.w, root.h};
    }
    const engine::Vec2 inside = GetInside();
    // y grows downwards: the pivot's distance to the panel's top edge is
    // h × pivot.y and to its bottom edge h × (1 - pivot.y).
    switch (side) {
        case Sides::Left:
            return {-inside.x - s * size.x * (1 - pivot.x), 0};
        case Sides::Right:
            return {s * size.x * pivot.x + (screen.x - inside.x), 0};
        case Sides::Top:
            return {0, -inside.y - s * size.y * (1 - pivot.y)};
        case Sides::Bottom:
            return {0, s * size.y * pivot.y + (screen.y - inside.y)};
    }
    return {0, 0};
}

void RectTransformFlyIn::CalculateOutside() {
    outside = GetInside() + GetDifferenceToOutside();
}

void RectTransformFlyIn::ApplyTransition() {
    CalculateOutside();
    const engine::Vec2 inside = GetInside();
    const float t = std::clamp(transition, 0.0f, 1.0f);
    const engine::Vec2 target = outside + (inside - outside) * t;
    const engine::Vec2 scale = ParentScale(*GetElement());
    const engine::Vec2 shift{scale.x != 0 ? (target.x - inside.x) / scale.x : 0,
                             scale.y != 0 ? (target.y - inside.y) / scale.y : 0};
    engine::RectTransform& rt = GetRectTransform();
    const engine::Vec2 wanted = insideAnchored + shift;
    if (!(rt.GetAnchoredPosition() == wanted)) rt.SetAnchoredPosition(wanted);
}

void RectTransformFlyIn::OnUpdate() {
    ApplyTransition();
}

void RectTransformFlyIn::OnLayout() {
    ApplyTransition();
}

void RectTransformFlyIn::BeginTransition(bool forward, std::function<void()> onEnd) {
    StopTask(running);
    transition = forward ? 0.0f : 1.0f;
    ApplyTransition();
    running = StartTask(DoTransition(forward, std::move(onEnd)));
}

engine::Task RectTransformFlyIn::DoTransition(bool forward, std::function<void()> onEnd) {
    const float stepTime = TOTAL_TIME / STEPS;
    // Counted in whole steps of 1 / STEPS, so that float sums can neither
    // add a 21st step nor stop short of the end.
    for (int step = 1; step <= STEPS; ++step) {
        co_await engine::WaitRealSeconds(stepTime);
        const float done = static_cast<float>(step) / STEPS;
        transition = forward ? done : 1.0f - done;
        ApplyTransition();
    }
    if (onEnd) onEnd();
}

}  // namespace zelvi
