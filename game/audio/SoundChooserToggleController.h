#pragma once

#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "game/audio/AudioElement.h"

namespace engine {
class Text;
class Toggle;
class ToggleGroup;
}  // namespace engine

namespace zelvi {

// One row of the sound chooser: a toggle, the sound's name, a lock shown
// instead of the toggle for a sound that may not be picked, and a delete
// control for the user's own sounds.
class SoundChooserToggleController : public engine::Component {
public:
    // Set in the scene.
    engine::Toggle* toggleSound = nullptr;
    engine::Text* textLabel = nullptr;
    engine::Element* lockObject = nullptr;
    engine::Element* trashBinObject = nullptr;

    AudioElementPtr ResultSound;
    std::function<void(const AudioElementPtr&)> onSoundSelectedCallback;
    std::function<void(const AudioElementPtr&)> onExternalSoundDeletedCallback;
    // Off until the row is set up (so building the list plays nothing) and
    // again once the overlay is cancelled.
    bool isEnabled = false;

    void Initialize(engine::ToggleGroup* toggleGroup, const std::string& text, bool isOn,
                    AudioElementPtr soundElement, std::function<void(const AudioElementPtr&)> onSoundSelected,
                    std::function<void(const AudioElementPtr&)> onExternalSoundDeleted);
    // The invisible row that holds the group's "on" when no visible row is.
    void InitializeHidden(engine::ToggleGroup* toggleGroup);

    void OnClickLabel();
    void OnSoundSelected();
    void OnClickLock();
    void OnValueChanged(bool newValue);
    void OnClickDelete();
    void DisableCallback() { isEnabled = false; }
};

}  // namespace zelvi
