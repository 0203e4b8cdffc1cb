#include <iostream>
#include <string>

#include "engine/app/Application.h"
#include "game/core/PlainStartScene.h"
#include "game/core/ZelviApp.h"
#include "game/core/ZelviEntry.h"

namespace zelvi {

namespace {

// Every screen of the game, by name. The first scene loaded is "Start".
void RegisterScenes(engine::SceneManager& scenes) {
    scenes.Register(PlainStartScene::SCENE_NAME, &PlainStartScene::Build);
}

// The application object lives on an element of the persistent tree, made
// together with the first scene, so that its start step (the start-up
// sequence) runs before the first screen's.
void CreateApplicationObject(engine::Element& persistentRoot) {
    persistentRoot.AddChild("App")->AddComponent<ZelviApp>();
}

}  // namespace

int RunGame(int argc, char** argv) {
    engine::AppOptions options;
    std::string error;
    if (!engine::ParseCommandLine(argc, argv, options, error)) {
        std::cerr << "zelvi: " << error << "\n";
        return 2;
    }
    engine::Application app(options);
    RegisterScenes(app.GetSceneManager());
    app.SetPersistentBuilder(&CreateApplicationObject);
    return app.Run(PlainStartScene::SCENE_NAME);
}

}  // namespace zelvi
