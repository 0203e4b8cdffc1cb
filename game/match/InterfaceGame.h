#pragma once

#include "game/core/InterfaceScene.h"
#include "game/core/SceneNames.h"

namespace zelvi {

class MatchManager;
class OverlayScoreController;

// The game screen's controller: the back key opens the match menu, the score
// overlay comes and goes, and the final scores lead back to the start screen.
// On a keyboard 1-5 pick a choice and Enter continues the hand-over and the
// trip result.
class InterfaceGame : public InterfaceScene {
public:
    static constexpr const char* SCENE_NAME = SceneNames::GAME;

    // Set in the scene.
    MatchManager* matchManager = nullptr;
    OverlayScoreController* overlayScoreController = nullptr;

    void OnSceneUpdate() override;

    // Bound to the screen's back button.
    void ClickBack();
    void ShowScores(bool finish);
    void HideScores();
    void GoToMainMenu();

private:
    void HandleKeys();
};

}  // namespace zelvi
