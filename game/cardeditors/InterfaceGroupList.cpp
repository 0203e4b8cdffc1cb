/*
 * Builds the rows of the group list and carries their switches back to the model. Row 0 is the
 * stock cards and row i is user group i - 1, an order that OnSceneStart sets up and
 * ApplyGroupListChanges reads back. The handlers that leave the screen store the switches first,
 * then set what the next screen needs, then load it. Pasted text and files both pass through
 * ImportAndShow, which adds a row in place instead of reloading the list.
 */
#include "game/cardeditors/InterfaceGroupList.h"

#include <utility>

#include "engine/platform/Platform.h"
#include "engine/scene/Element.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiTools.h"
#include "game/cardeditors/GroupItemController.h"
#include "game/core/QuorvelApp.h"
#include "game/core/ZelviApp.h"
#include "game/exchange/FileOpenHelper.h"
#include "game/exchange/UserCardGroupImporterExporter.h"
#include "game/model/RemainingCardsInfo.h"
#include "game/model/Repository.h"
#include "game/text/TextProvider.h"
#include "game/usercards/UserCardGroupManager.h"

namespace zelvi {

namespace {

// Static storage keeps the message across scene changes, so it can be set before the list that
// shows it exists. Callers get a reference and read, replace or clear the one string through it.
std::string& PendingMessage() {
    static std::string message;
    return message;
}

}  // namespace

void InterfaceGroupList::SetPendingMessage(std::string message) {
    PendingMessage() = std::move(message);
}

void InterfaceGroupList::OnSceneStart() {
    ZelviApp* app = ZelviApp::Instance();
    if (!app) return;
    // The stock row must be added before the user rows, because ApplyGroupListChanges takes the
    // first controller for it.
    if (GroupItemController* stock = AddRow()) {
        const Repository* repository = app->GetRepository();
        stock->InitializeGroupItemStock(TextProvider::GetText("GroupListDefaultGroup"),
                                        repository ? repository->GetTotalNumberOfStockCards() : 0,
                                        app->GetStockCardsSelected());
    }
    if (const UserCardGroupManager* manager = app->GetUserCardGroupManager()) {
        for (int g = 0; g < static_cast<int>(manager->Groups.size()); ++g) AddUserRow(g);
    }
    if (!PendingMessage().empty()) {
        app->ShowMessageBox(PendingMessage(), transformCanvas);
        // Clearing it here makes the message appear once; otherwise each later start of the list
        // would show it again.
        PendingMessage().clear();
    }
}

// Returns nullptr when the container or template is missing or the row has no controller. Just the
// controllers found are stored, so code that walks groupItemControllers can use its entries
// without a null check.
GroupItemController* InterfaceGroupList::AddRow() {
    if (!transformContainer || !groupItemTemplate) return nullptr;
    engine::Element* row = engine::Instantiate(groupItemTemplate, *transformContainer);
    GroupItemController* controller = row ? row->GetComponentInChildren<GroupItemController>(true) : nullptr;
    if (controller) groupItemControllers.push_back(controller);
    return controller;
}

void InterfaceGroupList::AddUserRow(int groupIndex) {
    ZelviApp* app = ZelviApp::Instance();
    const UserCardGroupManager* manager = app ? app->GetUserCardGroupManager() : nullptr;
    if (!manager || groupIndex < 0 || groupIndex >= static_cast<int>(manager->Groups.size())) return;
    if (GroupItemController* row = AddRow()) {
        // The callback captures this, so a row may call it only while this screen controller
        // exists.
        row->InitializeGroupItemUser(manager->Groups[groupIndex], groupIndex,
                                     [this](int index) { OnClickEditGroup(index); });
    }
}

void InterfaceGroupList::ApplyGroupListChanges() {
    ZelviApp* app = ZelviApp::Instance();
    if (!app || groupItemControllers.empty()) return;
    bool changed = false;
    const bool stock = groupItemControllers[0]->IsSelected();
    if (stock != app->GetStockCardsSelected()) {
        app->SetStockCardsSelected(stock);
        changed = true;
    }
    if (UserCardGroupManager* manager = app->GetUserCardGroupManager()) {
        // Row i belongs to group i - 1: row 3 sets group 2. With just two groups left in the
        // model, index 2 is out of range and the loop stops before touching Groups.
        for (int i = 1; i < static_cast<int>(groupItemControllers.size()); ++i) {
            const int g = i - 1;
            if (g >= static_cast<int>(manager->Groups.size())) break;
            const bool selected = groupItemControllers[i]->IsSelected();
            if (selected != manager->Groups[g].Selected) {
                manager->Groups[g].UpdateSelected(*manager, g, selected);
                changed = true;
            }
        }
    }
    // One reset follows all the switches, and an untouched list causes none, so merely passing
    // through this screen keeps the current rotation.
    if (changed) app->ResetRotationForChangedUserCards();
}

void InterfaceGroupList::OnClickEditGroup(int groupIndex) {
    // The pending switches live in the rows, so they are stored before the scene that holds them
    // is replaced.
    ApplyGroupListChanges();
    if (ZelviApp* app = ZelviApp::Instance()) app->SetCurrentEditingGroupIndex(groupIndex);
    QuorvelApp::LoadAppScene(SCENE_EDIT_GROUP);
}

void InterfaceGroupList::OnClickAddNewGroup() {
    ApplyGroupListChanges();
    ZelviApp* app = ZelviApp::Instance();
    UserCardGroupManager* manager = app ? app->GetUserCardGroupManager() : nullptr;
    if (!manager) return;
    app->SetCurrentEditingGroupIndex(manager->AddNewGroup());
    // This reset is needed even when no switch changed, since ApplyGroupListChanges knows nothing
    // of the group just added.
    app->ResetRotationForChangedUserCards();
    QuorvelApp::LoadAppScene(SCENE_EDIT_GROUP);
}

void InterfaceGroupList::OnClickContinue() {
    ApplyGroupListChanges();
    // Runs after the switches are stored, so that the repository is initialized with the new
    // selection in place.
    if (ZelviApp* app = ZelviApp::Instance()) app->InitializeRepository();
    QuorvelApp::LoadAppScene(SCENE_MATCH_CONFIG);
}

void InterfaceGroupList::OnClickPasteGroup() {
    ImportGroupText(engine::Platform::Current().GetClipboardText());
}

void InterfaceGroupList::ImportGroupText(const std::string& text) {
    // Capturing by reference is enough: ImportAndShow calls the function before it returns and
    // does not keep it.
    ImportAndShow([&text](UserCardGroupManager& manager) {
        return UserCardGroupImporterExporter::ImportGroup(manager, text);
    });
}

void InterfaceGroupList::ImportGroupFile(const FileOpenHelperFileData& file) {
    ImportAndShow([&file](UserCardGroupManager& manager) {
        return UserCardGroupImporterExporter::ImportGroupFromFile(manager, file.GetPath());
    });
}

template <typename Import>
void InterfaceGroupList::ImportAndShow(const Import& import) {
    ZelviApp* app = ZelviApp::Instance();
    UserCardGroupManager* manager = app ? app->GetUserCardGroupManager() : nullptr;
    if (!manager) return;
    // The switches as they stand now are kept, as when the screen is left.
    ApplyGroupListChanges();
    const UserCardGroupImporterExporter::ImportResult result = import(*manager);
    // A failed import adds no row and leaves the rotation alone, but its message is still shown
    // below.
    if (result.added) {
        AddUserRow(result.groupIndex);
        app->ResetRotationForChangedUserCards();
        // The new row is the last: scroll to it.
        if (scrollRect) {
            // The layout is brought up to date first so that the scroll position counts the new
            // row. Stopping the movement keeps a scroll still under way from carrying the list off
            // again; position 0 is the bottom end.
            engine::LayoutNow(*scrollRect->GetElement());
            scrollRect->StopMovement();
            scrollRect->SetVerticalNormalizedPosition(0);
        }
    }
    app->ShowMessageBox(result.message, transformCanvas);
}

}  // namespace zelvi
