#pragma once

// Plays the game screen frame by frame on the virtual clock, with a real
// application object, its stock cards and rotation, and the players given.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/random/Random.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/ZelviApp.h"
#include "game/match/CardController.h"
#include "game/match/GameScene.h"
#include "game/match/MatchManager.h"
#include "game/match/NextPlayerOverlayController.h"
#include "game/match/OverlayScoreController.h"
#include "game/match/TripResultController.h"
#include "game/model/Colors.h"
#include "game/model/MatchSettings.h"

namespace zelvi::testing {

// Marks the scenes the game screen may leave for.
class SceneMarker : public engine::Component {};

class GameSceneFixture : public ::testing::Test {
protected:
    void TearDown() override {
        scenes.reset();
        app.reset();
        engine::Input::ResetForTesting();
        engine::PreferenceStore::Instance().ResetForTesting();
        engine::Time::ResetForTesting();
    }

    // The app with these players and rounds, then the game screen, started.
    void StartMatch(const std::vector<std::string>& names, int rounds) {
        engine::Time::ResetForTesting();
        engine::Input::ResetForTesting();
        engine::PreferenceStore::Instance().ResetForTesting();
        engine::Random::InitState(1);
        scenes = std::make_unique<engine::SceneManager>();
        app = ZelviApp::CreateForTesting();
        zelviApp = app->GetComponent<ZelviApp>();
        std::vector<Player> players;
        for (std::size_t i = 0; i < names.size(); ++i)
            players.emplace_back(names[i], Colors::GetPlayerColors()[i % Colors::GetPlayerColors().size()]);
        zelviApp->SetMatchSettings(std::make_unique<MatchSettings>(std::move(players), rounds));
        for (const char* name : {"Start", "MatchConfig"})
            scenes->Register(
                name, [](engine::Scene& s) { s.GetRoot()->AddChild("Marker")->AddComponent<SceneMarker>(); });
        scenes->Register(GameScene::SCENE_NAME, &GameScene::Build);
        scenes->Load(GameScene::SCENE_NAME);
        scenes->EndOfFrame();
        Frame();
        manager = scenes->GetActiveScene().GetRoot()->GetComponentInChildren<MatchManager>(true);
        ASSERT_NE(manager, nullptr);
        Wait(0.5);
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
        const engine::Vec2 at = element->GetRectTransform().GetWorldRect().Center();
        Frame(1.0 / 60.0, [at] {
            engine::Input::SetPointerIsTouch(1, true);
            engine::Input::PointerDown(at, 1);
            engine::Input::PointerUp(at, 1);
        });
    }

    engine::Element* Find(const std::string& path) const { return scenes->GetActiveScene().Find(path); }
    std::string TextOf(engine::Text* text) const { return text ? text->GetText() : std::string("<none>"); }
    std::string HeaderText() const { return TextOf(manager->headerText); }
    std::string OverlayTitle() const { return TextOf(manager->nextPlayerOverlayController->title); }
    std::string OverlayDescription() const {
        return TextOf(manager->nextPlayerOverlayController->description);
    }
    std::string Progress() const { return TextOf(manager->cardController->textRound); }
    std::string ActiveScene() const { return scenes->GetActiveSceneName(); }

    // The steps of the turn loop as a player meets them; each waits long
    // enough for the loop to look and for the next step to take clicks.
    void ContinueHandOver() {
        ASSERT_TRUE(manager->IsShowingNextPlayerOverlay());
        manager->nextPlayerOverlayController->GetElement()->GetComponent<engine::Button>()->Press();
        Wait(0.6);
    }
    void Choose(int index) {
        ASSERT_TRUE(manager->IsShowingCardPanel());
        ASSERT_FALSE(manager->IsShowingNextPlayerOverlay());
        manager->cardController->choiceButtons.at(static_cast<std::size_t>(index))->Press();
        Wait(0.6);
    }
    void ContinueResult() {
        ASSERT_TRUE(manager->IsShowingTripResult());
        manager->tripResultController->continueButton->Press();
        Wait(0.6);
    }
    // A whole trip: the trip player answers, then each guesser in turn.
    void PlayTrip(int answer, const std::vector<int>& guesses) {
        ContinueHandOver();
        Choose(answer);
        for (int g : guesses) {
            ContinueHandOver();
            Choose(g);
        }
    }

    std::unique_ptr<engine::SceneManager> scenes;
    std::unique_ptr<engine::Element> app;
    ZelviApp* zelviApp = nullptr;
    MatchManager* manager = nullptr;
};

}  // namespace zelvi::testing
