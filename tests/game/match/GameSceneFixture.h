#pragma once

// Plays the game screen frame by frame on the virtual clock, with a real
// application object, its stock cards and rotation, and the players given.
#include <memory>
#include <string>
#include <vector>

#include "engine/random/Random.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "game/match/CardController.h"
#include "game/match/GameScene.h"
#include "game/match/MatchManager.h"
#include "game/match/MatchMotion.h"
#include "game/match/NextPlayerOverlayController.h"
#include "game/match/OverlayScoreController.h"
#include "game/match/TripResultController.h"
#include "game/model/MatchSettings.h"
#include "tests/support/HeadlessScreenFixture.h"

namespace zelvi::testing {

class GameSceneFixture : public HeadlessScreenFixture {
protected:
    engine::SceneManager* ScenesUnderTest() const override { return scenes.get(); }

    void TearDown() override {
        scenes.reset();
        appHolder.reset();
        ResetEngine();
    }

    // The app with these players and rounds, then the game screen, started.
    void StartMatch(const std::vector<std::string>& names, int rounds) {
        ResetEngine();
        engine::Random::InitState(1);
        scenes = std::make_unique<engine::SceneManager>();
        zelviApp = CreateApp();
        zelviApp->SetMatchSettings(std::make_unique<MatchSettings>(PlayersNamed(names), rounds));
        RegisterStandIns(*scenes, {"Start", "MatchConfig"});
        scenes->Register(GameScene::SCENE_NAME, &GameScene::Build);
        scenes->Load(GameScene::SCENE_NAME);
        scenes->EndOfFrame();
        Frame();
        manager = scenes->GetActiveScene().GetRoot()->GetComponentInChildren<MatchManager>(true);
        ASSERT_NE(manager, nullptr);
        Wait(0.5);
    }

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
        // The choice's mark plays before the next step comes up.
        Wait(0.6 + MatchMotion::MARK_SECONDS);
    }
    void ContinueResult() {
        ASSERT_TRUE(manager->IsShowingTripResult());
        manager->tripResultController->continueButton->Press();
        Wait(0.6);
        // The final scores as they stand once they have counted up.
        if (manager->IsMatchOver()) WaitForMotionToEnd();
    }
    void WaitForMotionToEnd() {
        ASSERT_NE(manager->matchMotion, nullptr);
        for (int i = 0; i < 600 && manager->matchMotion->IsPlaying(); ++i) Frame();
        ASSERT_FALSE(manager->matchMotion->IsPlaying());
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
    ZelviApp* zelviApp = nullptr;
    MatchManager* manager = nullptr;
};

}  // namespace zelvi::testing
