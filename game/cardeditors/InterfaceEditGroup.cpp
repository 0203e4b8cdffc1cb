/*
 * Edits one user group: its title, which of its cards are selected, and which card to open.
 * OnSceneStart creates a row for each card, and the title field and row switches then hold the
 * edits until ApplyGroupChanges writes the differences to the group. Opening or adding a card,
 * continuing and copying all call it before they go on; deleting does not. The group is looked up
 * through the application's editing index each time, so no pointer to it is kept between calls.
 */
#include "game/cardeditors/InterfaceEditGroup.h"

#include "engine/platform/Platform.h"
#include "engine/scene/Element.h"
#include "engine/ui/InputField.h"
#include "game/cardeditors/CardItemController.h"
#include "game/core/QuorvelApp.h"
#include "game/core/ZelviApp.h"
#include "game/exchange/UserCardGroupImporterExporter.h"
#include "game/text/TextProvider.h"
#include "game/usercards/UserCardGroupManager.h"

namespace zelvi {

namespace {

UserCardGroupManager* Manager() {
    ZelviApp* app = ZelviApp::Instance();
    return app ? app->GetUserCardGroupManager() : nullptr;
}

int EditingGroupIndex() {
    ZelviApp* app = ZelviApp::Instance();
    return app ? app->GetCurrentEditingGroupIndex() : -1;
}

}  // namespace

// Answers null when there is no manager or the index names no group. The pointer leads into the
// manager's vector, so it should not be kept while groups are added or removed.
UserCardGroupInfo* InterfaceEditGroup::GetEditingGroup() const {
    UserCardGroupManager* manager = Manager();
    const int g = EditingGroupIndex();
    if (!manager || g < 0 || g >= static_cast<int>(manager->Groups.size())) return nullptr;
    return &manager->Groups[g];
}

void InterfaceEditGroup::OnSceneStart() {
    UserCardGroupInfo* group = GetEditingGroup();
    if (!group) return;
    if (inputTitle) inputTitle->SetText(group->Title);
    if (!transformContainer || !cardItemTemplate) return;
    const int g = EditingGroupIndex();
    for (int c = 0; c < static_cast<int>(group->Cards.size()); ++c) {
        engine::Element* row = engine::Instantiate(cardItemTemplate, *transformContainer);
        auto* item = row ? row->GetComponentInChildren<CardItemController>(true) : nullptr;
        if (!item) continue;
        // ApplyGroupChanges pairs controllers with cards by position, so they have to be added in
        // card order.
        cardItemControllers.push_back(item);
        item->InitializeCardItem(group->Cards[c], g, c, [this](int groupIndex, int cardIndex) {
            OnClickEditCard(groupIndex, cardIndex);
        });
    }
}

void InterfaceEditGroup::ApplyGroupChanges() {
    UserCardGroupManager* manager = Manager();
    UserCardGroupInfo* group = GetEditingGroup();
    if (!manager || !group) return;
    const int g = EditingGroupIndex();
    bool changed = false;
    if (inputTitle && inputTitle->GetText() != group->Title) {
        group->UpdateTitle(*manager, g, inputTitle->GetText());
        changed = true;
    }
    // Bounded by both sizes, so a card without a row is left alone: with 3 rows and 4 cards, only
    // the first 3 are compared.
    for (int i = 0;
         i < static_cast<int>(cardItemControllers.size()) && i < static_cast<int>(group->Cards.size()); ++i) {
        const bool selected = cardItemControllers[i]->IsSelected();
        if (selected != group->Cards[i].Selected) {
            group->Cards[i].UpdateSelected(*manager, g, i, selected);
            changed = true;
        }
    }
    // The instance cannot be null here, because the manager was obtained through it.
    if (changed) ZelviApp::Instance()->ResetRotationForChangedUserCards();
}

// The group index is ignored, since the application already holds the group being edited. Edits
// are stored before the scene changes, as the fields and switches go away with this screen.
void InterfaceEditGroup::OnClickEditCard(int, int cardIndex) {
    ApplyGroupChanges();
    if (ZelviApp* app = ZelviApp::Instance()) app->SetCurrentEditingCardIndex(cardIndex);
    QuorvelApp::LoadAppScene(SCENE_EDIT_CARD);
}

void InterfaceEditGroup::OnClickAddNewCard() {
    ApplyGroupChanges();
    UserCardGroupManager* manager = Manager();
    UserCardGroupInfo* group = GetEditingGroup();
    if (!manager || !group) return;
    ZelviApp* app = ZelviApp::Instance();
    // AddNewCard returns the new card's index, which becomes the editing index, so the card editor
    // opens on that card.
    app->SetCurrentEditingCardIndex(group->AddNewCard(*manager, EditingGroupIndex()));
    // Needed even when ApplyGroupChanges has just reset the rotation, because the new card was
    // added after that.
    app->ResetRotationForChangedUserCards();
    QuorvelApp::LoadAppScene(SCENE_EDIT_CARD);
}

void InterfaceEditGroup::OnClickContinue() {
    ApplyGroupChanges();
    QuorvelApp::LoadAppScene(SCENE_GROUP_LIST);
}

void InterfaceEditGroup::OnClickDelete() {
    // The callback captures this, so the screen has to be alive when the user confirms.
    if (ZelviApp* app = ZelviApp::Instance())
        app->ShowMessageBox(TextProvider::GetText("ConfirmSure"), transformCanvas, [this] { DeleteGroup(); });
}

void InterfaceEditGroup::DeleteGroup() {
    // Title and switch edits are dropped with the group. Its cards leave
    // play, so the rotation starts afresh without them.
    if (UserCardGroupManager* manager = Manager()) {
        // The index is read at this point, after the confirmation, not when the delete button was
        // pressed.
        manager->DeleteGroup(EditingGroupIndex());
        ZelviApp::Instance()->ResetRotationForChangedUserCards();
    }
    QuorvelApp::LoadAppScene(SCENE_GROUP_LIST);
}

void InterfaceEditGroup::OnClickCopyGroup() {
    // What the screen shows is what goes: the title as typed, the switches
    // as set.
    ApplyGroupChanges();
    // Looked up after the edits are stored, so the export contains them.
    const UserCardGroupInfo* group = GetEditingGroup();
    if (!group) return;
    engine::Platform& platform = engine::Platform::Current();
    platform.SetClipboardText(UserCardGroupImporterExporter::ExportGroup(*group));
    platform.ShowToast(TextProvider::GetText("EditGroupCopied"), true);
}

}  // namespace zelvi
