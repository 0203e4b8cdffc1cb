/*
 * Creates the language rows from a template, hands each the shared toggle group and callback, and
 * keeps their controllers so that all can be silenced when the screen is left.
 */
#include "game/core/LanguageGroupController.h"

#include "engine/platform/Log.h"
#include "engine/scene/Element.h"
#include "game/core/LanguageToggleController.h"
#include "game/core/QuorvelApp.h"
#include "game/text/TextProvider.h"

namespace zelvi {

void LanguageGroupController::FillLanguageList(std::function<void()> onChangeLanguage) {
    engine::Element* parent = GetElement();
    if (parent == nullptr) return;
    for (const auto& [code, language] : QuorvelApp::GetAvailableLanguages()) {
        engine::Element* row = engine::Instantiate(languageToggleTemplate, *parent);
        LanguageToggleController* controller =
            row != nullptr ? row->GetComponentInChildren<LanguageToggleController>(true) : nullptr;
        if (controller == nullptr) {
            engine::LogError("LanguageGroupController: the row template made no language row for " + code);
            // Without a controller the row would stay in the list as a dead entry, so it is
            // removed and the next language is tried.
            if (row != nullptr) row->Destroy();
            continue;
        }
        controller->Initialize(parent, toggleGroup, language, GetLanguageLabel(language), onChangeLanguage);
        // Rows are appended without clearing earlier ones, so a second fill would add every
        // language again.
        toggleControllers.push_back(controller);
    }
}

void LanguageGroupController::OnBeforeLoadScene() {
    for (LanguageToggleController* controller : toggleControllers) controller->DisableCallback();
}

std::string LanguageGroupController::GetLanguageLabel(QuorvelLanguage language) {
    // Being virtual, this lets a subclass label the rows differently without touching the fill.
    return TextProvider::GetLanguageName(language);
}

}  // namespace zelvi
