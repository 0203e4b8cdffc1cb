#pragma once

#include "engine/scene/SceneManager.h"

namespace zelvi {

// A test stand for the sound chooser, reached from the engine's test scenes
// (no screen of the game opens the chooser): it shows the current sound and
// opens the chooser on it, with the tab of the user's own sounds.
class SoundChooserStand {
public:
    static constexpr const char* SCENE_NAME = "SoundChooserStand";
    static void Build(engine::Scene& scene);
    // Adds the stand to the engine's test scenes.
    static void Register();
};

}  // namespace zelvi
