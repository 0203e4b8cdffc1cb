#pragma once

#include "engine/scene/Template.h"
#include "game/core/SceneNames.h"

namespace engine {
class Scene;
}

namespace zelvi {

// Builds the about screen: the header with the way back, the list of about
// blocks in a white card, and the details overlay over everything.
class AboutScene {
public:
    static constexpr const char* SCENE_NAME = SceneNames::ABOUT;
    static void Build(engine::Scene& scene);
    // One row of the list (AboutBlockController on the row).
    static engine::Template AboutBlockTemplate();
};

}  // namespace zelvi
