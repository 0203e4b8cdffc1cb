#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Template.h"
#include "game/text/QuorvelLanguage.h"

namespace engine {
class ToggleGroup;
}

namespace zelvi {

class LanguageToggleController;

// The list of interface languages on the settings screen: one switch per
// available language, exactly one on. The rows are labelled by
// GetLanguageLabel (the native name here).
class LanguageGroupController : public engine::Component {
public:
    // Set in the scene.
    engine::ToggleGroup* toggleGroup = nullptr;
    // Builds a row carrying a LanguageToggleController (on the row's root
    // element or below it).
    engine::Template languageToggleTemplate;

    // The rows in list order.
    std::vector<LanguageToggleController*> toggleControllers;

    // One row per available language, in the application's order, each
    // running onChangeLanguage after it changed the language. A template
    // that makes no row controller is logged and the row left out.
    void FillLanguageList(std::function<void()> onChangeLanguage);
    // The screen is being left: no row changes the language from now on.
    void OnBeforeLoadScene();

    virtual std::string GetLanguageLabel(QuorvelLanguage language);
};

}  // namespace zelvi
