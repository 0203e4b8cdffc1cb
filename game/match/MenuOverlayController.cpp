/*
 * Shows and hides the menu over the match and leads from it to other scenes.
 */
#include "game/match/MenuOverlayController.h"

#include "engine/input/Input.h"
#include "engine/scene/Element.h"
#include "engine/time/Time.h"
#include "game/core/QuorvelApp.h"
#include "game/core/SceneNames.h"

namespace zelvi {

void MenuOverlayController::Show(bool show) {
    // Only a real opening stamps the frame; showing a visible menu again keeps the old stamp.
    if (show && !IsVisible()) shownInFrame = engine::Time::FrameCount();
    GetElement()->SetActive(show);
}

bool MenuOverlayController::IsVisible() const {
    return GetElement()->IsActiveInHierarchy();
}

void MenuOverlayController::ClickBack() {
    Show(false);
}

void MenuOverlayController::ClickHome() {
    QuorvelApp::LoadAppScene(SceneNames::START);
}

void MenuOverlayController::ClickRestart() {
    QuorvelApp::LoadAppScene(SceneNames::MATCH_CONFIG);
}

void MenuOverlayController::OnUpdate() {
    // A back release in the opening frame is ignored, so one press cannot open and close the menu.
    if (engine::Input::BackReleased() && shownInFrame != engine::Time::FrameCount()) Show(false);
}

}  // namespace zelvi
