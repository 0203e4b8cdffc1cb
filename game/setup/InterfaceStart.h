#pragma once

#include "game/core/InterfaceScene.h"

namespace engine {
class Element;
}

namespace zelvi {

class RectTransformFlyIn;
class StartCoverController;

// The start screen, the home of the game: play, settings, the how-to-play
// overlay that slides in, the feedback heart, and the back key that leaves
// the game.
class InterfaceStart : public InterfaceScene {
public:
    // Set in the scene.
    engine::Element* howToOverlay = nullptr;
    engine::Element* feedbackHeart = nullptr;
    // The slide of howToOverlay, found on it when the screen is created.
    RectTransformFlyIn* transitionHowTo = nullptr;

    void OnCreate() override;
    void OnSceneStart() override;
    // The back key leaves the game, with the how-to overlay open or not
    // (a release that closes a pop-up or a message box does only that).
    void OnSceneBack() override;
    // Enter is the main button: it closes an open how-to overlay, else it
    // plays.
    void OnSceneUpdate() override;
    bool IsInterfaceStart() override { return true; }

    // Handlers bound in the scene.
    void ClickPlay();
    void ClickSettings();
    void ClickEnterHowTo();
    void ClickExitHowTo();
    void OnClickFeedback();

    void ShowHowToOverlay(bool show);
    void ShowFeedbackHeart(bool show);
    // The cover handed over on the first start: uncovers the screen.
    void ProcessInitialRedirects(StartCoverController* startCoverController);

    // Whether the how-to overlay is on screen (sliding included).
    bool IsHowToOpen() const;

private:
    // The overlay is sliding out.
    bool howToClosing = false;
};

}  // namespace zelvi
