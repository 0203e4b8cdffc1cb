#pragma once

// Runs the start and settings screens frame by frame on the virtual clock,
// with the game's application object, its repository and its texts.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/app/Application.h"
#include "engine/input/Input.h"
#include "engine/platform/FakePlatform.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/ZelviApp.h"
#include "game/setup/SettingsScene.h"
#include "game/setup/StartScene.h"

namespace zelvi::testing {

// Marks the screens the start and settings screens lead to.
class SceneMarker : public engine::Component {};

class StartScreenFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::ResetForTesting();
        engine::Input::ResetForTesting();
        engine::PreferenceStore::Instance().ResetForTesting();
        fake->systemLocale = "en_US";
        fake->SetScreenWidth(1080);
    }
    void TearDown() override {
        Close();
        engine::Input::ResetForTesting();
        engine::PreferenceStore::Instance().ResetForTesting();
        engine::Time::ResetForTesting();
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
        appHolder = ZelviApp::CreateForTesting();
        app = ZelviApp::Instance();
        ASSERT_NE(app, nullptr);
        for (const char* name : {"MatchConfig", "About"}) {
            scenes->Register(
                name, [](engine::Scene& s) { s.GetRoot()->AddChild("Marker")->AddComponent<SceneMarker>(); });
        }
        scenes->Register(StartScene::SCENE_NAME, &StartScene::Build);
        scenes->Register(SettingsScene::SCENE_NAME, &SettingsScene::Build);
        scenes->Load(sceneName);
        scenes->EndOfFrame();
        Frame();
    }

    // One frame of dt seconds; input is injected where the frame loop routes it.
    void Frame(double dt = 1.0 / 60.0, const std::function<void()>& input = {}) {
        engine::Input::BeginFrame();
        if (input) input();
        engine::Time::AdvanceVirtual(dt);
        scenes->RunFrame();
    }
    void Wait(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60.0) Frame();
    }
    // The back key released `times` times within one frame.
    void Back(int times = 1) {
        Frame(1.0 / 60.0, [times] {
            for (int i = 0; i < times; ++i) {
                engine::Input::KeyDown({engine::Key::Back});
                engine::Input::KeyUp(engine::Key::Back);
            }
        });
    }
    void Key(engine::Key key) {
        Frame(1.0 / 60.0, [key] { engine::Input::KeyDown({key}); });
    }
    // A tap on the centre of an element, as a finger does it.
    void Tap(engine::Element* element) {
        ASSERT_NE(element, nullptr);
        TapAt(element->GetRectTransform().GetWorldRect().Center());
    }
    void TapAt(engine::Vec2 at) {
        Frame(1.0 / 60.0, [at] {
            engine::Input::SetPointerIsTouch(1, true);
            engine::Input::PointerDown(at, 1);
            engine::Input::PointerUp(at, 1);
        });
    }

    // The screen and the application object go; the next Open starts afresh.
    void Close() {
        if (scenes) scenes->UnloadAll();
        ownScenes.reset();
        scenes = nullptr;
        appHolder.reset();
    }

    engine::Element* Find(const std::string& name) const { return scenes->GetActiveScene().Find(name); }
    template <typename T>
    T* FindComponent() const {
        return scenes->GetActiveScene().GetRoot()->GetComponentInChildren<T>(true);
    }
    std::string TextOf(const std::string& name) const {
        engine::Element* element = Find(name);
        auto* text = element ? element->GetComponent<engine::Text>() : nullptr;
        return text ? text->GetText() : std::string("<none>");
    }
    std::string ActiveScene() const { return scenes->GetActiveSceneName(); }

    engine::ScopedFakePlatform fake;
    // With an application (made by the test before Open), its scene manager
    // runs the screens and its quit can be observed; else a manager of our own.
    std::unique_ptr<engine::Application> application;
    std::unique_ptr<engine::SceneManager> ownScenes;
    engine::SceneManager* scenes = nullptr;
    std::unique_ptr<engine::Element> appHolder;
    ZelviApp* app = nullptr;
};

}  // namespace zelvi::testing
