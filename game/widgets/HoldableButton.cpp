#include "game/widgets/HoldableButton.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"

namespace zelvi {

namespace {

// The colour keeps its red, green and blue as whole bytes (cut, not rounded,
// as when written as six hex digits) and takes the given byte alpha.
void SetByteAlpha(engine::Image* image, int alpha) {
    if (!image) return;
    engine::Color c = image->GetColor();
    auto byte = [](float channel) { return std::trunc(std::clamp(channel, 0.0f, 1.0f) * 255.0f) / 255.0f; };
    image->SetColor({byte(c.r), byte(c.g), byte(c.b), static_cast<float>(alpha) / 255.0f});
}

}  // namespace

double HoldableButton::Now() {
    return engine::Time::RealTimeSinceStartup();
}

void HoldableButton::InitializeHoldableButton(std::function<void(float)> onPressedAction, float minTime) {
    onPressed = std::move(onPressedAction);
    minTimeBetweenEvents = minTime;
}

void HoldableButton::OnPointerDown(engine::PointerEventData&) {
    StartPressing();
}
void HoldableButton::OnPointerUp(engine::PointerEventData&) {
    StopPressing();
}
// Only a pointer that is down slides onto the button and holds it: a mouse
// merely passing over it on the desktop is no hold.
void HoldableButton::OnPointerEnter(engine::PointerEventData&) {
    if (engine::Input::IsPointerDown()) StartPressing();
}
void HoldableButton::OnPointerExit(engine::PointerEventData&) {
    StopPressing();
}

void HoldableButton::StartPressing() {
    if (!isButtonEnabled) return;
    pressed = true;
    lastFiredEvent = 0;
    firedThisHold = false;
    lastPressed = Now();
}

void HoldableButton::StopPressing() {
    pressed = false;
}

void HoldableButton::OnUpdate() {
    if (!pressed || !isButtonEnabled) return;
    const double now = Now();
    if (firedThisHold && now - lastFiredEvent <= minTimeBetweenEvents) return;
    firedThisHold = true;
    lastFiredEvent = now;
    if (onPressed) onPressed(static_cast<float>(now - lastPressed));
}

float HoldableButton::GetTimePressed() const {
    return static_cast<float>(Now() - lastPressed);
}
float HoldableButton::GetTimeLastEvent() const {
    return static_cast<float>(Now() - lastFiredEvent);
}

void HoldableButton::EnableButton(bool enable) {
    isButtonEnabled = enable;
    SetByteAlpha(imageButton, enable ? BUTTON_ALPHA_ENABLED : BUTTON_ALPHA_DISABLED);
    SetByteAlpha(imageIconButton, enable ? ICON_ALPHA_ENABLED : ICON_ALPHA_DISABLED);
    if (!enable) StopPressing();
}

void HoldableDragScrollHelper::OnCreate() {
    HoldableButton::OnCreate();
    SetIsDragging(isDragging);
}

void HoldableDragScrollHelper::InitializeHoldableDragScrollHelper(int items, float minTime) {
    numItems = items;
    InitializeHoldableButton([this](float time) { OnDragScroll(time); }, minTime);
}

void HoldableDragScrollHelper::UpdateItemCount(int items, int columns) {
    numItems = items;
    numColumns = std::max(columns, 1);
}

void HoldableDragScrollHelper::SetIsDragging(bool value) {
    isDragging = value;
    if (image) image->SetRaycastTarget(value);
}

float HoldableDragScrollHelper::GetScrollSpeedWhileDragging() const {
    // Longer lists scroll by smaller steps so the speed on screen stays alike.
    const int rows = (numItems + 1) / numColumns - 2;
    return 0.1f / static_cast<float>(std::max(rows, 2));
}

void HoldableDragScrollHelper::OnDragScroll(float) {
    if (!isDragging || !scrollRect) return;
    const float step = GetScrollSpeedWhileDragging();
    const float position = scrollRect->GetVerticalNormalizedPosition() + (isTop ? step : -step);
    scrollRect->SetVerticalNormalizedPosition(std::clamp(position, 0.0f, 1.0f));
}

}  // namespace zelvi
