#pragma once

#include <string>

#include "engine/scene/SceneManager.h"

namespace engine {

// Two small scenes that exercise the engine on its own, for scripted runs
// (`--scene EngineTest`): a counter button, an input field echoed into a
// label, a timed task, an element that removes itself, a drag area, key
// echo, a toggle, a slider, and a second scene reached by a button. The back
// key returns from the second scene and quits from the first.
//
// A program can add test stands of its own: each is a scene registered with
// the test scenes and reached by a button on the second scene (named
// buttonName, captioned caption).
class EngineTestScene {
public:
    static constexpr const char* SCENE_NAME = "EngineTest";
    static constexpr const char* SECOND_SCENE_NAME = "EngineTest2";
    static void Register(SceneManager& scenes);
    static void AddStand(const std::string& buttonName, const std::string& caption,
                         const std::string& sceneName, SceneBuilder builder);
};

}  // namespace engine
