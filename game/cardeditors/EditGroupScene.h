#pragma once

#include "engine/scene/SceneManager.h"
#include "game/core/SceneNames.h"

namespace zelvi {

// The element tree of the group editor: the header with the delete button, the title field, the
// scrolling card rows, the add and copy buttons and continue.
class EditGroupScene {
public:
    static constexpr const char* SCENE_NAME = SceneNames::EDIT_GROUP;

    // Builds the screen under scene.GetRoot().
    static void Build(engine::Scene& scene);
};

}  // namespace zelvi
