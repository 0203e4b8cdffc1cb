#pragma once

#include "engine/scene/SceneManager.h"

namespace zelvi {

// The element tree of the group list: the header, the scrolling rows (stock cards first, then one per
// user group), the add and paste buttons and continue.
class GroupListScene {
public:
    static constexpr const char* SCENE_NAME = "GroupList";

    // Builds the screen under scene.GetRoot().
    static void Build(engine::Scene& scene);
};

}  // namespace zelvi
