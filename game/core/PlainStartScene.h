#pragma once

#include "engine/scene/SceneManager.h"

namespace zelvi {

// A start screen with nothing but the game's name on the game's colour,
// whose back key quits. It stands in until the real start screen exists.
class PlainStartScene {
public:
    static constexpr const char* SCENE_NAME = "Start";
    static constexpr const char* APP_COLOR = "BF263C";

    // Builds the screen under scene.GetRoot().
    static void Build(engine::Scene& scene);
};

}  // namespace zelvi
