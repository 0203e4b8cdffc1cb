#pragma once

#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "game/core/SceneNames.h"

namespace zelvi {

// Builds the settings screen: a header in the game's colour with the way
// back, the language list on a card, and the about button.
class SettingsScene {
public:
    static constexpr const char* SCENE_NAME = SceneNames::SETTINGS;

    static void Build(engine::Scene& scene);

    // One row of the language list: the label (with a press on it) and a
    // round mark that is filled while the row's switch is on.
    static engine::Template LanguageRowTemplate();
};

}  // namespace zelvi
