#pragma once

// Runs the start and settings screens frame by frame on the virtual clock,
// with the game's application object, its repository and its texts.
#include <functional>
#include <memory>
#include <string>

#include "engine/app/Application.h"
#include "engine/platform/FakePlatform.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/ZelviApp.h"
#include "game/setup/SettingsScene.h"
#include "game/setup/StartScene.h"
#include "tests/support/HeadlessScreenFixture.h"

namespace zelvi::testing {

class StartScreenFixture : public HeadlessScreenFixture {
protected:
    engine::SceneManager* ScenesUnderTest() const override { return scenes; }

    void SetUp() override {
        ResetEngine();
        fake->systemLocale = "en_US";
        fake->SetScreenWidth(1080);
    }
    void TearDown() override {
        Close();
        ResetEngine();
    }

    // The application object (with the store as the test left it), then the
    // screen, loaded and started. Screens it leads to are plain markers.
    void Open(const std::string& sceneName) {
        if (application) {
            scenes = &application->GetSceneManager();
        } else {
            ownScenes = std::make_unique<engine::SceneManager>();
            scenes = ownScenes.get();
        }
        app = CreateApp();
        ASSERT_NE(app, nullptr);
        RegisterStandIns(*scenes, {"MatchConfig", "About"});
        scenes->Register(StartScene::SCENE_NAME, &StartScene::Build);
        scenes->Register(SettingsScene::SCENE_NAME, &SettingsScene::Build);
        scenes->Load(sceneName);
        scenes->EndOfFrame();
        Frame();
    }

    // The screen and the application object go; the next Open starts afresh.
    void Close() {
        if (scenes) scenes->UnloadAll();
        ownScenes.reset();
        scenes = nullptr;
        appHolder.reset();
    }

    template <typename T>
    T* FindComponent() const {
        return scenes->GetActiveScene().GetRoot()->GetComponentInChildren<T>(true);
    }
    using HeadlessScreenFixture::TextOf;
    std::string TextOf(const std::string& name) const {
        engine::Element* element = Find(name);
        auto* text = element ? element->GetComponent<engine::Text>() : nullptr;
        return text ? text->GetText() : std::string("<none>");
    }

    engine::ScopedFakePlatform fake;
    // With an application (made by the test before Open), its scene manager
    // runs the screens and its quit can be observed; else a manager of our own.
    std::unique_ptr<engine::Application> application;
    std::unique_ptr<engine::SceneManager> ownScenes;
    engine::SceneManager* scenes = nullptr;
    ZelviApp* app = nullptr;
};

}  // namespace zelvi::testing
