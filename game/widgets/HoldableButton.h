#pragma once

#include <functional>

#include "engine/input/PointerEvents.h"
#include "engine/scene/Component.h"

namespace engine {
class Image;
class ScrollRect;
}  // namespace engine

namespace zelvi {

// A button that, while it is held, reports the holding again and again, at
// least minTimeBetweenEvents apart, handing over how long it has been held.
// Time is the real clock: a paused game (time scale 0) does not stop it.
// Sliding the finger off ends the hold; sliding onto it starts a new one.
class HoldableButton : public engine::Component,
                       public engine::PointerDownHandler,
                       public engine::PointerUpHandler,
                       public engine::PointerEnterHandler,
                       public engine::PointerExitHandler {
public:
    // The interval offered to callers as the usual one, in seconds.
    static constexpr float DEFAULT_SPEED = 0.1f;

    void InitializeHoldableButton(std::function<void(float)> onPressed, float minTimeBetweenEvents);

    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;
    void OnPointerEnter(engine::PointerEventData& data) override;
    void OnPointerExit(engine::PointerEventData& data) override;
    void OnUpdate() override;

    void StartPressing();
    void StopPressing();
    // Seconds since the hold began, and since the last report (since
    // start-up when there was none in this hold).
    float GetTimePressed() const;
    float GetTimeLastEvent() const;
    // A disabled button ignores presses, stops a hold at once and shows
    // itself faded.
    void EnableButton(bool enable);

    bool IsPressed() const { return pressed; }
    bool IsButtonEnabled() const { return isButtonEnabled; }
    float GetMinTimeBetweenEvents() const { return minTimeBetweenEvents; }
    void SetMinTimeBetweenEvents(float value) { minTimeBetweenEvents = value; }

    // Set in the scene; either may stay unset.
    engine::Image* imageButton = nullptr;
    engine::Image* imageIconButton = nullptr;

    // Background and icon alphas (out of 255) for the enabled and disabled
    // looks.
    static constexpr int BUTTON_ALPHA_ENABLED = 45;
    static constexpr int BUTTON_ALPHA_DISABLED = 20;
    static constexpr int ICON_ALPHA_ENABLED = 255;
    static constexpr int ICON_ALPHA_DISABLED = 40;

protected:
    std::function<void(float)> onPressed;

private:
    static double Now();

    bool pressed = false;
    double lastPressed = 0;
    double lastFiredEvent = 0;
    // Whether this hold has reported yet: the first report comes on the
    // first frame of the hold even in the first moments after start-up,
    // when the real clock is still below the interval.
    bool firedThisHold = false;
    bool isButtonEnabled = true;
    float minTimeBetweenEvents = DEFAULT_SPEED;
};

// A HoldableButton used as an auto-scroll zone at the top or bottom edge of
// a scrolling list: while a drag goes on and the pointer rests on the zone,
// the list scrolls towards that edge. The zone catches the pointer only
// during a drag, so it never gets in the way of taps on the list.
class HoldableDragScrollHelper : public HoldableButton {
public:
    // The zone starts out letting taps through to the list.
    void OnCreate() override;
    void InitializeHoldableDragScrollHelper(int numItems, float minTimeBetweenEvents);
    void UpdateItemCount(int numItems, int numColumns);
    // The report: one scroll step towards the zone's edge while dragging.
    void OnDragScroll(float time);
    // The step of the normalized position per report.
    float GetScrollSpeedWhileDragging() const;

    bool IsDragging() const { return isDragging; }
    void SetIsDragging(bool value);

    int GetNumItems() const { return numItems; }
    int GetNumColumns() const { return numColumns; }

    // Set in the scene.
    bool isTop = false;
    engine::ScrollRect* scrollRect = nullptr;
    engine::Image* image = nullptr;

private:
    bool isDragging = false;
    int numItems = 0;
    int numColumns = 1;
};

}  // namespace zelvi
