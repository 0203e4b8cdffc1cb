#pragma once

#include <functional>

#include "engine/ui/Selectable.h"

namespace engine {

class Element;

// A value between min and max chosen by dragging a handle from left to
// right (or tapping the track). Whole numbers rounds every value.
class Slider : public Selectable, public BeginDragHandler, public DragHandler {
public:
    std::function<void(float)> onValueChanged;

    float GetMinValue() const { return minValue; }
    void SetMinValue(float value);
    float GetMaxValue() const { return maxValue; }
    void SetMaxValue(float value);
    bool GetWholeNumbers() const { return wholeNumbers; }
    void SetWholeNumbers(bool value);
    float GetValue() const { return value; }
    // Clamped to [min, max] and rounded when whole numbers; onValueChanged
    // hears it when the stored value changed.
    void SetValue(float newValue);
    void SetValueWithoutNotify(float newValue);
    // 0 at min, 1 at max.
    float GetNormalizedValue() const;
    void SetNormalizedValue(float normalized);

    // Stretched from the left edge to the value; the handle sits on it.
    Element* GetFillRect() const { return fillRect; }
    void SetFillRect(Element* value);
    Element* GetHandleRect() const { return handleRect; }
    void SetHandleRect(Element* value);

    void OnPointerDown(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnLayout() override;
    bool IsRaycastTarget() const override { return true; }
    std::string Describe() const override;

private:
    float Clamp(float v) const;
    void Set(float newValue, bool notify);
    void SetFromPointer(const PointerEventData& data);

    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    float value = 0;
    Element* fillRect = nullptr;
    Element* handleRect = nullptr;
};

}  // namespace engine
