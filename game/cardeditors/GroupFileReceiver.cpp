/*
 * Moves card group files from the platform's queue into the user's card groups. On each update,
 * dropped group files join that queue; once the open screen allows it, the whole queue is taken
 * and passed to OpenFiles. There the group list imports the files itself if it is open, while from
 * other screens they are imported directly and the group list is loaded with the collected
 * messages.
 */
#include "game/cardeditors/GroupFileReceiver.h"

#include <string>

#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "game/cardeditors/InterfaceEditCard.h"
#include "game/cardeditors/InterfaceEditGroup.h"
#include "game/cardeditors/InterfaceGroupList.h"
#include "game/core/QuorvelApp.h"
#include "game/core/ZelviApp.h"
#include "game/exchange/FileOpenHelper.h"
#include "game/exchange/UserCardGroupImporterExporter.h"
#include "game/match/InterfaceGame.h"
#include "game/setup/InterfaceMatchConfig.h"
#include "game/usercards/UserCardGroupManager.h"

namespace zelvi {

void GroupFileReceiver::OnUpdate() {
    engine::Platform& platform = engine::Platform::Current();
    platform.ReceiveFilesFromOtherCopies();
    // Dropped files are this frame's only; group files among them join the
    // queue of files handed to the game. Other files (sounds, pictures) are
    // for whatever screen takes them.
    for (const std::string& path : engine::Input::GetDroppedFiles()) {
        // The extension filter applies to dropped files only; whatever is already in the queue
        // goes on to the import unfiltered.
        const FileOpenHelperFileData file(path, FileOpenHelperFileData::GetExtension(path));
        if (file.GetOriginalExtension() == UserCardGroupImporterExporter::FILE_EXTENSION)
            platform.HandOverFile(path);
    }
    if (!platform.HasHandedOverFiles()) return;
    ZelviApp* app = ZelviApp::Instance();
    InterfaceScene* screen = app ? app->GetCurrentInterfaceScene() : nullptr;
    // Between two screens: the next one takes them.
    if (!screen) return;
    // Returning before TakeHandedOverFiles leaves the files queued, so this test runs again on
    // later updates until the screen has changed.
    if (dynamic_cast<InterfaceGame*>(screen) || dynamic_cast<InterfaceEditGroup*>(screen) ||
        dynamic_cast<InterfaceEditCard*>(screen)) {
        return;
    }
    std::vector<FileOpenHelperFileData> files;
    for (const std::string& path : platform.TakeHandedOverFiles())
        files.emplace_back(path, FileOpenHelperFileData::GetExtension(path));
    OpenFiles(files);
}

bool GroupFileReceiver::OpenFiles(const std::vector<FileOpenHelperFileData>& files) {
    ZelviApp* app = ZelviApp::Instance();
    UserCardGroupManager* manager = app ? app->GetUserCardGroupManager() : nullptr;
    // Without a manager or without files the answer is false too, and the scene stays as it is.
    if (!manager || files.empty()) return false;
    InterfaceScene* screen = app->GetCurrentInterfaceScene();
    if (auto* list = dynamic_cast<InterfaceGroupList*>(screen)) {
        for (const FileOpenHelperFileData& file : files) {
            list->ImportGroupFile(file);
            engine::Platform::Current().DoneWithHandedOverFile(file.GetPath());
        }
        return true;
    }
    // Tested here as well as in OnUpdate, because OpenFiles is public and can be called directly.
    if (dynamic_cast<InterfaceGame*>(screen) || dynamic_cast<InterfaceEditGroup*>(screen) ||
        dynamic_cast<InterfaceEditCard*>(screen)) {
        return false;
    }
    // The players typed so far are kept, as when the screen is left by its
    // own buttons.
    if (auto* config = dynamic_cast<InterfaceMatchConfig*>(screen)) config->SavePlayersData();
    std::string message;
    bool added = false;
    for (const FileOpenHelperFileData& file : files) {
        const auto result = UserCardGroupImporterExporter::ImportGroupFromFile(*manager, file.GetPath());
        engine::Platform::Current().DoneWithHandedOverFile(file.GetPath());
        // One successful import is enough: if the first of three files is added and the others
        // fail, added stays true and the rotation is reset once, after the loop.
        added = added || result.added;
        // The blank line goes between messages only, so two results read "A\n\nB" with nothing
        // before or after.
        if (!message.empty()) message += "\n\n";
        message += result.message;
    }
    if (added) app->ResetRotationForChangedUserCards();
    // Set through a static method before the load, since the group list that is to show the text
    // does not exist yet.
    InterfaceGroupList::SetPendingMessage(message);
    QuorvelApp::LoadAppScene(InterfaceGroupList::SCENE_NAME);
    return true;
}

}  // namespace zelvi
