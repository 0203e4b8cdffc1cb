/*
 * Writes the sound switch and language choices straight through to the running application, and
 * does without either application object, the switch or the language list when one is null.
 */
#include "game/setup/InterfaceSettings.h"

#include "engine/input/Input.h"
#include "engine/ui/Toggle.h"
#include "game/core/LanguageGroupController.h"
#include "game/core/QuorvelApp.h"
#include "game/core/ZelviApp.h"

namespace zelvi {

void InterfaceSettings::OnSceneStart() {
    if (soundToggle != nullptr) {
        QuorvelApp* app = QuorvelApp::Instance();
        // Shown without notifying, so opening the screen does not write the setting back; with no
        // application the switch simply shows on.
        soundToggle->SetIsOnWithoutNotify(app == nullptr || app->GetSoundEnabled());
        soundToggle->onValueChanged = [this](bool on) { OnSoundToggled(on); };
    }
    if (languageGroupController != nullptr) {
        languageGroupController->FillLanguageList([this] { OnChangeLanguage(); });
    }
}

void InterfaceSettings::OnSceneUpdate() {
    if (engine::Input::BackReleased()) ClickBack();
}

void InterfaceSettings::ClickBack() {
    if (languageGroupController != nullptr) languageGroupController->OnBeforeLoadScene();
    QuorvelApp::LoadAppScene(START_SCENE);
}

void InterfaceSettings::ClickAbout() {
    if (languageGroupController != nullptr) languageGroupController->OnBeforeLoadScene();
    QuorvelApp::LoadAppScene(ABOUT_SCENE);
}

void InterfaceSettings::OnChangeLanguage() {
    if (ZelviApp* app = ZelviApp::Instance()) app->InitializeRepository();
}

void InterfaceSettings::OnSoundToggled(bool on) {
    if (QuorvelApp* app = QuorvelApp::Instance()) app->SetSoundEnabled(on);
}

void InterfaceSettings::ChangeLanguage(QuorvelLanguage language) {
    // The language goes first, because OnChangeLanguage initializes the repository again and the
    // stock cards have to follow the new language.
    if (QuorvelApp* app = QuorvelApp::Instance()) app->SetLanguage(language);
    OnChangeLanguage();
}

}  // namespace zelvi
