#include "game/entry/ZelviRun.h"

#include <string>

#include "engine/app/Application.h"
#include "engine/scene/Element.h"
#include "game/audio/ZelviAudioManager.h"
#include "game/cardeditors/EditCardScene.h"
#include "game/cardeditors/EditGroupScene.h"
#include "game/cardeditors/GroupFileReceiver.h"
#include "game/cardeditors/GroupListScene.h"
#include "game/core/InterfaceSceneServices.h"
#include "game/core/MessageBoxController.h"
#include "game/core/ZelviApp.h"
#include "game/entry/ZelviEntry.h"
#include "game/match/GameScene.h"
#include "game/setup/MatchConfigScene.h"
#include "game/setup/SettingsScene.h"
#include "game/setup/StartCoverScene.h"
#include "game/setup/StartScene.h"

namespace zelvi {

const char* const FIRST_SCENE_NAME = StartScene::SCENE_NAME;

// Every screen of the game, by name. The first scene loaded is "Start".
void RegisterScenes(engine::SceneManager& scenes) {
    scenes.Register(StartScene::SCENE_NAME, &StartScene::Build);
    scenes.Register(SettingsScene::SCENE_NAME, &SettingsScene::Build);
    scenes.Register(MatchConfigScene::SCENE_NAME, &MatchConfigScene::Build);
    scenes.Register(GameScene::SCENE_NAME, &GameScene::Build);
    scenes.Register(GroupListScene::SCENE_NAME, &GroupListScene::Build);
    scenes.Register(EditGroupScene::SCENE_NAME, &EditGroupScene::Build);
    scenes.Register(EditCardScene::SCENE_NAME, &EditCardScene::Build);
}

// The objects that live for the whole run: the application object (whose
// start step runs before the first screen's) and the framework's services.
void BuildPersistentObjects(engine::Element& persistentRoot) {
    engine::Element* appElement = persistentRoot.AddChild("ZelviApp");
    ZelviApp* app = appElement->AddComponent<ZelviApp>();
    app->SetMessageBoxTemplate(MessageBoxTemplate());
    // The cover hides the start screen while it comes up and is taken away by
    // it; a run that begins on another screen (--scene) would never lose it.
    const engine::Application* running = engine::Application::Instance();
    const std::string& firstScene = running ? running->GetOptions().sceneOverride : std::string();
    if (firstScene.empty() || firstScene == FIRST_SCENE_NAME) {
        app->SetStartCover(BuildStartCover(persistentRoot));
    }
    persistentRoot.AddChild("ClickCorrector")->AddComponent<ClickCorrector>();
    persistentRoot.AddChild("GroupFileReceiver")->AddComponent<GroupFileReceiver>();
    // Created with the application object, so its start-up finds it.
    persistentRoot.AddChild("AudioManager")->AddComponent<ZelviAudioManager>();
}

int RunGame(const engine::AppOptions& options) {
    engine::Application app(options);
    RegisterScenes(app.GetSceneManager());
    app.SetPersistentBuilder(&BuildPersistentObjects);
    return app.Run(FIRST_SCENE_NAME);
}

}  // namespace zelvi
