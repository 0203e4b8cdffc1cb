/*
 * Holds a number within a range and turns pointer positions into it. Every change passes through
 * Set, which clamps, rounds, stores and then notifies. Pointer input arrives as a fraction of the
 * slider's width, and OnLayout turns the value back into a fraction to place the fill and handle.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/scene/Element.h"

namespace engine {

float Slider::Clamp(float v) const {
    // The bounds are sorted because std::clamp requires low <= high, and a range may run
    // backwards. Rounding afterwards cannot leave the range, as the setters keep the bounds whole
    // too.
    v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    if (wholeNumbers) v = std::round(v);
    return v;
}

void Slider::Set(float newValue, bool notify) {
    const float v = Clamp(newValue);
    // Compared after clamping, so dragging on past an end notifies no one.
    if (v == value) return;
    value = v;
    MarkDirty();
    if (notify && onValueChanged) {
        auto handler = onValueChanged;
        handler(value);
    }
}

void Slider::SetValue(float newValue) {
    Set(newValue, true);
}
void Slider::SetValueWithoutNotify(float newValue) {
    Set(newValue, false);
}

void Slider::SetMinValue(float v) {
    minValue = wholeNumbers ? std::round(v) : v;
    // Brings the value into the new range: with a value of 2, raising the minimum to 5 makes it 5
    // and calls the handler.
    Set(value, true);
}
void Slider::SetMaxValue(float v) {
    maxValue = wholeNumbers ? std::round(v) : v;
    Set(value, true);
}
void Slider::SetWholeNumbers(bool v) {
    wholeNumbers = v;
    if (v) {
        minValue = std::round(minValue);
        maxValue = std::round(maxValue);
    }
    Set(value, true);
}

float Slider::GetNormalizedValue() const {
    // An empty range would divide by zero. A backwards one works: 7.5 between 10 and 0 gives 0.25.
    if (maxValue == minValue) return 0;
    return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float normalized) {
    SetValue(minValue + (maxValue - minValue) * std::clamp(normalized, 0.0f, 1.0f));
}

void Slider::SetFillRect(Element* v) {
    fillRect = v;
    MarkDirty();
}
void Slider::SetHandleRect(Element* v) {
    handleRect = v;
    MarkDirty();
}

void Slider::SetFromPointer(const PointerEventData& data) {
    const Rect r = GetRectTransform().GetWorldRect();
    if (r.w <= 0) return;
    // In a rectangle starting at 100 and 200 wide, a pointer at 150 gives 0.25. Positions beyond
    // the ends are clamped by SetNormalizedValue.
    SetNormalizedValue((data.position.x - r.x) / r.w);
}

void Slider::OnPointerDown(PointerEventData& data) {
    // The base handles the press and selection first; then the value jumps to the tapped place.
    Selectable::OnPointerDown(data);
    if (interactable && IsActiveAndEnabled()) SetFromPointer(data);
}

void Slider::OnBeginDrag(PointerEventData& data) {
    if (interactable && IsActiveAndEnabled()) SetFromPointer(data);
}

void Slider::OnDrag(PointerEventData& data) {
    // Checked on each event, so a slider disabled in mid-drag stops following.
    if (interactable && IsActiveAndEnabled()) SetFromPointer(data);
}

void Slider::OnLayout() {
    const float t = GetNormalizedValue();
    const auto place = [](Element* e, Vec2 min, Vec2 max) {
        RectTransform& rt = e->GetRectTransform();
        // Written only when different, so a settled layout is left alone.
        if (!(rt.GetAnchorMin() == min) || !(rt.GetAnchorMax() == max)) rt.SetAnchors(min, max);
    };
    if (fillRect != nullptr) place(fillRect, {0, 0}, {t, 1});
    // Both anchors share one x, so the handle's width comes from its own offsets.
    if (handleRect != nullptr) place(handleRect, {t, 0}, {t, 1});
}

namespace {
std::string FormatNumber(float v) {
    char buffer[32];
    // Whole numbers print without decimals: 3 gives "3", 2.5 gives "2.50". The limit keeps the
    // cast well within range.
    if (v == std::round(v) && std::abs(v) < 1e9f) {
        std::snprintf(buffer, sizeof buffer, "%lld", static_cast<long long>(v));
    } else {
        std::snprintf(buffer, sizeof buffer, "%.2f", v);
    }
    return buffer;
}
}  // namespace

std::string Slider::Describe() const {
    return "[Slider " + FormatNumber(value) + " " + FormatNumber(minValue) + ".." + FormatNumber(maxValue) +
           "]";
}

}  // namespace engine
