/*
 * Keeps a content element's offsets in step with a scroll position and limits drawing to the
 * visible window. Dragging, the wheel, gliding, layout and the normalised setters all end in
 * SetScroll, which clamps, moves the content and calls the handler. The position is not stored:
 * GetScroll works it out from the content's anchors and offsets each time. A drag leaves a
 * velocity behind, which OnUpdate spends frame by frame once the drag has ended.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/render/Renderer.h"
#include "engine/scene/Element.h"
#include "engine/time/Time.h"
#include "engine/ui/UiTools.h"

namespace engine {

void RectMask::OnDraw(Renderer& renderer) {
    const Rect r = GetRectTransform().GetWorldRect();
    renderer.PushClip({r.x, r.y, r.w, r.h});
    pushed = true;
}

// Pops only a clip that OnDraw pushed, so the renderer's clip stack stays balanced.
void RectMask::OnDrawAfterChildren(Renderer& renderer) {
    if (pushed) renderer.PopClip();
    pushed = false;
}

void CullOutsideClip::OnDraw(Renderer& renderer) {
    const RectF r = renderer.GetClip();
    clip = {r.x, r.y, r.w, r.h};
}

// Tests against the clip that OnDraw saved, so OnDraw has to run first. With a clip from y 0 to
// 600 and a margin of 10, a row whose bottom is at -5 is drawn and one at -15 is skipped.
bool CullOutsideClip::ShouldDrawChild(const Element& child) const {
    const Rect r = child.GetRectTransform().GetWorldRect();
    return r.Bottom() >= clip.y - margin && r.y <= clip.Bottom() + margin && r.Right() >= clip.x - margin &&
           r.x <= clip.Right() + margin;
}

Element* ScrollRect::View() const {
    return viewport != nullptr ? viewport : GetElement();
}

void ScrollRect::OnCreate() {
    Element* view = View();
    if (view != nullptr && view->GetComponent<RectMask>() == nullptr) view->AddComponent<RectMask>();
}

// With anchors at 0 and a minimum offset of -120, the scroll is 120.
Vec2 ScrollRect::GetScroll() const {
    if (content == nullptr) return {0, 0};
    // The content's top-left corner relative to the viewport's, from its
    // anchors and offsets (so any pivot works, and a change made since the
    // last layout pass already counts).
    const RectTransform& rt = content->GetRectTransform();
    const Vec2 view = GetIntendedSize(*View());
    return {-(rt.GetAnchorMin().x * view.x + rt.GetOffsetMin().x),
            -(rt.GetAnchorMin().y * view.y + rt.GetOffsetMin().y)};
}

// A content 1000 high in a viewport of 600 can scroll 400; content smaller than the viewport gives
// 0, never a negative range.
Vec2 ScrollRect::GetMaxScroll() const {
    if (content == nullptr) return {0, 0};
    const Vec2 c = GetIntendedSize(*content);
    const Vec2 v = GetIntendedSize(*View());
    return {std::max(0.0f, c.x - v.x), std::max(0.0f, c.y - v.y)};
}

void ScrollRect::SetScroll(Vec2 scroll) {
    if (content == nullptr) return;
    const Vec2 max = GetMaxScroll();
    const Vec2 before = GetScroll();
    // An axis that is switched off keeps its present position, unclamped.
    scroll.x = horizontal ? std::clamp(scroll.x, 0.0f, max.x) : before.x;
    scroll.y = vertical ? std::clamp(scroll.y, 0.0f, max.y) : before.y;
    if (std::abs(scroll.x - before.x) < 1e-4f && std::abs(scroll.y - before.y) < 1e-4f) return;
    RectTransform& rt = content->GetRectTransform();
    // Both offsets shift by the same amount, which moves the content without resizing it. Going
    // from scroll 100 to 130 shifts them by -30.
    const Vec2 move = before - scroll;
    rt.SetOffsets(rt.GetOffsetMin() + move, rt.GetOffsetMax() + move);
    MarkDirty();
    if (onValueChanged) {
        // Called through a copy, so a handler that replaces onValueChanged does not destroy the
        // function being run.
        auto handler = onValueChanged;
        handler(GetNormalizedPosition());
    }
}

float ScrollRect::GetVerticalNormalizedPosition() const {
    const float max = GetMaxScroll().y;
    // Nothing to scroll counts as being at the top, and the division by zero is avoided. Otherwise
    // a scroll of 100 out of 400 gives 0.75.
    if (max <= 0) return 1;
    return std::clamp(1 - GetScroll().y / max, 0.0f, 1.0f);
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    const Vec2 s = GetScroll();
    const bool was = vertical;
    // SetScroll ignores an axis that is off, so it is switched on for this call: code may scroll
    // where the user may not. A value of 0.25 with a range of 400 scrolls to 300.
    vertical = true;
    SetScroll({s.x, (1 - std::clamp(value, 0.0f, 1.0f)) * GetMaxScroll().y});
    vertical = was;
}

float ScrollRect::GetHorizontalNormalizedPosition() const {
    const float max = GetMaxScroll().x;
    if (max <= 0) return 0;
    return std::clamp(GetScroll().x / max, 0.0f, 1.0f);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    const Vec2 s = GetScroll();
    const bool was = horizontal;
    horizontal = true;
    SetScroll({std::clamp(value, 0.0f, 1.0f) * GetMaxScroll().x, s.y});
    horizontal = was;
}

void ScrollRect::OnLayout() {
    // Content that shrank (a row deleted) must not stay scrolled past its end.
    const Vec2 s = GetScroll(), max = GetMaxScroll();
    // The tolerance keeps rounding errors from causing a move on every layout pass. SetScroll does
    // the actual clamping.
    if ((vertical && s.y > max.y + 1e-3f) || (horizontal && s.x > max.x + 1e-3f) || s.y < -1e-3f ||
        s.x < -1e-3f) {
        SetScroll(s);
    }
}

void ScrollRect::OnUpdate() {
    if (dragging || !inertia) return;
    // Velocity is in layout units per second; below 1 on both axes the glide is over.
    if (std::abs(velocity.x) < 1 && std::abs(velocity.y) < 1) {
        velocity = {0, 0};
        return;
    }
    const float dt = Time::UnscaledDeltaTime();
    // No time has passed, so the glide is kept and tried again next frame.
    if (dt <= 0) {
        Time::RequestFrame();
        return;
    }
    const Vec2 before = GetScroll();
    SetScroll(before + velocity * dt);
    const Vec2 after = GetScroll();
    // Stopped by an edge: no bounce, the glide ends there.
    if (std::abs(after.x - before.x) < 1e-4f && std::abs(after.y - before.y) < 1e-4f) {
        velocity = {0, 0};
        return;
    }
    // Raising the rate to dt makes the slowdown independent of the frame rate. At 0.135, a
    // velocity of 1000 falls to 135 after one second, however many frames that took.
    velocity = velocity * std::pow(decelerationRate, dt);
    Time::RequestFrame();
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    dragging = true;
    velocity = {0, 0};
    dragStartScroll = GetScroll();
    // From where the finger went down, so the content stays under it
    // rather than lagging by the drag threshold.
    dragStartPointer = data.pressPosition;
    lastPointer = data.position;
    lastDragTime = Time::RealTimeNow();
}

void ScrollRect::OnDrag(PointerEventData& data) {
    if (!dragging) return;
    // Pointer positions are in pixels and scrolling is in layout units: at a scale of 2, a move of
    // 100 pixels scrolls 50 units.
    const Vec2 scale = View()->GetRectTransform().GetWorldScale();
    const auto toUnits = [&](Vec2 pixels) {
        return Vec2{scale.x != 0 ? pixels.x / scale.x : 0, scale.y != 0 ? pixels.y / scale.y : 0};
    };
    const Vec2 moved = toUnits(data.position - dragStartPointer);
    // Measured from the start of the drag rather than added up per event, so clamping at an edge
    // leaves no lasting shift between finger and content.
    SetScroll(dragStartScroll - moved);
    const double now = Time::RealTimeNow();
    const double dt = now - lastDragTime;
    if (dt > 1e-4) {
        const Vec2 step = toUnits(data.position - lastPointer);
        // Negative because the content follows the finger while the scroll runs the other way: 20
        // units up in 0.01 s gives +2000.
        const Vec2 v = step * static_cast<float>(-1.0 / dt);
        // Smoothed, so one uneven event does not decide the flick.
        velocity = velocity * 0.5f + v * 0.5f;
    }
    lastPointer = data.position;
    lastDragTime = now;
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    dragging = false;
    if (!inertia) velocity = {0, 0};
    Time::RequestFrame();
}

void ScrollRect::OnScroll(PointerEventData& data) {
    // Wheel away from the user (y > 0) shows what is above.
    Vec2 s = GetScroll();
    if (vertical) s.y -= data.scrollDelta.y * scrollSensitivity;
    // A view that scrolls only sideways also answers to the ordinary wheel.
    if (horizontal && !vertical) s.x -= data.scrollDelta.y * scrollSensitivity;
    if (horizontal) s.x += data.scrollDelta.x * scrollSensitivity;
    // Ends any glide, which would otherwise carry on from the new position.
    velocity = {0, 0};
    SetScroll(s);
}

std::string ScrollRect::Describe() const {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "[ScrollRect %.2f]", GetVerticalNormalizedPosition());
    return buffer;
}

}  // namespace engine
