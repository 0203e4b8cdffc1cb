/*
 * Ties one row's switch and label to the language of the interface. Both ways of choosing the row
 * meet in the switch: a press on the label only switches it on, and the switch's value change then
 * does the work. That work runs in a fixed order, first the language, then the texts on the
 * screen, then the row's callback, so the callback already finds the new language in place.
 */
#include "game/core/LanguageToggleController.h"

#include "engine/scene/Element.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/core/QuorvelApp.h"
#include "game/text/QuorvelLanguageTools.h"
#include "game/text/TextProvider.h"

namespace zelvi {

namespace {

// The root of the tree the row lives in: the open screen.
engine::Element* ScreenRoot(engine::Element* element) {
    while (element != nullptr && element->GetParent() != nullptr) element = element->GetParent();
    return element;
}

}  // namespace

void LanguageToggleController::OnCreate() {
    if (toggle != nullptr) toggle->onValueChanged = [this](bool value) { OnValueChanged(value); };
    if (buttonLabel != nullptr) buttonLabel->onClick = [this] { OnClickLabel(); };
}

void LanguageToggleController::Initialize(engine::Element* transformParent, engine::ToggleGroup* toggleGroup,
                                          QuorvelLanguage rowLanguage, const std::string& languageLabel,
                                          std::function<void()> onChangeLanguage) {
    engine::Element* row = GetElement();
    if (row != nullptr && transformParent != nullptr && row->GetParent() != transformParent) {
        row->SetParent(transformParent);
    }
    if (row != nullptr) row->GetRectTransform().SetScale(1.0f);

    language = rowLanguage;
    if (toggle != nullptr) {
        toggle->SetGroup(toggleGroup);
        toggle->SetIsOn(language == TextProvider::GetCurrentLanguage());
    }

    if (textLabel != nullptr) textLabel->SetText(languageLabel);
    onChangeLanguageCallback = std::move(onChangeLanguage);
    isEnabled = true;
}

void LanguageToggleController::OnValueChanged(bool newValue) {
    // Choosing another row of a group changes two switches, one off and one on. Only the row that
    // goes on passes this test, so the language is set once per choice.
    if (!isEnabled || !newValue) return;
    if (QuorvelApp* app = QuorvelApp::Instance()) {
        app->SetLanguage(language);
    } else {
        TextProvider::SetLanguageWithoutApp(language);
    }
    // Hidden panels of the screen get the new language too, so that they
    // are right when they are shown.
    if (engine::Element* root = ScreenRoot(GetElement())) {
        // Comes after the language is set, because the texts are looked up in the language current
        // at this moment.
        QuorvelLanguageTools::ReloadSceneTexts(root->GetComponentsInChildren<TextProvider>(true));
    }
    if (onChangeLanguageCallback) onChangeLanguageCallback();
}

void LanguageToggleController::OnClickLabel() {
    if (toggle != nullptr) toggle->SetIsOn(true);
}

}  // namespace zelvi
