#pragma once

#include "game/core/InterfaceScene.h"
#include "game/core/SceneNames.h"
#include "game/text/QuorvelLanguage.h"

namespace engine {
class Toggle;
}

namespace zelvi {

class LanguageGroupController;

// The settings screen: the sound switch, the interface language list, the
// about button and the way back to the start screen.
class InterfaceSettings : public InterfaceScene {
public:
    static constexpr const char* ABOUT_SCENE = SceneNames::ABOUT;
    static constexpr const char* START_SCENE = SceneNames::START;

    // Set in the scene.
    LanguageGroupController* languageGroupController = nullptr;
    // The sound switch, bound to the application's sound setting.
    engine::Toggle* soundToggle = nullptr;

    // Fills the language list and shows the sound setting.
    void OnSceneStart() override;
    // The back key goes back, like the back button.
    void OnSceneUpdate() override;

    // Handlers bound in the scene. Both switch the language rows off before
    // the screen changes, so the change cannot also change the language.
    void ClickBack();
    void ClickAbout();

    // A row changed the language: the stock cards follow it at once.
    void OnChangeLanguage();
    void ChangeLanguage(QuorvelLanguage language);
    // The switch was flipped: the setting is written at once.
    void OnSoundToggled(bool on);
};

}  // namespace zelvi
