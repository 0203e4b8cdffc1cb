/*
 * Turns the application's about blocks into rows and handles the details they ask for. Each row
 * gets a callback that leads back into OnShowDetails, which either copies the log or fills and
 * opens the overlay. Whether the overlay is open is kept only in its element's active flag, so
 * nothing else has to be kept in step.
 */
#include "game/info/AboutBlockManager.h"

#include "engine/scene/Element.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/core/QuorvelApp.h"
#include "game/device/QuorvelToast.h"
#include "game/device/QuorvelToolsPlugin.h"
#include "game/info/AboutBlockController.h"
#include "game/text/AboutBlock.h"
#include "game/text/TextProvider.h"

namespace zelvi {

// Meant to run once, after the scene pointers are set: rows are appended and nothing is cleared,
// so a second call would show the blocks twice.
void AboutBlockManager::InitializeBlocks() {
    QuorvelApp* app = QuorvelApp::Instance();
    if (app == nullptr || content == nullptr || !aboutBlockTemplate) return;
    for (const AboutBlock& block : app->GetAppAboutBlocks()) {
        engine::Element* row = engine::Instantiate(aboutBlockTemplate, *content);
        if (row == nullptr) continue;
        row->GetRectTransform().SetScale(1);
        auto* controller = row->GetComponentInChildren<AboutBlockController>(true);
        if (controller == nullptr) continue;
        // The callback holds `this`, so the manager must live as long as its rows can be tapped.
        controller->InitializeBlock(block, [this](const std::string& details) { OnShowDetails(details); });
        rows.push_back(controller);
    }
}

void AboutBlockManager::OnShowDetails(const std::string& detailsText) {
    if (detailsText == ABOUT_BLOCK_COPY_LOG) {
        QuorvelApp* app = QuorvelApp::Instance();
        QuorvelToolsPlugin::CopyToClipboard(app != nullptr ? app->GetLogContents() : "");
        if (QuorvelToast* toast = QuorvelToast::Instance())
            toast->ShowToast(TextProvider::GetText("LogCopiedToClipboard"), true);
        return;
    }
    if (textDetails != nullptr) textDetails->SetText(detailsText);
    if (detailsOverlay != nullptr) detailsOverlay->SetActive(true);
    if (scrollRectDetails != nullptr) {
        // Stopped first, so that a scroll still running from an earlier text does not carry the
        // new one away from its top.
        scrollRectDetails->StopMovement();
        scrollRectDetails->SetVerticalNormalizedPosition(1);
    }
    engine::SceneManager::MarkDirty();
}

bool AboutBlockManager::IsShowingDetailsOverlay() const {
    return detailsOverlay != nullptr && detailsOverlay->IsActiveSelf();
}

void AboutBlockManager::CloseDetailsOverlay() {
    if (detailsOverlay != nullptr) detailsOverlay->SetActive(false);
}

}  // namespace zelvi
