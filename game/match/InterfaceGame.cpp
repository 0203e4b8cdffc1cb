/*
 * Turns keyboard input into actions on the match and opens and closes the score overlay. Each
 * update handles the back key first, then lets the other keys act on one layer, tried in order:
 * menu, playing motion, scores, then the hand-over, trip result or card. The manager and overlay
 * pointers are set by the scene builder and checked before use.
 */
#include "game/match/InterfaceGame.h"

#include "engine/input/Input.h"
#include "engine/scene/Element.h"
#include "engine/ui/Button.h"
#include "game/core/QuorvelApp.h"
#include "game/core/SceneNames.h"
#include "game/match/CardController.h"
#include "game/match/MatchManager.h"
#include "game/match/MatchMotion.h"
#include "game/match/OverlayScoreController.h"

namespace zelvi {

void InterfaceGame::OnSceneUpdate() {
    // Unlike the keys in HandleKeys, back is not held off by an open menu, a motion or the scores.
    if (engine::Input::BackReleased() && matchManager) matchManager->OnClickMenu();
    HandleKeys();
}

void InterfaceGame::HandleKeys() {
    if (!matchManager) return;
    // Keys act on what the player sees: nothing under the menu or the scores.
    if (matchManager->IsShowingMenu()) return;
    // A key, like a tap, first finishes the motion that plays.
    MatchMotion* motion = matchManager->matchMotion;
    if (motion && motion->IsPlaying() &&
        (engine::Input::KeyPressed(engine::Key::Enter) || engine::Input::DigitPressed() >= 0)) {
        // The key is used up here, so the same press cannot also answer the card. Digit 0 ends a
        // motion too, though it picks no choice.
        motion->FinishAll();
        return;
    }
    if (matchManager->IsShowingOverlayScoreController()) {
        if (engine::Input::KeyPressed(engine::Key::Enter) && overlayScoreController)
            overlayScoreController->OnOk();
        // Returns even without Enter, so a digit cannot answer the card beneath the scores.
        return;
    }
    if (engine::Input::KeyPressed(engine::Key::Enter)) {
        if (matchManager->IsShowingNextPlayerOverlay())
            matchManager->OnClickNextPlayerOverlay();
        else if (matchManager->IsShowingTripResult())
            matchManager->OnClickTripResults();
    }
    const int digit = engine::Input::DigitPressed();
    CardController* card = matchManager->cardController;
    // The card panel stays shown under the hand-over between two guesses, so the overlay needs its
    // own test. Digit 3 presses the button at index 2.
    if (digit >= 1 && digit <= 5 && card && matchManager->IsShowingCardPanel() &&
        !matchManager->IsShowingNextPlayerOverlay()) {
        const std::size_t index = static_cast<std::size_t>(digit - 1);
        // Pressing the button (not calling the manager) leaves dead buttons dead.
        if (index < card->choiceButtons.size() && card->choiceButtons[index])
            card->choiceButtons[index]->Press();
    }
}

void InterfaceGame::ClickBack() {
    if (matchManager) matchManager->OnClickMenu();
}

void InterfaceGame::ShowScores(bool finish) {
    if (!overlayScoreController || !matchManager) return;
    // While this element is active the manager keeps restarting its click guard, so a tap just
    // after closing is ignored. The finish flag is captured to decide whether closing leaves the
    // match or returns to it.
    overlayScoreController->GetElement()->SetActive(true);
    overlayScoreController->InitializeScores(matchManager->GetMatch(), finish, [this, finish] {
        if (finish)
            GoToMainMenu();
        else
            HideScores();
    });
}

void InterfaceGame::HideScores() {
    if (overlayScoreController) overlayScoreController->GetElement()->SetActive(false);
}

void InterfaceGame::GoToMainMenu() {
    QuorvelApp::LoadAppScene(SceneNames::START);
}

}  // namespace zelvi
