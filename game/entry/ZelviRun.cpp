#include "game/entry/ZelviRun.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "engine/app/Application.h"
#include "engine/scene/Element.h"
#include "game/audio/SoundChooserStand.h"
#include "game/audio/ZelviAudioManager.h"
#include "game/cardeditors/EditCardScene.h"
#include "game/cardeditors/EditGroupScene.h"
#include "game/cardeditors/GroupFileReceiver.h"
#include "game/cardeditors/GroupListScene.h"
#include "game/core/InterfaceSceneServices.h"
#include "game/core/MessageBoxController.h"
#include "game/core/ZelviApp.h"
#include "game/device/QuorvelToast.h"
#include "game/entry/ZelviEntry.h"
#include "game/info/AboutScene.h"
#include "game/info/AppsScene.h"
#include "game/info/FeedbackScene.h"
#include "game/match/GameScene.h"
#include "game/setup/MatchConfigScene.h"
#include "game/setup/SettingsScene.h"
#include "game/setup/StartCoverScene.h"
#include "game/setup/StartScene.h"
#include "game/simulator/CapturePlan.h"
#include "game/simulator/ScreenshotBandScene.h"
#include "game/simulator/ZelviSimulator.h"

namespace zelvi {

const char* const FIRST_SCENE_NAME = StartScene::SCENE_NAME;

// Every screen of the game, by name. The first scene loaded is "Start".
void RegisterScenes(engine::SceneManager& scenes) {
    // Only runs with the engine's test scenes reach it.
    SoundChooserStand::Register();
    scenes.Register(StartScene::SCENE_NAME, &StartScene::Build);
    scenes.Register(SettingsScene::SCENE_NAME, &SettingsScene::Build);
    scenes.Register(MatchConfigScene::SCENE_NAME, &MatchConfigScene::Build);
    scenes.Register(GameScene::SCENE_NAME, &GameScene::Build);
    scenes.Register(AboutScene::SCENE_NAME, &AboutScene::Build);
    scenes.Register(FeedbackScene::SCENE_NAME, &FeedbackScene::Build);
    scenes.Register(AppsScene::SCENE_NAME, &AppsScene::Build);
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
    persistentRoot.AddChild("QuorvelToast")->AddComponent<QuorvelToast>();
}

namespace {

// The start screen's pictures are decoded while the program starts up, when
// it is the first screen.
void DecodeFirstPicturesAhead(const engine::AppOptions& options) {
    if (options.sceneOverride.empty() || options.sceneOverride == FIRST_SCENE_NAME)
        StartScene::DecodePicturesAhead();
}

}  // namespace

int RunGame(const engine::AppOptions& options) {
    DecodeFirstPicturesAhead(options);
    engine::Application app(options);
    RegisterScenes(app.GetSceneManager());
    app.SetPersistentBuilder(&BuildPersistentObjects);
    return app.Run(FIRST_SCENE_NAME);
}

namespace {

// A fresh folder for a capture's preference store; empty when none can be made.
std::string MakeCaptureDataFolder() {
    std::error_code error;
    std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error) return "";
    std::string pattern = (base / "zelvi-capture-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return "";
    return pattern;
}

}  // namespace

int RunCapture(engine::AppOptions options, const CapturePlan& plan) {
    // A capture starts from a fresh store and never changes the player's:
    // unless --data-dir names one, it runs on a temporary folder.
    std::string temporaryData;
    if (options.dataDir.empty()) {
        temporaryData = MakeCaptureDataFolder();
        if (temporaryData.empty()) {
            std::cerr << "zelvi: --capture: cannot make a temporary data folder\n";
            return 2;
        }
        options.dataDir = temporaryData;
    }
    const std::vector<SimulationInfo> runs = plan.MakeRuns();
    // Every run may take as long as a whole headless run would.
    options.headlessFrameLimit = static_cast<int>(std::min<long long>(
        options.headlessFrameLimit * static_cast<long long>(runs.size() + 1), 2'000'000'000LL));
    const std::uint64_t seed = options.seed.value_or(1);
    options.drawOnlyForScreenshots = true;

    QuorvelSimulator::SetCaptureSwitch(true);
    QuorvelSimulator::ResetReport();
    int code = 0;
    int failedFiles = 0;
    {
        engine::Application app(options);
        RegisterScenes(app.GetSceneManager());
        app.SetPersistentBuilder([&plan, &runs, seed](engine::Element& persistentRoot) {
            BuildPersistentObjects(persistentRoot);
            auto* simulator = persistentRoot.AddChild("Simulator")->AddComponent<ZelviSimulator>();
            simulator->bandTemplate = &BuildScreenshotBand;
            simulator->SetOutputFolder(plan.outputFolder);
            for (const std::string& label : plan.resolutions) {
                if (auto size = CapturePlan::PixelSize(label))
                    simulator->SetResolutionSize(label, size->first, size->second);
            }
            simulator->SetQuitWhenDone(true);
            simulator->SetRunSeed(seed);
            simulator->SetSimulations(runs);
        });
        code = app.Run(FIRST_SCENE_NAME);
        failedFiles = app.GetFailedBackgroundScreenshots();
    }
    QuorvelSimulator::SetCaptureSwitch(false);
    if (!temporaryData.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(temporaryData, ignored);
    }

    const QuorvelSimulator::CaptureReport& report = QuorvelSimulator::GetReport();
    const std::string where = (plan.outputFolder.empty() ? std::string(".") : plan.outputFolder) + "/" +
                              QuorvelApp::SCREENSHOTS_FOLDER;
    if (!report.failure.empty()) {
        std::cerr << "zelvi: capture " << report.failure << "\n";
        return code != 0 ? code : 1;
    }
    if (code != 0) return code;
    if (failedFiles > 0) {
        std::cerr << "zelvi: capture: " << failedFiles << " screenshots could not be written\n";
        return 1;
    }
    if (report.runsFinished != static_cast<int>(runs.size())) {
        std::cerr << "zelvi: capture ended after " << report.runsFinished << " of " << runs.size()
                  << " runs\n";
        return 1;
    }
    std::cout << "zelvi: " << report.runsFinished << " capture runs, " << report.screenshotsWritten
              << " screenshots under " << where << "\n";
    return 0;
}

}  // namespace zelvi
