#pragma once

#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "game/text/QuorvelLanguage.h"

namespace engine {
class Button;
class Element;
class Text;
class Toggle;
class ToggleGroup;
}  // namespace engine

namespace zelvi {

// One row of the language chooser: a switch, its label and a press on the
// label. Switching the row on makes its language the interface language.
class LanguageToggleController : public engine::Component {
public:
    // Set in the row template.
    engine::Toggle* toggle = nullptr;
    engine::Text* textLabel = nullptr;
    engine::Button* buttonLabel = nullptr;

    QuorvelLanguage language = QuorvelLanguage::English;
    // Runs after this row changed the language.
    std::function<void()> onChangeLanguageCallback;
    // Whether the switch may change the language; false until Initialize,
    // and again once the screen is being left.
    bool isEnabled = false;

    // Binds the switch's value change to OnValueChanged and the label's
    // press to OnClickLabel.
    void OnCreate() override;

    // Places the row under transformParent at unit scale, joins the switch
    // group, switches on when the language is the current one (before the
    // row is enabled, so this never changes the language), then sets the
    // label and the callback and enables the row.
    void Initialize(engine::Element* transformParent, engine::ToggleGroup* toggleGroup,
                    QuorvelLanguage rowLanguage, const std::string& languageLabel,
                    std::function<void()> onChangeLanguage);
    // Switched on while enabled: the interface language becomes the row's,
    // every catalogue text of the open screen is looked up again, then the
    // callback runs. Switched off: nothing (the group does that).
    void OnValueChanged(bool newValue);
    // A press on the label switches the row on.
    void OnClickLabel();
    void DisableCallback() { isEnabled = false; }
};

}  // namespace zelvi
