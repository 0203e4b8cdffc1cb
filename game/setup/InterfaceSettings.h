#pragma once

#include "game/core/InterfaceScene.h"
#include "game/core/SceneNames.h"
#include "game/text/QuorvelLanguage.h"

namespace zelvi {

class LanguageGroupController;

// The settings screen: the interface language list, the about button and
// the way back to the start screen.
class InterfaceSettings : public InterfaceScene {
public:
    static constexpr const char* ABOUT_SCENE = SceneNames::ABOUT;
    static constexpr const char* START_SCENE = SceneNames::START;

    // Set in the scene.
    LanguageGroupController* languageGroupController = nullptr;

    // Fills the language list.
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
};

}  // namespace zelvi
