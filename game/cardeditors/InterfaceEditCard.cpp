/*
 * Edits one user card, found anew through the application's group and card indices whenever it is
 * needed. OnSceneStart copies the card into the input fields; continue and preview first validate
 * those fields and then write the differences back. Deleting skips both steps, so unsaved typing
 * is dropped. Validation must come before ApplyCardChanges, which does no checking of its own.
 */
#include "game/cardeditors/InterfaceEditCard.h"

#include <string>
#include <vector>

#include "engine/scene/Element.h"
#include "engine/ui/InputField.h"
#include "game/cardeditors/OverlayEditCardPreviewController.h"
#include "game/core/QuorvelApp.h"
#include "game/core/ZelviApp.h"
#include "game/model/Card.h"
#include "game/model/CardId.h"
#include "game/text/AppTextProvider.h"
#include "game/text/TextProvider.h"
#include "game/usercards/UserCardGroupManager.h"

namespace zelvi {

namespace {

// A field that is not set reads as empty text, so callers need no null checks.
std::string TextOf(const engine::InputField* field) {
    return field ? field->GetText() : std::string();
}

}  // namespace

// The result points into the group's card vector, so adding or removing cards can invalidate it;
// fetch it again rather than keep it.
UserCardInfo* InterfaceEditCard::GetEditingCard() const {
    ZelviApp* app = ZelviApp::Instance();
    UserCardGroupManager* manager = app ? app->GetUserCardGroupManager() : nullptr;
    if (!manager) return nullptr;
    const int g = app->GetCurrentEditingGroupIndex();
    if (g < 0 || g >= static_cast<int>(manager->Groups.size())) return nullptr;
    std::vector<UserCardInfo>& cards = manager->Groups[g].Cards;
    const int c = app->GetCurrentEditingCardIndex();
    if (c < 0 || c >= static_cast<int>(cards.size())) return nullptr;
    return &cards[c];
}

void InterfaceEditCard::OnSceneStart() {
    const UserCardInfo* card = GetEditingCard();
    if (!card) return;
    if (inputQuestion) inputQuestion->SetText(card->Question);
    for (int i = 0; i < NUM_ANSWERS; ++i) {
        // A card may hold fewer than five answers; the fields beyond its last one are left
        // untouched.
        if (inputAnswers[i] && i < static_cast<int>(card->Answers.size()))
            inputAnswers[i]->SetText(card->Answers[i]);
    }
}

bool InterfaceEditCard::ValidateEditingCard() {
    std::vector<std::string> answers;
    // Empty slots are passed on too, so ValidateCard receives five entries in slot order.
    for (const engine::InputField* field : inputAnswers) answers.push_back(TextOf(field));
    const std::string error = UserCardInfo::ValidateCard(TextOf(inputQuestion), answers);
    if (error.empty()) return true;
    if (ZelviApp* app = ZelviApp::Instance()) app->ShowMessageBox(error, transformCanvas);
    return false;
}

void InterfaceEditCard::ApplyCardChanges() {
    ZelviApp* app = ZelviApp::Instance();
    UserCardInfo* card = GetEditingCard();
    if (!app || !card) return;
    // No null check is needed: GetEditingCard found a card, and it can do so only through the
    // manager.
    UserCardGroupManager& manager = *app->GetUserCardGroupManager();
    const int g = app->GetCurrentEditingGroupIndex();
    const int c = app->GetCurrentEditingCardIndex();
    bool changed = false;
    if (const std::string question = TextOf(inputQuestion); question != card->Question) {
        card->UpdateQuestion(manager, g, c, question);
        changed = true;
    }
    for (int i = 0; i < NUM_ANSWERS; ++i) {
        const std::string answer = TextOf(inputAnswers[i]);
        // The conditional yields a copy, kept alive by the reference, so it does not change when
        // the card is updated. With three stored answers, slots 3 and 4 compare against empty
        // text, and leaving them blank counts as no change.
        const std::string& stored =
            i < static_cast<int>(card->Answers.size()) ? card->Answers[i] : std::string();
        if (answer != stored) {
            card->UpdateAnswer(manager, g, c, i, answer);
            changed = true;
        }
    }
    // However many texts changed, the rotation is reset once, after the last of them is stored.
    if (changed) app->ResetRotationForChangedUserCards();
}

// With invalid input the screen stays open and the typed texts remain in the fields.
void InterfaceEditCard::OnClickContinue() {
    if (!ValidateEditingCard()) return;
    ApplyCardChanges();
    QuorvelApp::LoadAppScene(SCENE_EDIT_GROUP);
}

void InterfaceEditCard::OnClickDelete() {
    if (ZelviApp* app = ZelviApp::Instance())
        app->ShowMessageBox(TextProvider::GetText("ConfirmSure"), transformCanvas, [this] { DeleteCard(); });
}

void InterfaceEditCard::DeleteCard() {
    ZelviApp* app = ZelviApp::Instance();
    UserCardGroupManager* manager = app ? app->GetUserCardGroupManager() : nullptr;
    const int g = app ? app->GetCurrentEditingGroupIndex() : -1;
    if (manager && g >= 0 && g < static_cast<int>(manager->Groups.size())) {
        manager->Groups[g].DeleteCard(*manager, g, app->GetCurrentEditingCardIndex());
        // The card leaves play: the rotation starts afresh without it.
        app->ResetRotationForChangedUserCards();
    }
    // The editor is left even when there was nothing to delete.
    QuorvelApp::LoadAppScene(SCENE_EDIT_GROUP);
}

// Previewing saves: the edits are stored first, and the preview card is then built from the stored
// card, not from the fields.
void InterfaceEditCard::OnClickPreview() {
    if (!ValidateEditingCard()) return;
    ApplyCardChanges();
    const UserCardInfo* stored = GetEditingCard();
    if (!stored || !overlayEditCardPreviewController) return;
    Card card(CardId::CreateUser(stored->Id), stored->Question, stored->Answers);
    card.Prepare(AppTextProvider::GetSamplePlayerNames(), 0);
    overlayEditCardPreviewController->Initialize(card);
}

}  // namespace zelvi
