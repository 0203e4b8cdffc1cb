#pragma once

namespace engine {
class Element;
class SceneManager;
}  // namespace engine

namespace zelvi {

// Registers every screen of the game by its scene name.
void RegisterScenes(engine::SceneManager& scenes);

// Builds the objects that live for the whole run under the persistent root:
// the application object (whose start step runs before the first screen's)
// and the framework's services. The Application runs it together with the
// first scene.
void BuildPersistentObjects(engine::Element& persistentRoot);

// The scene the game starts on.
extern const char* const FIRST_SCENE_NAME;

}  // namespace zelvi
