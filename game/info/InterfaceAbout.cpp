/*
 * Starts the about list once its viewport fills the parent, and routes the back key either to the
 * open details overlay or out of the screen.
 */
#include "game/info/InterfaceAbout.h"

#include "engine/input/Input.h"
#include "engine/scene/Element.h"
#include "game/core/QuorvelApp.h"
#include "game/info/AboutBlockManager.h"

namespace zelvi {

void InterfaceAbout::OnSceneStart() {
    if (viewport != nullptr) {
        engine::RectTransform& rt = viewport->GetRectTransform();
        rt.SetAnchors({0, 0}, {1, 1});
        rt.SetPivot({0, 1});
        rt.SetOffsets({0, 0}, {0, 0});
    }
    if (aboutBlockManager != nullptr) aboutBlockManager->InitializeBlocks();
}

void InterfaceAbout::OnSceneUpdate() {
    if (!engine::Input::BackReleased()) return;
    // The overlay is tested first, so one press closes the details and a second one leaves.
    if (aboutBlockManager != nullptr && aboutBlockManager->IsShowingDetailsOverlay()) {
        aboutBlockManager->CloseDetailsOverlay();
    } else {
        OnClickBack();
    }
}

void InterfaceAbout::OnClickBack() {
    // Without an application object there is no target, and the screen stays.
    if (QuorvelApp* app = QuorvelApp::Instance()) QuorvelApp::LoadAppScene(app->GetSceneToReturnFromAbout());
}

}  // namespace zelvi
