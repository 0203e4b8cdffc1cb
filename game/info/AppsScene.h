#pragma once

#include "engine/scene/Template.h"
#include "game/core/SceneNames.h"

namespace engine {
class Scene;
}

namespace zelvi {

// Builds the app catalogue: the header with the way back and a scrolling
// list of text lines and application slots.
class AppsScene {
public:
    static constexpr const char* SCENE_NAME = SceneNames::APPS;
    static void Build(engine::Scene& scene);
    static engine::Template SlotTextTemplate();
    static engine::Template SlotAppTemplate();
};

}  // namespace zelvi
