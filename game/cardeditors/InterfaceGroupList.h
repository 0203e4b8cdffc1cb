#pragma once

#include <string>
#include <vector>

#include "engine/scene/Template.h"
#include "game/core/InterfaceScene.h"
#include "game/core/SceneNames.h"

namespace engine {
class Element;
class ScrollRect;
}  // namespace engine

namespace zelvi {

class FileOpenHelperFileData;
class GroupItemController;

// The group list: one row for the stock cards and one per user group, each
// with a selection switch. From here the user opens a group, adds one,
// pastes one a friend copied, or goes back to the match configuration.
// Switches are pending until the screen is left through one of its buttons.
class InterfaceGroupList : public InterfaceScene {
public:
    static constexpr const char* SCENE_NAME = SceneNames::GROUP_LIST;
    static constexpr const char* SCENE_EDIT_GROUP = SceneNames::EDIT_GROUP;
    static constexpr const char* SCENE_MATCH_CONFIG = SceneNames::MATCH_CONFIG;

    void OnSceneStart() override;

    // Bound in the scene.
    void OnClickAddNewGroup();
    void OnClickContinue();
    void OnClickPasteGroup();
    // The rows' edit buttons.
    void OnClickEditGroup(int groupIndex);

    // Stores the switches that differ from the model and starts the rotation
    // afresh when any did.
    void ApplyGroupListChanges();

    // Adds a group from its text as a new, selected group with a row of its
    // own, and shows what came in (or why nothing did) in a message box.
    void ImportGroupText(const std::string& text);
    // The same from a file handed to the game.
    void ImportGroupFile(const FileOpenHelperFileData& file);

    // A message for the next group list to show when it starts: what an
    // opened or dropped file brought.
    static void SetPendingMessage(std::string message);

    const std::vector<GroupItemController*>& GetGroupItemControllers() const { return groupItemControllers; }

    // Set in the scene.
    engine::Element* transformContainer = nullptr;
    engine::Template groupItemTemplate;
    engine::Template addGroupTemplate;
    engine::Element* transformCanvas = nullptr;
    engine::ScrollRect* scrollRect = nullptr;

private:
    GroupItemController* AddRow();
    void AddUserRow(int groupIndex);
    // Imports with the switches stored first, adds the new group's row and
    // shows the message.
    template <typename Import>
    void ImportAndShow(const Import& import);

    std::vector<GroupItemController*> groupItemControllers;
};

}  // namespace zelvi
