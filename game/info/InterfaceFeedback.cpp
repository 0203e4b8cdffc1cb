/*
 * Chooses the picture for the feedback screen and carries out its two actions. Both actions first
 * go through RemoveFeedbackHeart, which clears the invitation and leaves, while the back button
 * and back key leave without touching the invitation.
 */
#include "game/info/InterfaceFeedback.h"

#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "game/core/QuorvelApp.h"
#include "game/info/FeedbackScene.h"
#include "game/text/TextProvider.h"
#include "game/tools/QuorvelTools.h"

namespace zelvi {

void InterfaceFeedback::OnSceneStart() {
    if (imageFeedback == nullptr) return;
    // A picture the application object was given wins; otherwise the game's
    // own, decoded now and freed with this screen.
    QuorvelApp* app = QuorvelApp::Instance();
    if (app != nullptr && app->GetImageFeedback() != nullptr) {
        imageFeedback->SetSprite(app->GetImageFeedback());
    } else {
        // The image has to hold this sprite, since FeedbackPicture keeps just a weak reference to
        // it.
        imageFeedback->SetSprite(FeedbackScene::FeedbackPicture());
    }
}

void InterfaceFeedback::OnSceneUpdate() {
    if (engine::Input::BackReleased()) OnClickBack();
}

void InterfaceFeedback::OnRate() {
    // This also asks to leave the screen, so the request that follows uses no member of this
    // object.
    RemoveFeedbackHeart();
    QuorvelTools::RequestRate();
}

void InterfaceFeedback::OnContact() {
    RemoveFeedbackHeart();
    QuorvelTools::RequestSendEmail(TextProvider::GetText("AppEmail"),
                                   TextProvider::GetText("AppFeedbackSubject"), "");
}

void InterfaceFeedback::RemoveFeedbackHeart() {
    if (QuorvelApp* app = QuorvelApp::Instance()) app->SetShowAskFeedback(false);
    OnClickBack();
}

void InterfaceFeedback::OnClickBack() {
    if (QuorvelApp* app = QuorvelApp::Instance()) app->OnFeedbackClickBack();
}

}  // namespace zelvi
