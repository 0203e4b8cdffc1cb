#pragma once

#include "engine/scene/SceneManager.h"
#include "game/core/SceneNames.h"

namespace zelvi {

// The element tree of the card editor: the header with the delete button, the question and the five
// answer fields, preview and continue, and the hidden preview overlay with the game screen's card panel.
class EditCardScene {
public:
    static constexpr const char* SCENE_NAME = SceneNames::EDIT_CARD;

    // Builds the screen under scene.GetRoot().
    static void Build(engine::Scene& scene);
};

}  // namespace zelvi
