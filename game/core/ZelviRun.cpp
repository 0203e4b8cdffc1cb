#include <iostream>
#include <string>

#include "engine/app/Application.h"
#include "game/core/PlainStartScene.h"
#include "game/core/ZelviEntry.h"

namespace zelvi {

namespace {

// Every screen of the game, by name. The first scene loaded is "Start".
void RegisterScenes(engine::SceneManager& scenes) {
    scenes.Register(PlainStartScene::SCENE_NAME, &PlainStartScene::Build);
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
    return app.Run(PlainStartScene::SCENE_NAME);
}

}  // namespace zelvi
