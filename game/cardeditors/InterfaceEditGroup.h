#pragma once

#include <vector>

#include "engine/scene/Template.h"
#include "game/core/InterfaceScene.h"
#include "game/core/SceneNames.h"

namespace engine {
class Element;
class InputField;
}  // namespace engine

namespace zelvi {

class CardItemController;
class UserCardGroupInfo;

// The group editor: the title of one user group and one row per card, each
// with a selection switch. From here the user opens a card, adds one,
// deletes the group, copies it for a friend, or goes back to the group list.
// The title and switches are pending until the screen is left through one of
// its buttons (deleting the group drops them).
class InterfaceEditGroup : public InterfaceScene {
public:
    static constexpr const char* SCENE_NAME = SceneNames::EDIT_GROUP;
    static constexpr const char* SCENE_EDIT_CARD = SceneNames::EDIT_CARD;
    static constexpr const char* SCENE_GROUP_LIST = SceneNames::GROUP_LIST;

    void OnSceneStart() override;

    // Bound in the scene.
    void OnClickAddNewCard();
    void OnClickContinue();
    void OnClickDelete();
    void OnClickCopyGroup();
    // The rows.
    void OnClickEditCard(int groupIndex, int cardIndex);

    // Stores the title and the switches that differ from the model and
    // starts the rotation afresh when anything did.
    void ApplyGroupChanges();
    // The confirmed deletion.
    void DeleteGroup();

    // The group open in the editor; nullptr when the index names none.
    UserCardGroupInfo* GetEditingGroup() const;
    const std::vector<CardItemController*>& GetCardItemControllers() const { return cardItemControllers; }

    // Set in the scene.
    engine::InputField* inputTitle = nullptr;
    engine::Element* transformContainer = nullptr;
    engine::Template cardItemTemplate;
    engine::Element* transformCanvas = nullptr;
    engine::Element* transformSafeAreaPanel = nullptr;

private:
    std::vector<CardItemController*> cardItemControllers;
};

}  // namespace zelvi
