#pragma once

#include "engine/scene/SceneManager.h"
#include "game/core/SceneNames.h"

namespace zelvi {

// The element tree of the group list: the header, the scrolling rows (stock cards first, then one per
// user group), the add and paste buttons and continue.
class GroupListScene {
public:
    static constexpr const char* SCENE_NAME = SceneNames::GROUP_LIST;

    // Builds the screen under scene.GetRoot().
    static void Build(engine::Scene& scene);
};

}  // namespace zelvi
