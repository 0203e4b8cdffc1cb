#pragma once

#include "engine/scene/SceneManager.h"
#include "game/core/SceneNames.h"

namespace zelvi {

// Builds the start screen: the game's name on its colour, the play button,
// the how-to-play button and its slide-up sheet, the settings gear and the
// feedback heart.
class StartScene {
public:
    static constexpr const char* SCENE_NAME = SceneNames::START;

    static void Build(engine::Scene& scene);
    // Starts decoding the screen's pictures and icons on a worker thread,
    // the largest first, so a Build that follows finds them made.
    static void DecodePicturesAhead();
};

}  // namespace zelvi
