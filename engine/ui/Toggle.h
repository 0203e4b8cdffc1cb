#pragma once

#include <functional>
#include <vector>

#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;
class ToggleGroup;

// An on/off switch. Its graphic (a tick, a highlight) is shown only while
// it is on. In a group, at most one toggle is on.
class Toggle : public Selectable, public PointerClickHandler {
public:
    ~Toggle() override;

    std::function<void(bool)> onValueChanged;

    bool GetIsOn() const { return isOn; }
    // Changes the state and, when it changed, tells onValueChanged (and the
    // group, which switches the other toggles off).
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);

    Graphic* GetGraphic() const { return graphic; }
    void SetGraphic(Graphic* value);
    ToggleGroup* GetGroup() const { return group; }
    void SetGroup(ToggleGroup* value);

    void OnCreate() override;
    void OnPointerClick(PointerEventData& data) override;
    std::string Describe() const override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);
    void ShowGraphic();

    bool isOn = false;
    Graphic* graphic = nullptr;
    ToggleGroup* group = nullptr;
};

// Makes its toggles exclusive: switching one on switches the others off.
// With allowSwitchOff false a tap on the toggle that is on keeps it on.
class ToggleGroup : public Component {
public:
    ~ToggleGroup() override;

    bool GetAllowSwitchOff() const { return allowSwitchOff; }
    void SetAllowSwitchOff(bool value) { allowSwitchOff = value; }

    bool AnyTogglesOn() const;
    // Toggles that are on, in registration order.
    std::vector<Toggle*> GetActiveToggles() const;
    const std::vector<Toggle*>& GetToggles() const { return toggles; }
    void SetAllTogglesOff(bool sendCallback = true);

    // Called by Toggle::SetGroup and when a member switches on.
    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    void NotifyToggleOn(Toggle* toggle, bool sendCallback = true);

private:
    bool allowSwitchOff = false;
    std::vector<Toggle*> toggles;
};

}  // namespace engine
