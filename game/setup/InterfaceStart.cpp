#include "game/setup/InterfaceStart.h"

#include "engine/app/Application.h"
#include "engine/input/Input.h"
#include "engine/scene/Element.h"
#include "game/core/MessageBoxController.h"
#include "game/core/QuorvelApp.h"
#include "game/core/SceneNames.h"
#include "game/core/StartCoverController.h"
#include "game/match/RectTransformFlyIn.h"

namespace zelvi {

void InterfaceStart::OnCreate() {
    InterfaceScene::OnCreate();
    if (howToOverlay != nullptr) transitionHowTo = howToOverlay->GetComponent<RectTransformFlyIn>();
    ShowHowToOverlay(false);
}

void InterfaceStart::OnSceneStart() {
    QuorvelApp* app = QuorvelApp::Instance();
    ShowFeedbackHeart(app != nullptr && app->ShouldShowFeedbackHeart());
    if (app != nullptr) {
        // The cover calls back on a later frame, by which time this screen may
        // already have been left; the cover is uncovered either way.
        engine::ComponentRef<InterfaceStart> self(this);
        app->ManageStartCover([self](StartCoverController* cover) {
            if (InterfaceStart* screen = self.Get()) {
                screen->ProcessInitialRedirects(cover);
            } else if (cover != nullptr) {
                cover->Hide();
            }
        });
    }
}

void InterfaceStart::OnSceneBack() {
    // Reached only when the release closed no pop-up. A message box open on
    // the screen closes itself on the same release; that press must not
    // also end the game.
    if (engine::Element* canvas = GetMainCanvasElement()) {
        for (MessageBoxController* box : canvas->GetComponentsInChildren<MessageBoxController>()) {
            if (!box->GetElement()->IsDestroyed()) return;
        }
    }
    engine::Application::RequestQuit(0);
}

void InterfaceStart::OnSceneUpdate() {
    if (engine::Input::BackReleased()) return;
    if (engine::Input::KeyPressed(engine::Key::Enter)) {
        if (IsHowToOpen()) {
            ClickExitHowTo();
        } else {
            ClickPlay();
        }
    }
}

void InterfaceStart::ClickPlay() {
    QuorvelApp::LoadAppScene(SceneNames::MATCH_CONFIG);
}

void InterfaceStart::ClickSettings() {
    QuorvelApp::LoadAppScene(SceneNames::SETTINGS);
}

void InterfaceStart::OnClickFeedback() {
    if (QuorvelApp* app = QuorvelApp::Instance()) {
        app->LoadFeedbackScene();
    } else {
        QuorvelApp::LoadAppScene(QuorvelApp::FEEDBACK_SCENE_NAME);
    }
}

void InterfaceStart::ClickEnterHowTo() {
    howToClosing = false;
    ShowHowToOverlay(true);
    if (transitionHowTo != nullptr) transitionHowTo->BeginTransition(true);
}

void InterfaceStart::ClickExitHowTo() {
    // A closed overlay has nothing to slide out; sliding it would only flash
    // it on screen. One already on its way out keeps going: a second tap
    // would throw it back in to start again.
    if (!IsHowToOpen() || howToClosing) return;
    if (transitionHowTo == nullptr) {
        ShowHowToOverlay(false);
        return;
    }
    howToClosing = true;
    transitionHowTo->BeginTransition(false, [this] {
        howToClosing = false;
        ShowHowToOverlay(false);
    });
}

bool InterfaceStart::IsHowToOpen() const {
    return howToOverlay != nullptr && howToOverlay->IsActiveSelf();
}

void InterfaceStart::ShowHowToOverlay(bool show) {
    if (howToOverlay != nullptr) howToOverlay->SetActive(show);
}

void InterfaceStart::ShowFeedbackHeart(bool show) {
    if (feedbackHeart != nullptr) feedbackHeart->SetActive(show);
}

void InterfaceStart::ProcessInitialRedirects(StartCoverController* startCoverController) {
    if (startCoverController != nullptr) startCoverController->Hide();
}

}  // namespace zelvi
