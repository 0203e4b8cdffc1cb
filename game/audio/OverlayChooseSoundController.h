#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/FontCollection.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"
#include "game/audio/AudioElement.h"

namespace engine {
class InputField;
class ScrollRect;
class ToggleGroup;
}  // namespace engine

namespace zelvi {

class OverlayTabController;
class SoundChooserToggleController;

// The sound chooser: a modal list of sounds, each heard when tapped, on one
// or two tabs (the stock sounds, and the user's own when the application
// allows an external gallery, each with a delete control). OK reports the
// chosen sound; cancel and the back key restore the sound switch.
class OverlayChooseSoundController : public engine::Component {
public:
    static constexpr int TAB_INDEX_DEFAULT = 0;
    static constexpr int TAB_INDEX_EXTERNAL = 1;

    // Set in the scene.
    engine::Template soundToggleTemplate;
    engine::Element* soundGroup = nullptr;
    engine::ScrollRect* scrollRect = nullptr;
    engine::ToggleGroup* toggleGroup = nullptr;
    OverlayTabController* overlayTabController = nullptr;
    engine::Template addButtonTemplate;
    // Where the add row goes on the external tab (the end of the list).
    engine::Element* addButtonParent = nullptr;
    // The dimming background built with the overlay (for
    // InitializeSoundOverlay).
    engine::Element* overlayBackground = nullptr;

    // Whether to show the external tab whatever the application says (the
    // engine's test stand shows both).
    std::optional<bool> showTabsOverride;

    void InitializeSoundOverlay(
        engine::FontStyle titleFont, const std::string& titleText, AudioElementPtr currentSound,
        std::function<void(const AudioElementPtr&)> onOk,
        std::function<void(const AudioElementPtr&, const AudioElementPtr&)> onDeleteExternalSound,
        engine::Element* background);
    bool ShouldShowTabs() const;
    std::vector<AudioElementPtr> GetTabSounds(int tabIndex) const;
    void OnTabLoaded(int tabIndex);
    void OnSelectSound(const AudioElementPtr& sound);
    void OnDeleteExternalSound(const AudioElementPtr& sound);
    SoundChooserToggleController* FindToggleBySoundName(const AudioElementPtr& sound) const;
    // The desktop's stand-in for a file picker: the path typed beside the
    // add button, or a file dropped on the window while the external tab
    // shows, joins the gallery under its file name and the tab is rebuilt.
    void OnAddNewExternalSound();
    void AddExternalFile(const std::string& path);

    // Drops on the window.
    void OnUpdate() override;

    const AudioElementPtr& GetSelectedSound() const { return selectedSound; }
    const std::vector<SoundChooserToggleController*>& GetSoundToggles() const { return soundToggles; }
    SoundChooserToggleController* GetHiddenToggle() const { return hiddenToggle; }
    engine::InputField* GetPathField() const { return pathField; }

private:
    std::function<void(const AudioElementPtr&)> onOkCallback;
    std::function<void(const AudioElementPtr&, const AudioElementPtr&)> onDeleteExternalSoundCallback;
    AudioElementPtr selectedSound;
    std::vector<SoundChooserToggleController*> soundToggles;
    SoundChooserToggleController* hiddenToggle = nullptr;
    engine::Element* addRow = nullptr;
    engine::InputField* pathField = nullptr;
    bool wasSoundEnabled = true;
};

// The overlay with the game's look under parent (a canvas): returns its
// controller; the caller then calls InitializeSoundOverlay.
OverlayChooseSoundController* BuildSoundChooser(engine::Element& parent);

}  // namespace zelvi
