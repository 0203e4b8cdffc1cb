#pragma once

#include "engine/scene/Element.h"
#include "engine/scene/Geometry.h"

namespace engine {

// What a pointer handler is told. Positions are in output pixels.
struct PointerEventData {
    int pointerId = 0;        // 0 for the mouse, else 1 + touch finger index
    Vec2 position;            // where the pointer is now
    Vec2 pressPosition;       // where it went down
    Vec2 delta;               // movement since the last event
    Vec2 scrollDelta;         // wheel: lines, y > 0 away from the user
    bool dragging = false;    // a drag has begun for this press
    ElementRef pressElement;  // the element that received the press, if any
    ElementRef hitElement;    // the element the pointer is over
};

// Pointer handlers are interfaces a Component implements; the input router
// finds the topmost raycast target under the pointer and hands each event to
// the first handler of that kind on the target's element or its nearest
// ancestor. A press that moves further than the drag threshold becomes a
// drag: the press element hears OnPointerUp but no click, and the drag goes
// to the first drag handler up from the pressed target.
class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};
// Press and release on the same element without a drag in between.
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};
// Enter and exit go to every element that the pointer enters or leaves,
// the hit element and its ancestors (a touch enters on press and exits on
// release; a mouse enters and exits as it moves).
class PointerEnterHandler {
public:
    virtual ~PointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& data) = 0;
};
class PointerExitHandler {
public:
    virtual ~PointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& data) = 0;
};
class BeginDragHandler {
public:
    virtual ~BeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};
// The element that began a drag receives every OnDrag and the OnEndDrag,
// wherever the pointer goes.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};
class EndDragHandler {
public:
    virtual ~EndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};
// The mouse wheel, at the element under the mouse.
class ScrollHandler {
public:
    virtual ~ScrollHandler() = default;
    virtual void OnScroll(PointerEventData& data) = 0;
};

}  // namespace engine
