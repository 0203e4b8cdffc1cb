/*
 * Keeps an on/off state, shows it through a graphic, and lets a group hold its toggles to one
 * being on. Toggle and group point at each other, so both destructors undo the link. Turning a
 * toggle on makes its group turn the others off through the same Set, which goes no further
 * because only switching on notifies the group.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/scene/Element.h"
#include "engine/ui/Graphic.h"

namespace engine {

Toggle::~Toggle() {
    if (group != nullptr) group->UnregisterToggle(this);
}

void Toggle::SetIsOn(bool value) {
    Set(value, true);
}
void Toggle::SetIsOnWithoutNotify(bool value) {
    Set(value, false);
}

void Toggle::Set(bool value, bool notify) {
    if (isOn == value) return;
    isOn = value;
    ShowGraphic();
    MarkDirty();
    // The others go off, and their handlers run, before this toggle's own handler, which therefore
    // finds the group settled.
    if (isOn && group != nullptr) group->NotifyToggleOn(this, notify);
    if (notify && onValueChanged) {
        auto handler = onValueChanged;
        handler(isOn);
    }
}

void Toggle::ShowGraphic() {
    // A graphic on the toggle's own element is left alone: deactivating that would switch off the
    // toggle itself.
    if (graphic != nullptr && graphic->GetElement() != nullptr && graphic->GetElement() != GetElement()) {
        graphic->GetElement()->SetActive(isOn);
    }
}

void Toggle::SetGraphic(Graphic* value) {
    graphic = value;
    ShowGraphic();
}

void Toggle::SetGroup(ToggleGroup* value) {
    if (group == value) return;
    if (group != nullptr) group->UnregisterToggle(this);
    group = value;
    if (group != nullptr) {
        group->RegisterToggle(this);
        // Joining while on turns the others off, with callbacks.
        if (isOn) group->NotifyToggleOn(this, true);
    }
}

void Toggle::OnCreate() {
    Selectable::OnCreate();
    ShowGraphic();
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!IsActiveAndEnabled() || !interactable) return;
    // A click cannot turn off the toggle that is on unless the group allows it. SetIsOn from code
    // is not held to this.
    if (isOn && group != nullptr && !group->GetAllowSwitchOff()) return;
    SetIsOn(!isOn);
}

std::string Toggle::Describe() const {
    return isOn ? "[Toggle on]" : "[Toggle off]";
}

ToggleGroup::~ToggleGroup() {
    // Keeps a toggle that outlives the group from calling into it. Set directly, since SetGroup
    // would erase from the list during the loop.
    for (Toggle* t : toggles) t->group = nullptr;
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles.begin(), toggles.end(), [](Toggle* t) { return t->GetIsOn(); });
}

std::vector<Toggle*> ToggleGroup::GetActiveToggles() const {
    std::vector<Toggle*> on;
    for (Toggle* t : toggles)
        if (t->GetIsOn()) on.push_back(t);
    return on;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    const bool allowed = allowSwitchOff;
    allowSwitchOff = true;
    // Goes over a copy, as handlers may change the membership. Toggles already off return early
    // from Set and get no callback.
    for (Toggle* t : std::vector<Toggle*>(toggles)) t->Set(false, sendCallback);
    allowSwitchOff = allowed;
}

void ToggleGroup::RegisterToggle(Toggle* toggle) {
    // Registering twice has no effect.
    if (std::find(toggles.begin(), toggles.end(), toggle) == toggles.end()) toggles.push_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
    // Leaves the toggle's own group pointer to the caller.
    std::erase(toggles, toggle);
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
    // A copy: a callback may register or remove toggles.
    for (Toggle* t : std::vector<Toggle*>(toggles)) {
        if (t != toggle && t->GetIsOn()) t->Set(false, sendCallback);
    }
}

}  // namespace engine
