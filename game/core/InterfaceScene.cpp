#include "game/core/InterfaceScene.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/core/QuorvelApp.h"
#include "game/tools/QuorvelToolsColor.h"

namespace zelvi {

void InterfaceScene::OnStart() {
    OnSceneStart();
    if (QuorvelApp* app = QuorvelApp::Instance()) app->OnSceneStarted(this);
}

void InterfaceScene::OnUpdate() {
    if (engine::Input::BackReleased()) {
        if (IsPopUpVisible()) {
            CancelCurrentPopUp();
        } else {
            OnSceneBack();
        }
    }
    OnSceneUpdate();
}

engine::Canvas* InterfaceScene::GetMainCanvas() const {
    if (mainCanvas) return mainCanvas;
    engine::SceneManager* scenes = engine::SceneManager::Instance();
    if (!scenes) return nullptr;
    return scenes->GetActiveScene().GetRoot()->GetComponentInChildren<engine::Canvas>(true);
}

engine::Element* InterfaceScene::GetMainCanvasElement() const {
    engine::Canvas* canvas = GetMainCanvas();
    return canvas ? canvas->GetElement() : nullptr;
}

engine::Canvas* InterfaceScene::PrepareSceneForVideoSimulation() {
    engine::Canvas* canvas = GetMainCanvas();
    if (!canvas) return nullptr;
    engine::Element* canvasElement = canvas->GetElement();
    if (!canvasElement->GetComponent<engine::Image>()) canvasElement->AddComponent<engine::Image>();
    // The application object keeps no video background picture, so the
    // canvas keeps its own look; the capture goes on regardless.
    engine::LogError("imageVideoBackground is not set in QuorvelApp");
    if (engine::Element* safeArea = canvasElement->FindChild("SafeAreaPanel")) {
        if (QuorvelApp* app = QuorvelApp::Instance()) {
            if (auto* image = safeArea->GetComponent<engine::Image>())
                image->SetColor(QuorvelColorTools::StringToColor(app->GetAppColor()));
        }
        safeArea->GetRectTransform().SetSizeDelta({VIDEO_RECTTRANSFORM_WIDTH, 0});
    }
    return canvas;
}

void InterfaceScene::PruneClosedPopUps() const {
    std::erase_if(popUps, [](const engine::ComponentRef<PopUpController>& p) {
        return !p || p->GetElement()->IsDestroyed();
    });
}

bool InterfaceScene::IsPopUpVisible() const {
    PruneClosedPopUps();
    return !popUps.empty();
}

std::vector<PopUpController*> InterfaceScene::GetPopUps() const {
    PruneClosedPopUps();
    std::vector<PopUpController*> open;
    for (const auto& p : popUps) open.push_back(p.Get());
    return open;
}

void InterfaceScene::CancelCurrentPopUp() {
    if (!IsPopUpVisible()) return;
    PopUpController* top = popUps.back().Get();
    if (!top->IsCancelablePopUp()) return;
    top->OnBeforePopUpClosed(false);
    top->ClosePopUp();
}

void InterfaceScene::RegisterPopUp(PopUpController* popUp) {
    if (popUp) popUps.emplace_back(popUp);
}

void InterfaceScene::OnPopUpClosed(PopUpController* popUp) {
    // The entry of the pop-up that closed goes, wherever it sits: popping
    // the top blindly would leave a pop-up closed by its own button under a
    // newer one on the stack, and the back key would later "close" it again.
    for (auto it = popUps.rbegin(); it != popUps.rend(); ++it) {
        if (it->Get() == popUp) {
            popUps.erase(std::next(it).base());
            return;
        }
    }
}

InterfaceScene* PopUpController::FindCurrentScreen() const {
    // The screen the pop-up belongs to is above it in its own scene; a pop-up
    // kept under the persistent root serves whichever screen is current.
    if (InterfaceScene* own = GetElement()->GetComponentInParent<InterfaceScene>()) return own;
    if (engine::SceneManager* scenes = engine::SceneManager::Instance()) {
        if (auto* screen = scenes->GetActiveScene().GetRoot()->GetComponentInChildren<InterfaceScene>(true))
            return screen;
    }
    if (QuorvelApp* app = QuorvelApp::Instance()) return app->GetCurrentInterfaceScene();
    return nullptr;
}

void PopUpController::ShowPopUp() {
    if (open) return;
    InterfaceScene* screen = FindCurrentScreen();
    interfaceScene = screen;
    if (screen) screen->RegisterPopUp(this);
    open = true;
    GetElement()->SetActive(true);
}

void PopUpController::OnPopUpOk() {
    if (!open) return;
    OnBeforePopUpClosed(true);
    ClosePopUp();
}

void PopUpController::OnPopUpCancel() {
    if (!open) return;
    OnBeforePopUpClosed(false);
    ClosePopUp();
}

void PopUpController::ClosePopUp() {
    if (!open) return;
    open = false;
    GetElement()->SetActive(false);
    if (destroyWhenClosed) GetElement()->Destroy();
    if (InterfaceScene* screen = interfaceScene.Get()) screen->OnPopUpClosed(this);
}

ScreenFrame BuildScreenFrame(engine::Scene& scene, engine::Color background) {
    ScreenFrame frame;
    engine::Element* canvasElement = scene.GetRoot()->AddChild("Canvas");
    canvasElement->GetRectTransform().SetStretch();
    frame.canvas = canvasElement->AddComponent<engine::Canvas>();
    // The canvas's own image is the backdrop; it takes no taps.
    auto* backdrop = canvasElement->AddComponent<engine::Image>();
    backdrop->SetColor(background);
    backdrop->SetRaycastTarget(false);
    frame.safeAreaPanel = canvasElement->AddChild("SafeAreaPanel");
    frame.safeAreaPanel->GetRectTransform().SetStretch();
    return frame;
}

}  // namespace zelvi
