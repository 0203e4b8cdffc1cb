#pragma once

#include <functional>

#include "engine/input/PointerEvents.h"
#include "engine/scene/Component.h"
#include "engine/scene/Geometry.h"

namespace engine {

class Element;

// Cuts away whatever its element's children draw outside its rectangle, and
// keeps pointer hits inside it (the viewport of a scroll view).
class RectMask : public Component {
public:
    void OnDraw(Renderer& renderer) override;
    void OnDrawAfterChildren(Renderer& renderer) override;
    bool ClipsChildren() const override { return true; }

private:
    bool pushed = false;
};

// On the content of a scroll view whose children are rows drawing nothing
// farther than `margin` outside their own rectangle (a shadow): a row wholly
// outside the drawing clip, grown by the margin, is not drawn, so a long list
// costs only the rows in view.
class CullOutsideClip : public Component {
public:
    explicit CullOutsideClip(float reach = 0) : margin(reach) {}
    void OnDraw(Renderer& renderer) override;
    bool ShouldDrawChild(const Element& child) const override;

private:
    float margin;
    Rect clip;
};

// A scrolling view: a content element larger than the viewport, moved by
// dragging, the wheel, or code. Normalised positions run from 0 to 1; the
// vertical one is 1 at the top and 0 at the bottom. The content should be
// anchored to the viewport's top-left (a layout group with a content size
// fitter sizes it) and be a direct child of the viewport; the scroll view
// moves it by its offsets, so its size and pivot stay as the screen set them.
class ScrollRect : public Component,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler,
                   public ScrollHandler {
public:
    // Called with the normalised position whenever the content moves.
    std::function<void(Vec2)> onValueChanged;

    Element* GetContent() const { return content; }
    void SetContent(Element* value) { content = value; }
    // The visible window; its own element when none is set. It gets a
    // RectMask when the scroll view is created.
    Element* GetViewport() const { return viewport; }
    void SetViewport(Element* value) { viewport = value; }

    bool GetHorizontal() const { return horizontal; }
    void SetHorizontal(bool value) { horizontal = value; }
    bool GetVertical() const { return vertical; }
    void SetVertical(bool value) { vertical = value; }
    // Keeps gliding after a flick, slowing down by decelerationRate per second.
    bool GetInertia() const { return inertia; }
    void SetInertia(bool value) { inertia = value; }
    float GetDecelerationRate() const { return decelerationRate; }
    void SetDecelerationRate(float value) { decelerationRate = value; }
    // Layout units one wheel line moves.
    float GetScrollSensitivity() const { return scrollSensitivity; }
    void SetScrollSensitivity(float value) { scrollSensitivity = value; }

    float GetVerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value);
    float GetHorizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float value);
    Vec2 GetNormalizedPosition() const {
        return {GetHorizontalNormalizedPosition(), GetVerticalNormalizedPosition()};
    }
    Vec2 GetVelocity() const { return velocity; }
    void StopMovement() { velocity = {0, 0}; }

    void OnCreate() override;
    void OnUpdate() override;
    void OnLayout() override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;
    bool IsRaycastTarget() const override { return true; }
    std::string Describe() const override;

private:
    Element* View() const;
    // How far the content is scrolled (layout units, >= 0 right and down)
    // and how far it can be.
    Vec2 GetScroll() const;
    Vec2 GetMaxScroll() const;
    void SetScroll(Vec2 scroll);

    Element* content = nullptr;
    Element* viewport = nullptr;
    bool horizontal = false;
    bool vertical = true;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 60;
    bool dragging = false;
    Vec2 dragStartScroll;
    Vec2 dragStartPointer;
    Vec2 lastPointer;
    double lastDragTime = 0;
    Vec2 velocity;
};

}  // namespace engine
