#include "game/info/InterfaceFeedback.h"

#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "game/core/QuorvelApp.h"
#include "game/text/TextProvider.h"
#include "game/tools/QuorvelTools.h"

namespace zelvi {

void InterfaceFeedback::OnSceneStart() {
    QuorvelApp* app = QuorvelApp::Instance();
    if (app != nullptr && imageFeedback != nullptr && app->GetImageFeedback() != nullptr)
        imageFeedback->SetSprite(app->GetImageFeedback());
}

void InterfaceFeedback::OnSceneUpdate() {
    if (engine::Input::BackReleased()) OnClickBack();
}

void InterfaceFeedback::OnRate() {
    RemoveFeedbackHeart();
    QuorvelTools::RequestRate();
}

void InterfaceFeedback::OnContact() {
    RemoveFeedbackHeart();
    QuorvelTools::RequestSendEmail(TextProvider::GetText("AppEmail"), TextProvider::GetText("AppFeedbackSubject"),
                                   "");
}

void InterfaceFeedback::RemoveFeedbackHeart() {
    if (QuorvelApp* app = QuorvelApp::Instance()) app->SetShowAskFeedback(false);
    OnClickBack();
}

void InterfaceFeedback::OnClickBack() {
    if (QuorvelApp* app = QuorvelApp::Instance()) app->OnFeedbackClickBack();
}

}  // namespace zelvi
