/*
 * Fills one row of the sound chooser and turns presses on its label, lock, toggle and delete
 * control into two callbacks that carry the row's sound. A row starts muted through isEnabled;
 * Initialize sets the toggle first and unmutes afterwards, while InitializeHidden stores no
 * callback and leaves the flag as it is.
 */
#include "game/audio/SoundChooserToggleController.h"

#include "engine/scene/Element.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace zelvi {

void SoundChooserToggleController::Initialize(
    engine::ToggleGroup* toggleGroup, const std::string& text, bool isOn, AudioElementPtr soundElement,
    std::function<void(const AudioElementPtr&)> onSoundSelected,
    std::function<void(const AudioElementPtr&)> onExternalSoundDeleted) {
    GetRectTransform().SetScale(1.0f);
    if (toggleSound != nullptr) {
        toggleSound->SetGroup(toggleGroup);
        toggleSound->SetIsOnWithoutNotify(isOn);
        // The toggle was set without notifying, so the group is told by hand which of its toggles
        // is on.
        if (isOn && toggleGroup != nullptr) toggleGroup->NotifyToggleOn(toggleSound, false);
    }
    if (textLabel != nullptr) textLabel->SetText(text);
    ResultSound = std::move(soundElement);
    onSoundSelectedCallback = std::move(onSoundSelected);
    onExternalSoundDeletedCallback = std::move(onExternalSoundDeleted);
    isEnabled = true;
    // A null sound counts as unavailable. The lock and the toggle take opposite states, so one of
    // them shows and the other does not.
    const bool available = ResultSound && ResultSound->IsAvailable();
    if (lockObject != nullptr) lockObject->SetActive(!available);
    if (toggleSound != nullptr) toggleSound->GetElement()->SetActive(available);
    if (trashBinObject != nullptr)
        trashBinObject->SetActive(ResultSound && ResultSound->IsLoadTypeDynamicExternal());
}

void SoundChooserToggleController::InitializeHidden(engine::ToggleGroup* toggleGroup) {
    // Scale zero makes the row invisible but leaves its element active, with its toggle still in
    // the group.
    GetRectTransform().SetScale(0.0f);
    if (toggleSound != nullptr) {
        toggleSound->SetGroup(toggleGroup);
        toggleSound->SetIsOnWithoutNotify(true);
        if (toggleGroup != nullptr) toggleGroup->NotifyToggleOn(toggleSound, false);
    }
    if (textLabel != nullptr) textLabel->SetText("");
    if (lockObject != nullptr) lockObject->SetActive(false);
    if (trashBinObject != nullptr) trashBinObject->SetActive(false);
}

void SoundChooserToggleController::OnClickLabel() {
    if (toggleSound == nullptr) return;
    if (!toggleSound->GetIsOn())
        toggleSound->SetIsOn(true);  // selects through OnValueChanged
    else
        OnSoundSelected();  // plays it again
}

void SoundChooserToggleController::OnSoundSelected() {
    if (isEnabled && onSoundSelectedCallback) onSoundSelectedCallback(ResultSound);
}

void SoundChooserToggleController::OnClickLock() {
    if (isEnabled && onSoundSelectedCallback) onSoundSelectedCallback(ResultSound);
}

void SoundChooserToggleController::OnValueChanged(bool newValue) {
    // Turning off is ignored, so when the choice moves between rows only the newly chosen one
    // reports.
    if (newValue && isEnabled && onSoundSelectedCallback) onSoundSelectedCallback(ResultSound);
}

void SoundChooserToggleController::OnClickDelete() {
    if (onExternalSoundDeletedCallback) onExternalSoundDeletedCallback(ResultSound);
}

}  // namespace zelvi
